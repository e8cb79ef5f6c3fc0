#pragma once

constexpr int kRand15Max = 0x7FFF;

/// The C runtime's rand(), in 0..kRand15Max on every platform.
int Rand15();

void SeedRandom(unsigned seed);

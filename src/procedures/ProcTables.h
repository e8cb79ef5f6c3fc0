#pragma once

// The tables and the random generator that all procedures share.

#include <cstdint>

/// 256 steps to a turn; values 0 to 254.
inline uint8_t gProcSinTable[256];
inline uint8_t gProcCosTable[256];
/// The sine, raised by 32 and limited to 255.
inline uint8_t gProcSinPlus32Table[256];

/// Random bytes, as little-endian words. The first 64 words are the generator's state.
inline uint32_t gProcRandTable[128];
/// The generator's position in that table, in bytes.
inline uint32_t gProcRandPos;

/// Fills the tables, the first time.
void ProcTablesInit();

/// A lagged exclusive-or generator: cheap, and good enough for flames.
inline uint32_t ProcRandom() {
    constexpr uint32_t kWords = 64, kLag = 32;
    const uint32_t position = gProcRandPos / sizeof(uint32_t);
    const uint32_t next = (position + 1) % kWords;
    const uint32_t word = gProcRandTable[(position - kLag) % kWords];
    gProcRandTable[next] ^= word;
    gProcRandPos = next * sizeof(uint32_t);
    return word;
}

/// The low bits of a random word.
inline int ProcRandomBits(int mask) {
    return int(ProcRandom() & mask);
}
inline uint8_t ProcRandomByte() {
    return uint8_t(ProcRandom());
}

#pragma once

#include <bit>
#include <cstdint>

constexpr int kSqrtTableSize = 0x10000;

/// Mantissas of square roots, indexed by a float's lowest exponent bit and top 15 mantissa bits.
extern uint32_t gSqrtTable[kSqrtTableSize];
extern int gSqrtTableBuilt;

/// Fills the table on the first call.
void BuildSqrtTable();

/// Square root of x >= 0 to about 15 bits, by table (Lalonde and Dawson, Graphics Gems I).
inline float FastSqrt(float x) {
    constexpr uint32_t kOne = 0x3F800000, kExponentBits = 0x7F800000;
    const uint32_t bits = std::bit_cast<uint32_t>(x);
    if (bits == 0) return 0;
    const uint32_t halvedExponent = (((bits - kOne) >> 1) + kOne) & kExponentBits;
    return std::bit_cast<float>(gSqrtTable[(bits >> 8) % kSqrtTableSize] | halvedExponent);
}

/// 1 / sqrt(x) to about 0.2 %: a first guess from the bit pattern, then one Newton step.
/// Zero gives a large finite number, so a zero vector stays zero when scaled by it.
constexpr float FastInvSqrt(float x) {
    constexpr uint32_t kGuessBias = 0x5F3759DF;
    const float y = std::bit_cast<float>(kGuessBias - (std::bit_cast<uint32_t>(x) >> 1));
    return y * (1.5f - 0.5f * x * y * y);
}

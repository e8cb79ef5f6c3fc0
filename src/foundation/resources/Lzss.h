#pragma once

// LZSS after Okumura. A flag byte, read from its lowest bit up, announces eight items: 1 is a literal byte,
// 0 a match of two bytes, which hold a 12-bit position in a ring of recent output and a 4-bit length.

#include <cstdint>
#include <span>

constexpr int kLzssRingSize = 4096;
constexpr int kLzssMinMatch = 3;
constexpr int kLzssMaxMatch = 18;
/// Where the first byte goes. The ring starts out with spaces before this position.
constexpr int kLzssRingStart = kLzssRingSize - kLzssMaxMatch;

/// No stream unpacks to more than this many times its size.
constexpr int kLzssMaxExpansion = kLzssMaxMatch / 2;

/// Returns false when the input ends before `out` is full; never writes past `out`.
bool DecodeLzss(std::span<const uint8_t> packed, std::span<uint8_t> out);

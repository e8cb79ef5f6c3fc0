#pragma once

#include <cstdint>
#include <span>

constexpr int kLzwMaxCodeBits = 12;
/// Also a bound on the pixels that one code, and so one byte, can stand for.
constexpr int kLzwMaxCodes = 1 << kLzwMaxCodeBits;

/// Unpacks GIF's LZW stream (Welch, with growing codes) for symbols of `symbolBits` bits, 2 to 8.
/// Returns false when the stream is invalid or ends before `out` is full; never writes past `out`.
bool DecodeGifLzw(std::span<const uint8_t> packed, int symbolBits, std::span<uint8_t> out);

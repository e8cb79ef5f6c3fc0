#pragma once

#include <cstdint>

/// Manufacturer 10, version 5, run-length encoded, 8 bits a pixel.
constexpr uint32_t kPcxSignature = 10 | 5 << 8 | 1 << 16 | 8 << 24;
constexpr int kPcxHeaderSize = 128;
/// The offset of the plane count, which the number of bytes in a stored row follows.
constexpr int kPcxPlanesField = 65;

/// A byte with both these bits set counts repeats of the next byte.
constexpr int kPcxRunMark = 0xC0;
constexpr int kPcxMaxRun = 0x3F;

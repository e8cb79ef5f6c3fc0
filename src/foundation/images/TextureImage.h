#pragma once

// Small image operations that both texture managers need.

#include <cstdint>

#include "foundation/ByteBuffer.h"

/// An inverse palette maps a colour of 5 bits a channel, channel 0 in the low bits, to a palette index.
constexpr int kInversePaletteSize = 32 * 32 * 32;

/// Halves an index image in place: each 2 x 2 block becomes the index nearest to its average colour.
/// The result has (width + 1) / 2 columns and height / 2 rows; below 2 rows nothing is done.
/// `palette` holds 256 entries of `paletteStride` bytes (3 or 4), each beginning with channels 0 to 2.
void BuildPalMipLevel(const uint8_t* palette, int paletteStride, const uint8_t* inversePalette,
                      uint8_t* indices, int width, int height);

/// One byte per pixel: the channel that a TF_HEIGHT_ bit of `textureFlags` chooses, or else the average of
/// red, green and blue. Gives no buffer without memory.
CByteBuffer ExtractHeightChannel(const uint32_t* pixels, int width, int height, uint32_t textureFlags);

/// The nearest power of two at or above `n`, or at or below it with `roundDown`; 0 for `n` below 1.
int RoundTextureSize(int n, bool roundDown);

#pragma once

#include <cstdint>

/// Reduces `pixelCount` pixels in rows of `width` to a palette and one index each, by median cut, with
/// Floyd-Steinberg dithering on request. Alpha is ignored.
///
/// `colorCount` is the number of colours wanted (1..256) and returns the number made. Those are opaque; the
/// palette's other entries become 0. `indices` and `palette` are allocated with new[] when NULL, and are the
/// caller's either way. Returns false, with no colours made, for bad arguments or without memory.
bool QuantizeImage(const uint32_t* pixels, int pixelCount, int width, uint8_t*& indices, uint32_t*& palette,
                   int& colorCount, bool dither);

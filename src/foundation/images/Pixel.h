#pragma once

// A pixel is a uint32_t whose bytes are, in memory, channels 0 to 3: red, green, blue and alpha as decoded.

#include <bit>
#include <cstdint>

static_assert(std::endian::native == std::endian::little);

constexpr int kPixelChannels = 4;
constexpr uint32_t kOpaqueBlack = 0xFF000000;

/// Channels are 0..255.
constexpr uint32_t PackPixel(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha = 255) {
    return red | green << 8 | blue << 16 | alpha << 24;
}

constexpr uint8_t PixelChannel(uint32_t pixel, int channel) {
    return uint8_t(pixel >> (8 * channel));
}

constexpr uint32_t SwapRedAndBlue(uint32_t pixel) {
    return (pixel & 0xFF00FF00) | (pixel & 0xFF) << 16 | (pixel >> 16 & 0xFF);
}

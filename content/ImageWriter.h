#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "content/ByteWriter.h"
#include "foundation/images/Pixel.h"

namespace content {

/// Rows from the top; pixels as made by PackPixel(red, green, blue, alpha).
struct SImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t& At(int x, int y) { return pixels[size_t(y * width + x)]; }
    uint32_t At(int x, int y) const { return pixels[size_t(y * width + x)]; }
};

/// An image whose pixels are `colorAt(x, y)`.
template <class Function>
SImage MakeImage(int width, int height, Function colorAt) {
    SImage image{width, height, std::vector<uint32_t>(size_t(width * height))};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.At(x, y) = colorAt(x, y);
    }
    return image;
}

SImage SolidImage(int width, int height, uint32_t color);

struct SIndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;   ///< Rows from the top.
    std::vector<uint32_t> palette;  ///< At most 256 pixels, whose alpha is ignored.
};

struct STgaOptions {
    int bitsPerPixel = 32;  ///< 32, 24, 16, 15, or 8 for grey (the red channel). Indexed: of the colour map.
    bool runLength = false;
    bool topFirst = false;
    int interleave = 1;  ///< 1, 2 or 4.
};

struct SGifOptions {
    int transparentIndex = -1;
    bool interlaced = false;
    bool localPalette = false;
};

Bytes EncodeTga(const SImage& image, const STgaOptions& options = {});
Bytes EncodeTga(const SIndexedImage& image, const STgaOptions& options = {.bitsPerPixel = 24});
Bytes EncodePng(const SImage& image, bool withAlpha = true);
Bytes EncodeJpeg(const SImage& image, int quality = 90);
Bytes EncodePcx(const SIndexedImage& image);
Bytes EncodeGif(const SIndexedImage& image, const SGifOptions& options = {});

}  // namespace content

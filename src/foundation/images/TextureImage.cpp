/*
 * Helpers for preparing texture data: halving a paletted image, reducing pixels to one height byte
 * each, and rounding sizes to powers of two. They keep no state between calls.
 */
#include "foundation/images/TextureImage.h"

#include <algorithm>
#include <bit>

#include "foundation/ScalarMath.h"
#include "foundation/images/Pixel.h"
#include "lumra/Texture.h"

void BuildPalMipLevel(const uint8_t* palette, int paletteStride, const uint8_t* inversePalette,
                      uint8_t* indices, int width, int height) {
    constexpr int kInverseBits = 5;
    constexpr int kSumToInverseShift = 10 - kInverseBits;  // The sum of four bytes has 10 bits.

    // Working in place is possible because a block is read before its result is written, and the
    // output never overtakes the blocks still to be read.
    uint8_t* out = indices;
    for (int y = 0; y + 1 < height; y += 2) {
        const uint8_t* upper = indices + y * width;
        const uint8_t* lower = upper + width;
        for (int x = 0; x < width; x += 2) {
            // With an odd width the last column is paired with itself.
            const int right = std::min(x + 1, width - 1);
            int color = 0;
            for (int channel = 0; channel < 3; ++channel) {
                const auto at = [&](uint8_t index) { return palette[index * paletteStride + channel]; };
                // Bytes 200, 200, 100 and 100 sum to 600, and 600 >> 5 = 18 is the top five bits
                // of their average, 150.
                const int sum = at(upper[x]) + at(upper[right]) + at(lower[x]) + at(lower[right]);
                color |= sum >> kSumToInverseShift << channel * kInverseBits;
            }
            *out++ = inversePalette[color];
        }
    }
}

// When several height bits are set, green wins, then red, blue and alpha.
static uint8_t sHeightOf(uint32_t pixel, uint32_t textureFlags) {
    if (textureFlags & TF_HEIGHT_GREEN) return PixelChannel(pixel, 1);
    if (textureFlags & TF_HEIGHT_RED) return PixelChannel(pixel, 0);
    if (textureFlags & TF_HEIGHT_BLUE) return PixelChannel(pixel, 2);
    if (textureFlags & TF_HEIGHT_ALPHA) return PixelChannel(pixel, 3);
    return uint8_t((PixelChannel(pixel, 0) + PixelChannel(pixel, 1) + PixelChannel(pixel, 2)) / 3);
}

CByteBuffer ExtractHeightChannel(const uint32_t* pixels, int width, int height, uint32_t textureFlags) {
    CByteBuffer heights(size_t(width) * size_t(height));
    for (uint8_t& value : heights.Bytes()) value = sHeightOf(*pixels++, textureFlags);
    return heights;
}

int RoundTextureSize(int n, bool roundDown) {
    // The test for n > 0 keeps a negative size from turning into a huge unsigned one.
    return roundDown && n > 0 ? int(std::bit_floor(unsigned(n))) : NextPowerOfTwo(n);
}

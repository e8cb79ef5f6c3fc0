/*
 * Holds a 32-bit image that video frames are converted into, ready to be used as texels.
 * `mfCreate` fixes the size, and `mfConvert` then reads exactly that many pixels, with no padding
 * between rows, turning the image upright as it goes.
 */
#include "pipeline/VideoFrame.h"

#include <algorithm>
#include <cstring>

#include "engine_link/Refusal.h"
#include "foundation/ScalarMath.h"
#include "foundation/images/Pixel.h"
#include "frontend/TextureTable.h"

// The inner limit keeps the rounding within reach; the outer one matters when the maximum is not
// itself a power of two and rounding would pass it.
static int sTextureSide(int videoSide) {
    return std::min(NextPowerOfTwo(std::min(videoSide, gMaxTextureSize)), gMaxTextureSize);
}

/// The pixel at `source` as bytes blue, green, red, alpha.
template <int Bits>
static uint32_t sReadPixel(const uint8_t* source) {
    // Read byte by byte, because copying four bytes would run past the end of the last pixel.
    if constexpr (Bits == 24) return PackPixel(source[0], source[1], source[2]);
    uint32_t pixel = 0;
    std::memcpy(&pixel, source, Bits / 8);
    // Each 5-bit channel moves to the top of its byte and the low three bits stay 0, so 0x7FFF
    // becomes 0xF8F8F8, with an alpha of 0.
    if constexpr (Bits == 16) return (pixel & 0x7C00) << 9 | (pixel & 0x3E0) << 6 | (pixel & 0x1F) << 3;
    return pixel;
}

template <int Bits>
static void sConvert(uint32_t* texels, int width, int height, const uint8_t* source, bool redFirst) {
    // `source` only moves forward while the rows are filled from the last to the first, which
    // flips the image.
    for (int y = height - 1; y >= 0; --y) {
        uint32_t* row = texels + size_t(y) * width;
        for (int x = 0; x < width; ++x, source += Bits / 8) {
            const uint32_t pixel = sReadPixel<Bits>(source);
            row[x] = redFirst ? SwapRedAndBlue(pixel) : pixel;
        }
    }
}

bool CVideoFrame::mfCreate(int videoWidth, int videoHeight, int bitsPerPixel, bool square) {
    mfFree();
    int width = sTextureSide(videoWidth);
    int height = sTextureSide(videoHeight);
    if (bitsPerPixel == 8 || width <= 0 || height <= 0) return false;
    if (square) width = height = std::max(width, height);

    const size_t texels = size_t(width) * height;
    mTexels.reset(MemAllocArray<uint32_t>(texels, "new"));
    if (!mTexels) {
        ReportMemoryRefused({texels * sizeof(uint32_t), "new"}, "creating the video surface");
        return false;
    }
    // Set only once the texels exist. After a failure both sides are 0, so `mfConvert` loops over
    // nothing.
    mWidth = width;
    mHeight = height;
    return true;
}

void CVideoFrame::mfFree() {
    *this = {};
}

void CVideoFrame::mfConvert(const void* pixels, int bitsPerPixel, bool redFirst) {
    const auto* source = static_cast<const uint8_t*>(pixels);
    switch (bitsPerPixel) {
        case 16: return sConvert<16>(mTexels.get(), mWidth, mHeight, source, redFirst);
        case 24: return sConvert<24>(mTexels.get(), mWidth, mHeight, source, redFirst);
        case 32: return sConvert<32>(mTexels.get(), mWidth, mHeight, source, redFirst);
    }
}

/*
 * Allocates 32-bit images and recolours them in place.
 */
#include "pipeline/textures/Texels.h"

#include <algorithm>
#include <cstring>

#include "foundation/images/Pixel.h"

// The size check comes first, so the product cannot overflow an int. Width and height keep the
// requested values even without a buffer, so test the object before relying on them.
CTexels::CTexels(int width, int height) : mWidth(width), mHeight(height) {
    if (IsTextureSize(width, height)) mBuffer = CByteBuffer(size_t(width * height) * sizeof(uint32_t));
}

CTexels CTexels::CopyOf(const void* pixels, int width, int height) {
    CTexels texels(width, height);
    if (texels) std::memcpy(texels.Data(), pixels, texels.mBuffer.Size());
    return texels;
}

CTexels CTexels::Filled(uint32_t pixel, int width, int height) {
    CTexels texels(width, height);
    std::ranges::fill(texels.Pixels(), pixel);
    return texels;
}

// Alpha bypasses the table.
void CTexels::MapColors(const uint8_t* table) {
    for (uint32_t& pixel : Pixels()) {
        pixel = PackPixel(table[PixelChannel(pixel, 0)], table[PixelChannel(pixel, 1)],
                          table[PixelChannel(pixel, 2)], PixelChannel(pixel, 3));
    }
}

void CTexels::SwapRedAndBlue() {
    // Without the leading colons the name would find this member instead of the pixel function.
    for (uint32_t& pixel : Pixels()) pixel = ::SwapRedAndBlue(pixel);
}

// Handing pixels back to the host: the screen, and the image of a texture.

#include <algorithm>
#include <bit>
#include <cstring>

#include "dravik/Render3DD3D.h"
#include "dravik/textures/D3DTextureRecord.h"
#include "engine_link/Guard.h"
#include "engine_link/Memory.h"
#include "engine_link/Services.h"
#include "frontend/TextureTable.h"

namespace {

/// Brings the channel under a mask to the top of a byte; the bits below a narrow one are 0.
class CChannelReader {
public:
    explicit CChannelReader(DWORD mask) : mMask(mask), mTopBit(std::bit_width(mask)) {}
    uint8_t operator()(uint32_t pixel) const { return uint8_t(uint64_t(pixel & mMask) << 8 >> mTopBit); }

private:
    uint32_t mMask;
    int mTopBit;
};

/// Converts `size` pixels of a locked surface into rows that lie `stride` pixels apart.
void sCopyPixels(const DDSURFACEDESC2& locked, SIZE size, const uint8_t* gamma, SColor8* out, int stride) {
    const DDPIXELFORMAT& format = locked.ddpfPixelFormat;
    const CChannelReader red(format.dwRBitMask), green(format.dwGBitMask), blue(format.dwBBitMask);
    const int pixelBytes = int(format.dwRGBBitCount / 8);
    const auto corrected = [=](uint8_t level) { return gamma ? gamma[level] : level; };

    auto* row = static_cast<const uint8_t*>(locked.lpSurface);
    for (int y = 0; y < size.cy; ++y, row += locked.lPitch, out += stride) {
        for (int x = 0; x < size.cx; ++x) {
            uint32_t pixel = 0;
            std::memcpy(&pixel, row + x * pixelBytes, pixelBytes);
            out[x] = {corrected(red(pixel)), corrected(green(pixel)), corrected(blue(pixel)), 0};
        }
    }
}

}  // namespace

void CRender3DD3D::mfReadPixels(void* pixels) try {
    auto surface = SizedRecord<DDSURFACEDESC2>();
    if (!mPrimarySurface7 || FAILED(mPrimarySurface7->GetSurfaceDesc(&surface))) return;

    // What lies off the screen comes out black.
    const RECT area = mfScreenArea();
    const RECT screen = {0, 0, LONG(surface.dwWidth), LONG(surface.dwHeight)};
    auto* image = static_cast<SColor8*>(pixels);
    const auto clearImage = [&] { std::fill_n(image, size_t(mWidth) * mHeight, SColor8{}); };
    RECT shown;
    if (!IntersectRect(&shown, &area, &screen)) return clearImage();

    gLastResult = mPrimarySurface7->Lock(&shown, &surface, DDLOCK_WAIT | DDLOCK_READONLY, nullptr);
    if (gLastResult == DDERR_SURFACELOST) return;
    if (FAILED(gLastResult)) {
        gLog->mfMessage(LOG_WARNING, "D3D Driver: Lock on primary failed (%s)\n",
                        mfGetErrorString(gLastResult));
        return;
    }

    if (IsDirectColorDepth(surface.ddpfPixelFormat.dwRGBBitCount)) {
        if (!EqualRect(&shown, &area)) clearImage();
        sCopyPixels(surface, {shown.right - shown.left, shown.bottom - shown.top},
                    mGammaControl ? mGammaTable : nullptr,
                    image + (shown.top - area.top) * mWidth + (shown.left - area.left), mWidth);
    }
    mPrimarySurface7->Unlock(&shown);
} catch (...) {
    ReportAndRethrow("CRender3DD3D::mfReadPixels");
}

int CRender3DD3D::mfGetPicForNum(int number, void** pixels, int* width, int* height, int* bind) try {
    const STexPic* texture = TextureForNum(number);
    // A stand-in has the levels of the texture whose bind id it bears.
    const SD3DTexture* image = texture && texture->mInUse ? TextureForBind(texture->mBind) : nullptr;
    if (!image || image->mMips32.Count() == 0) return 0;

    if (pixels) {
        *pixels = MemAllocArray<SColor8>(image->mfTexelCount());
        if (!*pixels) return 0;
        std::memcpy(*pixels, image->mMips32.TopLevel(), image->mfTexelCount() * sizeof(SColor8));
    }
    if (width) *width = image->mWidth;
    if (height) *height = image->mHeight;
    if (bind) *bind = texture->mBind;
    return 1;
} catch (...) {
    ReportAndRethrow("CRender3DD3D::mfGetPicForNum");
}

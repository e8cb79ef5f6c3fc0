// Handing pixels back to the host: the screen, and the image of a texture.

#include <algorithm>

#include "engine_link/Guard.h"
#include "engine_link/Memory.h"
#include "frontend/TextureTable.h"
#include "ossel/Render3DOpenGL.h"
#include "ossel/textures/GLBinding.h"
#include "pipeline/Gamma.h"

static void sFlipRows(uint8_t* image, size_t rowBytes, int height) {
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(image + top * rowBytes, image + (top + 1) * rowBytes, image + bottom * rowBytes);
    }
}

/// The image of a texture in a block for the host, or NULL.
static void* sReadTexture(const STexPic& texture) {
    GL_SetTexture(texture.mBind);
    // The driver writes the image that it has, and the host can give two records the same GL name.
    GLint width = 0, height = 0;
    gGL.glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    gGL.glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    const size_t texels = std::max(size_t(width) * height, size_t(texture.mWidth) * texture.mHeight);

    void* pixels = MemAllocArray<SColor8>(texels);
    if (pixels) gGL.glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return pixels;
}

void CRender3DOpenGL::mfReadPixels(void* pixels) try {
    if (!mIsOpen) return;
    auto* image = static_cast<uint8_t*>(pixels);
    const size_t rowBytes = mWidth * sizeof(SColor8);
    gGL.glReadPixels(0, 0, mWidth, mHeight, GL_RGBA, GL_UNSIGNED_BYTE, image);
    sFlipRows(image, rowBytes, mHeight);
    if (mFeatures & RFT_HW_GAMMA) ApplyGammaTable(mGammaTable, {image, rowBytes * mHeight});
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfReadPixels");
}

int CRender3DOpenGL::mfGetPicForNum(int number, void** pixels, int* width, int* height, int* bind) try {
    const STexPic* texture = TextureForNum(number);
    if (!mIsOpen || !texture || !texture->mInUse || !gGL.glGetTexImage) return 0;
    if (pixels && !(*pixels = sReadTexture(*texture))) return 0;
    if (width) *width = texture->mWidth;
    if (height) *height = texture->mHeight;
    if (bind) *bind = texture->mBind;
    return 1;
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfGetPicForNum");
}

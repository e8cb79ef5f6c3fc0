// Replacing the image of a texture that exists: procedures, video frames, light styles and the host's own.

#include <algorithm>

#include "dravik/Render3DD3D.h"
#include "dravik/textures/D3DTextures.h"
#include "dravik/textures/LevelStore.h"
#include "engine_link/Guard.h"
#include "pipeline/textures/ProcTexture.h"

namespace {

/// Callers need not give a size; but one that they give must be the texture's, or too much would be read.
bool sIsOtherSize(const STexPic& texture, int width, int height) {
    return width > 0 && height > 0 && (width != texture.mWidth || height != texture.mHeight);
}

/// The pixels in the form in which the texture is stored; NULL when they cannot be brought into it.
const uint8_t* sStorablePixels(const SD3DTexture& texture, const uint8_t* pixels, int type, bool is8Bit) {
    if (!texture.mInUse || texture.mfIsStandIn() || (texture.mFlags & kDxtFlags)) return nullptr;
    if (texture.mFlags & TF_PALETTED) return is8Bit ? pixels : nullptr;
    // A paletted procedure may draw in a texture that was not asked to stay paletted.
    return is8Bit && type != ETT_Bump ? ExpandThroughPalette(texture, pixels) : pixels;
}

}  // namespace

void D3D_UpdateTexImage(STexPic& record, const uint8_t* pixels, int type, bool isProcedure, bool is8Bit) {
    if (!D3D_AssertPixels(pixels)) return;
    SD3DTexture& texture = AsD3DTexture(record);
    if (const uint8_t* storable = sStorablePixels(texture, pixels, type, is8Bit))
        D3D_SetPicImage(texture, storable, type, D3D_NeedMips(type, isProcedure, texture.mFlags));
    gRendererD3D->mfBindTexture(texture.mBind, type);
}

void D3D_UpdateTexRect(int bind, const uint32_t* texels, int x, int y, int width, int height) {
    if (!CheckAssertion(bind > 0, "bind>=0", __FILE__, __LINE__)) return;
    if (!CheckAssertion(bind <= gNumTextures, "bind<=gNumTextures", __FILE__, __LINE__)) return;
    SD3DTexture* texture = TextureForBind(bind);
    if (!texture || texture->mMips32.Count() == 0) return;
    if (std::min({x, y, width, height}) < 0 || width > texture->mWidth - x || height > texture->mHeight - y)
        return;

    auto* topLevel = reinterpret_cast<uint32_t*>(texture->mMips32.TopLevel());
    for (int row = 0; row < height; ++row)
        std::copy_n(texels + row * width, width, topLevel + (y + row) * texture->mWidth + x);
    texture->mfMarkChanged();
}

void CRender3DD3D::mfUpdateTexRect(int bind, void* pixels, int width, int height, int isProcedure, int type) {
    SD3DTexture* texture = TextureForBind(bind);
    if (!texture) return;
    if (pixels) {
        texture->mNextInSequence = nullptr;
        texture->mBindType = type;
    }
    mfUpdateTexImage(texture, pixels, width, height, isProcedure, type, 0);
}

void CRender3DD3D::mfUpdateTexImage(STexPic* texture, void* pixels, int width, int height, int isProcedure,
                                    int type, int paletted) {
    if (!texture) return;
    if (sIsOtherSize(*texture, width, height))
        mfBindTexture(texture->mBind, type);
    else
        D3D_UpdateTexImage(*texture, static_cast<const uint8_t*>(pixels), type, isProcedure, paletted);
}

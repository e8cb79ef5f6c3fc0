// The one texture that the host streams video frames into.

#include "dravik/D3DVariables.h"
#include "dravik/Render3DD3D.h"
#include "dravik/textures/D3DTextures.h"
#include "pipeline/textures/TextureRecord.h"

static const uint8_t* sBytesOf(const CVideoFrame& frame) {
    return reinterpret_cast<const uint8_t*>(frame.mfTexels());
}

int CRender3DD3D::mfCreateVideoSurface(int width, int height, int bits, int* texWidth, int* texHeight) {
    if (!mIsOpen) return 0;
    // The frame reports texels that the host refuses.
    CVideoFrame frame;
    if (!frame.mfCreate(width, height, bits, d3d_SquareTextures.mInt)) return 0;
    // Or the old record would be found by its name, and keep its size.
    mVideoSurface.mfRelease(D3D_ReleaseTexture);
    DropStandIn(kVideoSurfaceName);
    *texWidth = frame.mfWidth();
    *texHeight = frame.mfHeight();
    mVideoSurface.mTexture = D3D_BuildLightImage(kVideoSurfaceName, *texWidth, *texHeight,
                                                 TF_LINEAR | TF_NOMIPS, sBytesOf(frame), ETT_Base);
    if (!mVideoSurface.mTexture) return 0;
    mVideoSurface.mFrame = std::move(frame);
    return mVideoSurface.mTexture->mSlot;
}

void CRender3DD3D::mfUpdateVideoSurface(int number, int bits, const void* pixels) {
    if (!mVideoSurface.mfIs(number) || !pixels) return;
    mVideoSurface.mFrame.mfConvert(pixels, bits, false);
    D3D_UpdateTexImage(*mVideoSurface.mTexture, sBytesOf(mVideoSurface.mFrame), ETT_Base, false, false);
}

void CRender3DD3D::mfDeleteVideoSurface(int number) {
    mVideoSurface.mfDelete(number, D3D_ReleaseTexture);
}

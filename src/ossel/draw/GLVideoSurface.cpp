// The one texture that the host streams video frames into.

#include "effectors/RenderVariables.h"
#include "frontend/Light.h"
#include "frontend/TextureTable.h"
#include "ossel/GLVariables.h"
#include "ossel/Render3DOpenGL.h"
#include "ossel/textures/GLBinding.h"
#include "ossel/textures/GLFilter.h"
#include "ossel/textures/GLTextures.h"

// Any setting but 16 and 32 gives the bare component count, with which the driver picks the depth
// itself.
static GLint sInternalFormat() {
    constexpr GLint kThreeComponents = 3;
    switch (r_TextureBits.mInt) {
        case 16: return GL_RGB5;
        case 32: return GL_RGB8;
        default: return kThreeComponents;
    }
}

// Returns the texture's slot, or 0 on failure. The new frame is created before the old surface is
// released, so a failure there leaves the old one in place. If mfBuildTexImage fails, the old one
// is already gone.
int CRender3DOpenGL::mfCreateVideoSurface(int width, int height, int bits, int* texWidth, int* texHeight) {
    CVideoFrame frame;
    if (!mIsOpen || !frame.mfCreate(width, height, bits, gl_SquareTextures.mInt)) return 0;
    mVideoSurface.mfRelease(GL_ReleaseTexture);
    mVideoSurface.mTexture = CLight::mfBuildTexImage(kVideoSurfaceName, frame.mfWidth(), frame.mfHeight(), 0);
    if (!mVideoSurface.mTexture) return 0;
    // A change of the filter setting must not give it a mip filter.
    mVideoSurface.mTexture->mFlags |= TF_LINEAR | TF_NOMIPS;
    mVideoSurface.mFrame = std::move(frame);

    *texWidth = mVideoSurface.mFrame.mfWidth();
    *texHeight = mVideoSurface.mFrame.mfHeight();
    // The filter and upload calls below act on the bound texture.
    GL_SetTexture(mVideoSurface.mTexture->mBind);
    GL_ApplyLinearFilter();
    gGL.glTexImage2D(GL_TEXTURE_2D, 0, sInternalFormat(), *texWidth, *texHeight, 0, gTexUploadFormat,
                     GL_UNSIGNED_BYTE, mVideoSurface.mFrame.mfTexels());
    return mVideoSurface.mTexture->mSlot;
}

// Another number or NULL pixels are ignored. The pixels are converted into the frame's own buffer
// and overwrite the storage that mfCreateVideoSurface allocated, so the size is fixed until the
// surface is created anew.
void CRender3DOpenGL::mfUpdateVideoSurface(int number, int bits, const void* pixels) {
    if (!mVideoSurface.mfIs(number) || !pixels) return;
    mVideoSurface.mFrame.mfConvert(pixels, bits, gTexUploadFormat == GL_RGBA);
    GL_SetTexture(mVideoSurface.mTexture->mBind);
    gGL.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, mVideoSurface.mFrame.mfWidth(),
                        mVideoSurface.mFrame.mfHeight(), gTexUploadFormat, GL_UNSIGNED_BYTE,
                        mVideoSurface.mFrame.mfTexels());
}

void CRender3DOpenGL::mfDeleteVideoSurface(int number) {
    mVideoSurface.mfDelete(number, GL_ReleaseTexture);
}

// Drawing in window pixels, in the state that mfResetViewState leaves.

#include "dravik/draw/D3DPrimitives.h"
#include "dravik/textures/D3DTextures.h"
#include "effectors/FrameState.h"
#include "engine_link/Guard.h"
#include "engine_link/Services.h"
#include "lumra/Effector.h"
#include "pipeline/ScreenQuads.h"

namespace {

constexpr D3DCOLOR kWhite = RGBA_MAKE(255, 255, 255, 255);
/// Of partial pictures that are given no colour. Hosts have matched their art to this grey.
constexpr D3DCOLOR kUntinted = RGBA_MAKE(251, 251, 251, 255);

/// The depth that the last projection gives the plane z = 1.
float sPictureDepth() {
    // Vertices in window pixels skip the matrices, so the depth is worked out by hand as z * [10]
    // + [14] with z = 1. Entries of 0.5 and 0.25 give 0.75.
    return gCamera.mProjection[14] + gCamera.mProjection[10];
}

void sDrawQuad(const SRect& rect, const STexWindow& window, D3DCOLOR color, DWORD flags = 0) {
    IDirect3DDevice7* device = gRendererD3D->mDirect3DDevice7;
    if (!device) return;
    // The last batch has left its effector's culling, and to that this fan is a back face.
    gRendererD3D->mfSetCullFace(ECULL_None);

    // The fourth value is the reciprocal w; 1 at each corner keeps the texture mapping free of
    // perspective.
    const auto corner = [=](float x, float y, float s, float t) {
        return D3DTLVERTEX{{x}, {y}, {sPictureDepth()}, {1}, {color}, {0}, {s}, {t}};
    };
    const float left = rect.x, right = left + rect.width;
    const float top = rect.y, bottom = top + rect.height;
    // A rectangle at 10, 20 of size 100 by 50 gives the corners (10, 20), (10, 70), (110, 70) and
    // (110, 20).
    D3DTLVERTEX fan[] = {corner(left, top, window.s0, window.t0), corner(left, bottom, window.s0, window.t1),
                         corner(right, bottom, window.s1, window.t1),
                         corner(right, top, window.s1, window.t0)};
    device->DrawPrimitive(D3DPT_TRIANGLEFAN, D3DFVF_TLVERTEX, fan, std::size(fan),
                          flags | D3DDP_DONOTLIGHT | D3DDP_DONOTUPDATEEXTENTS);
}

/// The texture that was bound last stays in use.
void sDrawVertices(D3DPRIMITIVETYPE type, const Vec3* points, int count, const SColorF& color,
                   uint32_t state) {
    // The state passes through StateFor2D first, as it does for partial pictures.
    gRendererD3D->mfState(StateFor2D(state));
    CPlainVertexSink sink(type);
    for (int i = 0; i < count; ++i) sink.mfAdd(points[i], color);
}

}  // namespace

// Clears colour only, over the whole viewport. The depth of 1 and stencil of 0 in the call have no
// effect without their flags, and the last parameter is ignored.
void CRender3DD3D::mfClearBuffer(float r, float g, float b, float a, int) {
    if (mDirect3DDevice7)
        mDirect3DDevice7->Clear(0, nullptr, D3DCLEAR_TARGET, D3D_PackColor({r, g, b, a}), 1, 0);
}

// The colour is read through the pointer without a test, so it must not be null, even for a count
// of 0.
void CRender3DD3D::mfDrawPoints(const Vec3* points, int count, const SColorF* color, uint32_t state) {
    sDrawVertices(D3DPT_POINTLIST, points, count, *color, state);
}

// Each point after the first adds a line, so 5 points make 4.
void CRender3DD3D::mfDrawLineStrip(const Vec3* points, int count, const SColorF* color, uint32_t state) {
    sDrawVertices(D3DPT_LINESTRIP, points, count, *color, state);
}

// Returns the texture's slot as the handle, or 0 when textures cannot be made or the load yields
// none.
int CRender3DD3D::mfLoadPic(const char* name, int type) {
    const STexPic* picture =
        mfCanMakeTextures() ? D3D_LoadTexture(name, kPictureFlags, type, 0, -1) : nullptr;
    return picture ? picture->mSlot : 0;
}

int CRender3DD3D::mfDrawPicForName(const char* name, int x, int y, int w, int h, uint32_t state) {
    if (!mIsOpen) return 0;
    // A failed load needs no test here, as mfDrawPicForTex returns 0 for a null texture.
    return mfDrawPicForTex(D3D_LoadTexture(name, kPictureFlags, ETT_Base, 0, -1), x, y, w, h, state);
}

int CRender3DD3D::mfDrawPicForTex(STexPic* texture, int x, int y, int w, int h, uint32_t state) try {
    // A texture record can outlast its use, so a pointer that is not null is not enough.
    if (!texture || !texture->mInUse) return 0;
    mfBindTexture(texture->mBind, ETT_Base);
    return mfDrawPic(x, y, w, h, state);
} catch (...) {
    ReportAndRethrow("CRender3DD3D::mfDrawPicForTex");
}

// Draws with whatever texture is bound, which is why mfDrawPicForTex binds first. The state
// argument is ignored, both here and when it comes through that method.
int CRender3DD3D::mfDrawPic(int x, int y, int w, int h, uint32_t) try {
    mfState(GS_NO_DEPTH_TEST);
    sDrawQuad({x, y, w, h}, STexWindow(), kWhite);
    return 1;
} catch (...) {
    ReportAndRethrow("CRender3DD3D::mfDrawPic");
}

int CRender3DD3D::mfDrawPartialPicForTex(STexPic* texture, SRect* dst, SRect* src, const SColorF* color,
                                         uint32_t flags) try {
    if (!texture || !texture->mInUse) return 0;
    // The flags double as a render-state word, in which the tint bit alone would be half a blend pair.
    const bool tintOnly = (flags & GS_BLEND_MASK) == PIC_TINT;
    const uint32_t state = StateFor2D(tintOnly ? flags & ~PIC_TINT : flags);

    mfState(state);
    mfBindTexture(texture->mBind, int(state));
    // This tests the original flags, so the tint still applies after its bit was taken out of the
    // state. The colour is read only then, and may be null otherwise.
    sDrawQuad(*dst, WindowOfSource(*src, texture), flags & PIC_TINT ? D3D_PackColor(*color) : kUntinted,
              D3DDP_DONOTCLIP);
    return 1;
} catch (...) {
    ReportAndRethrow("CRender3DD3D::mfDrawPartialPicForTex");
}

int CRender3DD3D::mfDrawPartialEf(SEffector* effector, SRect* dst, SRect* src, const SColorF* color,
                                  float scaleS, float scaleT) try {
    // The rectangles and the colour are all dereferenced here, so none of the three may be null.
    return AddPartialEffector(*this, "CRender3DD3D::mfDrawPartialEf", effector, *dst, *src, *color, scaleS,
                              scaleT);
} catch (...) {
    ReportAndRethrow("CRender3DD3D::mfDrawPartialEf");
}

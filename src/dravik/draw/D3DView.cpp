// The Direct3D side of a 3-D view, and the return to drawing on the screen.

#include <bit>

#include "dravik/D3DVariables.h"
#include "dravik/draw/D3DBackEnd.h"
#include "dravik/draw/D3DPasses.h"
#include "dravik/draw/D3DPrimitives.h"
#include "effectors/EffectorStore.h"
#include "effectors/FrameState.h"
#include "engine_link/Guard.h"
#include "engine_link/Services.h"
#include "foundation/Matrix.h"
#include "foundation/Platform.h"
#include "lumra/Effector.h"
#include "pipeline/FrameBracket.h"
#include "pipeline/StateWord.h"
#include "pipeline/ViewSetup.h"
#include "pipeline/Views.h"

/// As last set; the depth range is a part of it.
static D3DVIEWPORT7 sViewport;

void CRender3DD3D::mfRenderFrame(SViewParams* view) try {
    if (mIsOpen) RenderFrame(view);
} catch (...) {
    ReportAndRethrow("CRender3DD3D::mfRenderFrame");
}

void CRender3DD3D::mfSetupView(int normalView) {
    if (mIsOpen) SetupView(normalView);
}

// Gives 0 without drawing when the renderer is closed or there is no enclosing camera, which is
// dereferenced for the call.
int CRender3DD3D::mfRenderWarpZone(SPortal* portal, SCamera* enclosing) try {
    return mIsOpen && enclosing && RenderPortalView(portal, *enclosing);
} catch (...) {
    ReportAndRethrow("CRender3DD3D::mfRenderWarpZone");
}

static IDirect3DDevice7* sDevice() {
    return gRendererD3D->mDirect3DDevice7;
}

// The sixteen floats go over in the order in which they lie, without transposing; the translation
// is in elements 12 to 14.
static void sSetMatrix(D3DTRANSFORMSTATETYPE which, const float (&matrix)[16]) {
    auto copy = std::bit_cast<D3DMATRIX>(matrix);
    if (sDevice()) sDevice()->SetTransform(which, &copy);
}

/// Cameras count rows from the bottom, Direct3D from the top.
static SRect sFromTop(const SViewport& area) {
    // On a screen 600 high, an area with y = 100 and height = 200 starts 600 - 100 - 200 = 300
    // rows from the top.
    return {area.x, gRenderer->mHeight - area.y - area.height, area.width, area.height};
}

static bool sSetViewport(const SRect& area) {
    // Puts the depth range back to 0..1 along with the area. The record is written even without a
    // device; mfSetDepthRange compares with it and changes only its range.
    sViewport = {DWORD(area.x), DWORD(area.y), DWORD(area.width), DWORD(area.height), 0, 1};
    return sDevice() && gRendererD3D->mfCheck(sDevice()->SetViewport(&sViewport), "SetViewport failed\n");
}

static bool sSetClipExtents(const SRect& area) {
    D3DCLIPSTATUS status = {.dwFlags = D3DCLIPSTATUS_EXTENTS2,
                            .dwStatus = D3DSTATUS_DEFAULT,
                            .minx = float(area.x),
                            .maxx = float(area.x + area.width),
                            .miny = float(area.y),
                            .maxy = float(area.y + area.height),
                            .minz = 0,
                            .maxz = 0};
    return sDevice() && gRendererD3D->mfCheck(sDevice()->SetClipStatus(&status), "SetClipStatus failed\n");
}

/// Positions are pixels from the top left, whatever their depth.
static void sSetPixelTransforms(const SRect& window) {
    float matrix[16];
    Matrix44Identity(matrix);
    sSetMatrix(D3DTRANSFORMSTATE_WORLD, matrix);
    sSetMatrix(D3DTRANSFORMSTATE_VIEW, matrix);

    // Maps pixels to clip space. In a window of 800 by 600, x = 400 gives 400 * 2 / 800 - 1 = 0, y
    // = 0 gives 1 at the top, and y = 600 gives -1 at the bottom. The zero in element 10 takes
    // depth out of the result.
    matrix[0] = 2.0f / window.width;
    matrix[5] = -2.0f / window.height;
    matrix[10] = 0;
    matrix[12] = -1;
    matrix[13] = 1;
    sSetMatrix(D3DTRANSFORMSTATE_PROJECTION, matrix);
}

void CRender3DD3D::mfResetViewState() {
    const SRect window = {0, 0, mWidth, mHeight};
    // When there is no device or it refuses either call, the transforms and states below are left
    // as they were.
    if (!sSetViewport(window) || !sSetClipExtents(window)) return;
    sSetPixelTransforms(window);

    mfState(GS_2D_BLENDED);
    mfSetColorOp(ECO_Modulate, 0);
    mfSetCullFace(ECULL_None);
    mfSetRenderState(D3DRENDERSTATE_CLIPPLANEENABLE, 0);
    mfSetRenderState(D3DRENDERSTATE_ZBIAS, 0);
    mfSetRenderState(D3DRENDERSTATE_FOGENABLE, FALSE);
}

// False when there is no device or it refuses the viewport. Setting the viewport also returns the
// depth range to 0..1.
bool CDrawBackEndD3D::mfLoadProjection() {
    // The matrix maps depth to -1..1 and Direct3D keeps 0..1, so things vanish at twice r_ZNear. The
    // depths of pictures and flares are built on that.
    sSetMatrix(D3DTRANSFORMSTATE_PROJECTION, gCamera.mProjection);
    return sSetViewport(sFromTop(gCamera.mViewport));
}

void CDrawBackEndD3D::mfBeginView() {
    if (!sSetClipExtents(sFromTop(gCamera.mScissor))) return;
    gRendererD3D->mfState(GS_DEPTH_WRITE);
    // This only switches plane 0 on or off. Its equation depends on the object and is set by
    // mfLoadTransform, so a clipped view has to load a transform before it draws.
    gRendererD3D->mfSetRenderState(D3DRENDERSTATE_CLIPPLANEENABLE, gCamera.mClipped ? D3DCLIPPLANE0 : 0);
}

static void sSetFogStates(CRender3DD3D& renderer) {
    const bool on = !d3d_NoHWfog.mInt && renderer.mFogMode != EFM_None;
    renderer.mfSetRenderState(D3DRENDERSTATE_FOGENABLE, on);
    // With fog off, the other fog states keep their old values, which have no effect until it is
    // enabled again.
    if (!on) return;

    const SDistanceFog fog = DistanceFog(renderer);
    // A mode that is neither linear nor exponential ends up as squared exponential; EFM_None has
    // already returned.
    const D3DFOGMODE mode = renderer.mFogMode == EFM_Linear ? D3DFOG_LINEAR
                            : renderer.mFogMode == EFM_Exp  ? D3DFOG_EXP
                                                            : D3DFOG_EXP2;
    const Vec3& color = renderer.mFogColor;
    renderer.mfSetRenderState(D3DRENDERSTATE_FOGTABLEMODE, mode);
    // Render states are DWORDs, so a float is passed as its bit pattern: 1.0f goes in as
    // 0x3F800000. A plain conversion would pass the integer 1.
    renderer.mfSetRenderState(D3DRENDERSTATE_FOGSTART, std::bit_cast<DWORD>(fog.mStart));
    renderer.mfSetRenderState(D3DRENDERSTATE_FOGEND, std::bit_cast<DWORD>(fog.mEnd));
    renderer.mfSetRenderState(D3DRENDERSTATE_FOGDENSITY, std::bit_cast<DWORD>(fog.mDensity));
    renderer.mfSetRenderState(D3DRENDERSTATE_FOGCOLOR, D3D_PackColor({color.x, color.y, color.z, 1}));
}

void CDrawBackEndD3D::mfClearView(SViewClear clear) {
    if (!sDevice()) return;
    sSetFogStates(*gRendererD3D);

    DWORD buffers = D3DCLEAR_ZBUFFER;
    if (clear.mColor) buffers |= D3DCLEAR_TARGET;
    // Naming a stencil buffer that is not there would fail the whole clear.
    if (clear.mStencil && gRenderer->mStencilBits > 0) buffers |= D3DCLEAR_STENCIL;
    // No rectangles means the whole viewport, so that must be set before. Depth goes to 1, the far
    // end, and stencil to 0, the value that the shadow overlay takes for unshadowed.
    sDevice()->Clear(0, nullptr, buffers, D3D_PackColor(gSkyColor), 1, 0);
}

void CDrawBackEndD3D::mfDrawSky() {
    const uint64_t start = gRenderer->mRenderLog ? ReadTicks() : 0;
    if (gSkyEffector) D3D_RenderSky();
    if (!gRenderer->mRenderLog) return;
    gRenderer->mfLog(" Time 'RenderSky': %f ms\n", MillisecondsSince(start));
}

void CDrawBackEndD3D::mfEndWalk(uint64_t startTicks) {
    // Drawn before the time is logged, so the overlay counts towards it.
    if (gRenderer->mfGetShadowMode()) D3D_DrawShadowOverlay();
    if (gRenderer->mRenderLog)
        gRenderer->mfLog("  Time 'RenderEffectors': %f msec\n", MillisecondsSince(startTicks));
}

void CDrawBackEndD3D::mfDrawSunFlares() {
    if (gCurFlare) D3D_DrawSunFlares(gCurFlare);
}

void CDrawBackEndD3D::mfEndViews() {
    gRendererD3D->mfResetViewState();
}

void CDrawBackEndD3D::mfLoadTransform(const STransform& transform) {
    // The whole model-view matrix goes into the view slot; the world slot keeps the identity that
    // mfResetViewState loaded.
    sSetMatrix(D3DTRANSFORMSTATE_VIEW, transform.mModelView);
    if (!gCamera.mClipped || !sDevice()) return;

    // The device clips between its world and view matrices, which here is in the object's own space.
    const Vec3 normal = ToAxes(gCamera.mClipNormal, transform.mAxes);
    // Moves the plane into object space, with the offset of the object's origin from it as the
    // last term. For an unrotated object at z = 100 and a plane with normal (0, 0, 1) and distance
    // 64, that term is 36: the object's point at z = -36 lies on the plane, at 64 in the world.
    // Each new transform needs this again.
    D3DVALUE plane[] = {normal.x, normal.y, normal.z,
                        Dot(gCamera.mClipNormal, transform.mOrigin) - gCamera.mClipDist};
    sDevice()->SetClipPlane(0, plane);
}

void CDrawBackEndD3D::mfSetDepthRange(SDepthRange range) {
    // Skips the device call when the range is already set. The comparison holds because viewport
    // changes in this file go through sViewport.
    if (!sDevice() || range == SDepthRange{sViewport.dvMinZ, sViewport.dvMaxZ}) return;
    sViewport.dvMinZ = range.mNear;
    sViewport.dvMaxZ = range.mFar;
    sDevice()->SetViewport(&sViewport);
}

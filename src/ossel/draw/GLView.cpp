// The OpenGL side of a 3-D view.

#include <numeric>

#include "effectors/EffectorStore.h"
#include "effectors/FrameState.h"
#include "engine_link/Guard.h"
#include "engine_link/Memory.h"
#include "engine_link/Services.h"
#include "foundation/Platform.h"
#include "foundation/ScalarMath.h"
#include "ossel/GLVariables.h"
#include "ossel/Render3DOpenGL.h"
#include "ossel/draw/GLBackEnd.h"
#include "ossel/draw/GLPasses.h"
#include "pipeline/FrameBracket.h"
#include "pipeline/ViewSetup.h"
#include "pipeline/Views.h"
#include "pipeline/passes/SunFlares.h"

void CRender3DOpenGL::mfRenderFrame(SViewParams* view) try {
    if (mIsOpen) RenderFrame(view);
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfRenderFrame");
}

void CRender3DOpenGL::mfSetupView(int normalView) try {
    if (mIsOpen) SetupView(normalView);
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfSetupView");
}

int CRender3DOpenGL::mfRenderWarpZone(SPortal* portal, SCamera* enclosing) try {
    // The NULL test must stay ahead of the call, which dereferences `enclosing`.
    return mIsOpen && enclosing && RenderPortalView(portal, *enclosing);
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfRenderWarpZone");
}

bool CDrawBackEndGL::mfLoadProjection() {
    gGL.glMatrixMode(GL_PROJECTION);
    gGL.glLoadMatrixf(gCamera.mProjection);
    // mfLoadTransform loads into whichever matrix is current, so the model-view has to be selected
    // again.
    gGL.glMatrixMode(GL_MODELVIEW);
    const SViewport& viewport = gCamera.mViewport;
    gGL.glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    return true;
}

void CDrawBackEndGL::mfBeginView() {
    const SViewport& scissor = gCamera.mScissor;
    gGL.glScissor(scissor.x, scissor.y, scissor.width, scissor.height);
    gRendererGL->mfState(GS_DEPTH_WRITE);

    if (!gCamera.mClipped) return gGL.glDisable(GL_CLIP_PLANE0);
    // OpenGL takes the plane into eye space with the matrix of the moment, and keeps it there.
    const Vec3& normal = gCamera.mClipNormal;
    // Points where normal . p is at least mClipDist are kept. For the normal (0, 0, 1) and
    // distance 10, z = 12 gives 2 and stays, while z = 7 gives -3 and is cut away.
    const GLdouble plane[] = {normal.x, normal.y, normal.z, -gCamera.mClipDist};
    mfLoadTransform(gCamera.mWorld);
    gGL.glClipPlane(GL_CLIP_PLANE0, plane);
    gGL.glEnable(GL_CLIP_PLANE0);
}

// Start and end count only for GL_LINEAR and the density only for the exponential modes, so all
// three are set whatever the mode.
static void sSetFog(const CRender3D& renderer) {
    if (gl_NoHWfog.mInt || renderer.mFogMode == EFM_None) return gGL.glDisable(GL_FOG);

    const SDistanceFog fog = DistanceFog(renderer);
    const GLint mode = renderer.mFogMode == EFM_Linear ? GL_LINEAR
                       : renderer.mFogMode == EFM_Exp  ? GL_EXP
                                                       : GL_EXP2;
    const GLfloat color[] = {renderer.mFogColor.x, renderer.mFogColor.y, renderer.mFogColor.z, 1};
    gGL.glEnable(GL_FOG);
    gGL.glFogi(GL_FOG_MODE, mode);
    gGL.glHint(GL_FOG_HINT, GL_NICEST);
    gGL.glFogf(GL_FOG_START, fog.mStart);
    gGL.glFogf(GL_FOG_END, fog.mEnd);
    gGL.glFogf(GL_FOG_DENSITY, fog.mDensity);
    gGL.glFogfv(GL_FOG_COLOR, color);
}

void CDrawBackEndGL::mfClearView(SViewClear clear) {
    if (gl_Finish.mInt) gGL.glFinish();
    sSetFog(*gRenderer);

    if (clear.mColor) gGL.glClearColor(gSkyColor.r, gSkyColor.g, gSkyColor.b, gSkyColor.a);
    gGL.glClear(GL_DEPTH_BUFFER_BIT | (clear.mColor ? GL_COLOR_BUFFER_BIT : 0) |
                (clear.mStencil ? GL_STENCIL_BUFFER_BIT : 0));
    gGL.glColor4f(1, 1, 1, 1);
}

static int sMilliseconds(uint64_t ticks) {
    // Rounds towards zero: 0.0169 seconds give 16.
    return TruncToInt(double(ticks) * gSecondsPerTick * 1000);
}

void CDrawBackEndGL::mfDrawSky() {
    const uint64_t start = gRenderer->mRenderLog ? ReadTicks() : 0;
    GL_RenderSky();
    if (!gRenderer->mRenderLog) return;
    // mfEndWalk measures the effectors from this moment, so the sky has to be drawn before the
    // walk ends whenever there is a log.
    mSkyEndTicks = ReadTicks();
    gRenderer->mfLog(" Time 'RenderSky': %d ms\n", sMilliseconds(mSkyEndTicks - start));
}

void CDrawBackEndGL::mfEndWalk(uint64_t) {
    if (gRenderer->mRenderLog)
        gRenderer->mfLog("  Time 'RenderEffectors': %d ms\n", sMilliseconds(ReadTicks() - mSkyEndTicks));
    // The overlay needs the stencil marks of all the casters, so it waits for the end of the walk.
    GL_DrawShadowOverlay();
    mfSetCull(ECULL_None);
}

void CDrawBackEndGL::mfDrawSunFlares() {
    DrawSunFlares(gCurFlare);
}

void CDrawBackEndGL::mfEndViews() {
    gRendererGL->mfSet2DState();
}

// Adds up the stencil values of the whole screen and returns the total, not an average: three
// pixels with 1, 1 and 3 give 5. A failed allocation gives 0 as well.
float CDrawBackEndGL::mfCountOverdraw() {
    const size_t pixels = size_t(gRenderer->mWidth) * gRenderer->mHeight;
    const TMemPtr<uint8_t[]> counts(MemAllocArray<uint8_t>(pixels, "Renderer"));
    if (!counts) return 0;

    gGL.glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // The buffer has one byte per pixel and no gaps between rows. With an alignment of 4, a width
    // of 1366 would take 1368 bytes a row and run past the end.
    gGL.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gGL.glReadPixels(0, 0, gRenderer->mWidth, gRenderer->mHeight, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE,
                     counts.get());
    gGL.glPopClientAttrib();
    // The start value also sets the type of the sum, which in 8 bits would wrap around.
    return float(std::accumulate(counts.get(), counts.get() + pixels, uint64_t(0)));
}

void CDrawBackEndGL::mfLoadTransform(const STransform& transform) {
    gGL.glLoadMatrixf(transform.mModelView);
}

void CDrawBackEndGL::mfSetDepthRange(SDepthRange range) {
    gGL.glDepthRange(range.mNear, range.mFar);
}

/*
 * Takes one host view from request to finished picture. RenderFrame copies the request into
 * gFrameView, resets the globals of the frame, passes a camera made from the copy to RenderView,
 * and lays the flares, tint and border over the result. RenderView makes its camera the shared
 * gCamera before anything is culled or drawn, while the angles of view still come from gFrameView.
 */
#include "pipeline/Views.h"

#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "effectors/World.h"
#include "engine_link/Guard.h"
#include "engine_link/Services.h"
#include "foundation/Text.h"
#include "foundation/VectorMath.h"
#include "frontend/LogTimer.h"
#include "frontend/RenderList.h"
#include "frontend/Scene.h"
#include "pipeline/ListWalk.h"
#include "pipeline/ViewOverlays.h"
#include "pipeline/ViewSetup.h"

/// Lights the models of a view that has no sky object to place the sun.
constexpr Vec3 kDefaultLightDir = {0.44183499f, 0.56807f, 0.69431299f};

/// The guard of a step that the host knows as a member of the back end's class.
[[noreturn]] static void sReportAndRethrow(const char* step) {
    ReportAndRethrow(FormatString("%s::%s", gBackEnd->mTraits.mClassName, step));
}

static void sStartRenderFrame() try {
    gRenderer->mfResetFrameStats();
    gLightDir = kDefaultLightDir;
    gCurModel = gWorld;
    gCurObject = ViewObject(0);
    gCurWorldObject = nullptr;
    gCurObjectNum = -1;
    // Other code compares its stamps with gFrameCount, as FrameHasShadows does, so views share one
    // count where this trait is off, until something else moves it on.
    if (gBackEnd->mTraits.mViewCountsAsFrame) gFrameCount++;
} catch (...) {
    sReportAndRethrow("mfStartRenderFrame");
}

static void sEndRenderFrame() try {
    // The host's objects are only lent for the view.
    gCurObject = nullptr;
    // Counted before the border is drawn, which keeps the border's own pixels out of the sum.
    if (r_MeasureOverdraw.mInt) gRenderer->mNumOverdrawPixels += gBackEnd->mfCountOverdraw();
    gRenderer->mfDrawBorder();
} catch (...) {
    sReportAndRethrow("mfEndRenderFrame");
}

// Clamps instead of wrapping: -5 gives 0, and 40000 gives 32767 rather than a negative size.
static int16_t sExtent(int pixels) {
    return int16_t(std::clamp<int>(pixels, 0, INT16_MAX));
}

static SCamera sHostCamera(const SViewParams& view) {
    SCamera camera = {};
    camera.mOrigin = view.mOrigin;
    camera.mVisOrigin = view.mOrigin;

    Vec3 right;
    AnglesToAxes(view.mAngles, &camera.mForward, &right, &camera.mUp);
    camera.mLeft = -right;

    const SRect& rect = view.mRect;
    // The host's rectangle counts from the top, the viewport from the bottom: in a window 1080
    // high, y 100 and height 200 give 780.
    const int64_t bottom = int64_t(gRenderer->mHeight) - rect.y - rect.height;
    camera.mViewport = {int16_t(rect.x), int16_t(bottom), sExtent(rect.width), sExtent(rect.height)};
    camera.mScissor = camera.mViewport;
    return camera;
}

void RenderFrame(SViewParams* view) {
    if (!gBackEnd || !view || !r_DrawWorld.mInt) return;
    gRenderer->mfLog("\n--Start Render frame %i\n", gFrameCount);
    const CLogTimer timer;

    gFrameView = *view;
    sStartRenderFrame();
    RenderView(sHostCamera(gFrameView));
    gBackEnd->mfDrawSunFlares();
    DrawScreenTint();
    gBackEnd->mfEndViews();
    sEndRenderFrame();
    gRenderer->mfResetRenderList();

    // Drawing worked on the copy, so these two are handed back by name. VF_FLASH_FIRED, which
    // sFire sets in the copy, reaches the host this way.
    view->mVisFrame = gVisFrame;
    view->mFlags = gFrameView.mFlags;
    gRenderer->mfLog("TotalTime 'RenderWorld': %d ms\n", timer.mfElapsedMs());
    gRenderer->mfLog("--End Render frame\n");
}

void RenderView(const SCamera& camera) try {
    if (!gWorld && !(gFrameView.mFlags & VF_NO_WORLD)) gLog->mfError("%s", gBackEnd->mTraits.mNoWorldError);

    gCamera = camera;
    BuildProjection(gFrameView.mFovX, gFrameView.mFovY, r_ZNear.mFloat, r_ZFar.mFloat, gCamera.mProjection);
    CRender3D::mfSetIdentityMatrix();
    CRender3D::mfSetFrustum();
    // While clipped cameras are drawn, gMainCamera stays at the last one without clipping.
    if (!gCamera.mClipped) gMainCamera = gCamera;
    gViewCount++;
    if (!gBackEnd->mfLoadProjection()) return;

    // The list may already hold items, so only what this call adds is drawn: with 120 there and 30
    // added, the range passed is 120 to 150.
    const int first = gNumRenderItems;
    gRenderer->mfOccludeScene();
    DrawRenderList(first, gNumRenderItems);

    if (r_SmoothDlights.mInt) DrawLightBlobs();
} catch (...) {
    sReportAndRethrow("mfRenderView");
}

/*
 * Prepares the device for a view and moves between world and object space. `SetupView` stores the
 * view's depth range in `gViewDepth`, begins the view, clears if this has not been done yet, and
 * loads the world transform. `NearDepthRange` reads `gViewDepth`, so it is only right after that
 * call. `gTransform` mirrors what is loaded on the device, and `MakeObjectCurrent` updates both.
 */
#include "pipeline/ViewSetup.h"

#include <algorithm>
#include <cmath>

#include "effectors/EffectorStore.h"
#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "engine_link/Services.h"
#include "foundation/ScalarMath.h"
#include "frontend/ModelLink.h"
#include "lumra/RenderObject.h"

constexpr SDepthRange kWholeDepth = {0, 1};
constexpr SDepthRange kFrontHalf = {0, 0.5f};
constexpr float kNearShare = 0.3f;

/// A fog density of 1 stands for this distance.
constexpr float kFogDistance = 10000;

SDepthRange DepthSlice(int portalView, int numPortals) {
    // Tested first, because the slice thickness below divides by this count.
    if (numPortals == 0) return kWholeDepth;
    if (portalView == 0) return kFrontHalf;
    const float thickness = (kWholeDepth.mFar - kFrontHalf.mFar) / numPortals;
    // With two portals each slice is 0.25 thick: view 2 gets 0.75 to 1 and view 1, drawn later,
    // gets 0.5 to 0.75, in front of it.
    const float start = kFrontHalf.mFar + (portalView - 1) * thickness;
    return {start, start + thickness};
}

// In a clipped view with the slice 0.5 to 0.75, the result is 0.5 to 0.575.
SDepthRange NearDepthRange() {
    if (!gCamera.mClipped) return {0, kNearShare};
    // Inside its slice, or it would show through the walls around the portal.
    return {gViewDepth.mNear, std::lerp(gViewDepth.mNear, gViewDepth.mFar, kNearShare)};
}

static SViewClear sChooseClear() {
    if (gFrameView.mFlags & VF_NO_WORLD) return {};
    return {.mColor = r_SkyFlat.mInt || !gSkyEffector, .mStencil = r_MeasureOverdraw.mInt || r_Shadows.mInt};
}

void SetupView(bool normalView) {
    if (!gBackEnd) return;
    gViewDepth = normalView ? DepthSlice(gRenderer->mNumPortalViews, gRenderer->mNumPortals) : kFrontHalf;
    gBackEnd->mfSetDepthRange(gViewDepth);
    gBackEnd->mfBeginView();
    // Later views find the flag set and skip the clear, which would wipe out what earlier ones
    // have drawn.
    if (!gRenderer->mFrameFlag) {
        gRenderer->mFrameFlag = 1;
        gBackEnd->mfClearView(sChooseClear());
    }
    gTransform = gCamera.mWorld;
    gBackEnd->mfLoadTransform(gTransform);
}

SDistanceFog DistanceFog(const CRender3D& renderer) {
    const float density = std::max(renderer.mFogDensity, 0.0f);
    // A density of 0.2 ends linear fog at 2000. The other modes divide instead, so 2 becomes
    // 0.0002. Negative densities count as 0.
    return {1, density * kFogDistance, renderer.mFogMode == EFM_Linear ? density : density / kFogDistance};
}

void BuildProjection(float fovX, float fovY, float zNear, float zFar, float out[16]) {
    // Dividing by 360 rather than 180 also halves the angle: 90 degrees gives a tangent of 1 and
    // so a focal length of 1.
    const auto focalLength = [](float fov) { return float(1 / std::tan(fov * kPiDouble / 360)); };
    std::fill_n(out, 16, 0.0f);
    out[0] = focalLength(fovX);
    out[5] = focalLength(fovY);
    // `zNear` and `zFar` must differ, as their difference is the divisor. The -1 in `out[11]`
    // makes w equal to -z, so that after the division the near plane lands at -1 and the far plane
    // at 1.
    out[10] = -(zFar + zNear) / (zFar - zNear);
    out[11] = -1;
    out[14] = -2 * zFar * zNear / (zFar - zNear);
}

CCObject* ViewObject(int index) {
    return index >= 0 && index < gFrameView.mNumObjects ? gFrameView.mObjects[index] : nullptr;
}

// With NULL, `gCurModel` keeps its earlier value, so it describes the current object only while
// `gCurObject` is set.
void MakeObjectCurrent(CCObject* object) {
    gCurObject = object;
    if (object) {
        gCurModel = ModelForIndex(object->mModel);
        CRender3D::mfSetModelMatrix(object->mOrigin, object->mAxes);
        CRender3D::mfTransformDLights();
    } else {
        gTransform = gCamera.mWorld;
        CRender3D::mfCopyDLights();
    }
    // Must come last, since the branches above settle what `gTransform` holds.
    gBackEnd->mfLoadTransform(gTransform);
}

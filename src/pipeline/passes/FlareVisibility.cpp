#include "pipeline/passes/FlareVisibility.h"

#include <algorithm>

#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "foundation/ScalarMath.h"
#include "frontend/elements/Flare.h"
#include "pipeline/ViewSetup.h"

/// A flare may lie this far inside its lamp.
constexpr float kDepthTolerance = 24;
/// A fade has made this much headway in its first frame.
constexpr float kFadeLeadSeconds = 0.001f;

bool LetsFlareThrough(const SFlareView& flare, double storedDepth, EClipDepth clipDepth) {
    // With portals in view, the sky lies beyond the view's own part of the depth range.
    const double inView =
        std::clamp((storedDepth - gViewDepth.mNear) / (gViewDepth.mFar - gViewDepth.mNear), 0.0, 1.0);
    const double projected = clipDepth == EClipDepth::MinusOneToOne ? 2 * inView - 1 : inView;
    const float* projection = gCamera.mProjection;
    const double eyeDepth = projection[14] / (projected * projection[11] - projection[10]);
    return eyeDepth - flare.mEyeDepth < kDepthTolerance;
}

float AdvanceFlareFade(SFlareView& flare, bool visible) {
    if (bool(flare.mVisible) != visible) {
        flare.mVisible = visible;
        flare.mChangeTime = gFrameView.mTime - kFadeLeadSeconds;
    }
    const float progress = (gFrameView.mTime - flare.mChangeTime) * r_CoronaFade.mFloat;
    return ClampF(visible ? progress : 1 - progress, 0, 1);
}

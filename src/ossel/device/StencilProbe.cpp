/*
 * Turns shadows off when a timed frame proves slow. Switching on `r_Shadows` can raise
 * PROBE_REQUESTED, the shadow pass answers with PROBE_RUNNING and a start time, and the update at
 * the next frame reads the elapsed time. The verdict outlasts later changes of the variable, until
 * ResetStencilProbe.
 */
#include "ossel/device/StencilProbe.h"

#include "effectors/RenderVariables.h"
#include "engine_link/Services.h"
#include "foundation/Platform.h"
#include "lumra/Render3D.h"
#include "pipeline/FrameBracket.h"

constexpr double kSlowFrameSeconds = 0.4f;

static void sFollowVariable() {
    gStencilProbeFrames = 0;
    if (!r_Shadows.mInt) {
        gStencilProbe &= ~(PROBE_REQUESTED | PROBE_RUNNING);
    } else if (gRenderer->mStencilBits < kMinStencilBits || (gStencilProbe & PROBE_FOUND_SLOW)) {
        RefuseShadows();
    } else if (!(gStencilProbe & PROBE_WARMED_UP)) {
        gStencilProbe = PROBE_REQUESTED;
    }
}

static void sJudgeTimedFrame() {
    gStencilProbe = (gStencilProbe & ~PROBE_RUNNING) | PROBE_WARMED_UP;
    // The first timed frame finds 0 and returns with PROBE_REQUESTED still set, so that another
    // gets timed; the second finds 1 and is judged.
    if (gStencilProbeFrames++ < 1) return;

    gStencilProbe &= ~PROBE_REQUESTED;
    if (ReadTicks() * gSecondsPerTick - gStencilProbeStart <= kSlowFrameSeconds) {
        gStencilProbe |= PROBE_FOUND_FAST;
    } else {
        gStencilProbe |= PROBE_FOUND_SLOW;
        RefuseShadows("Stencil buffer isn't hardware");
    }
}

void UpdateStencilProbe() {
    if (r_Shadows.mfTakeModified()) {
        sFollowVariable();
    } else if (gStencilProbe & PROBE_RUNNING) {
        sJudgeTimedFrame();
    }
}

void ResetStencilProbe() {
    gStencilProbe = 0;
    gStencilProbeFrames = 0;
}

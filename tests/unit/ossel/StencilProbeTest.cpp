/*
 * Feeds the stencil probe frames of chosen length and checks when it switches r_Shadows off. The
 * fixture resets the probe, whose state is global, before it turns shadows on; each mfFrameOf then
 * completes one frame.
 */
#include "ossel/device/StencilProbe.h"

#include "effectors/RenderVariables.h"
#include "engine_link/Services.h"
#include "foundation/Platform.h"
#include "ossel/Render3DOpenGL.h"
#include "tests/support/HostedTest.h"

namespace {

class StencilProbe : public CHostedTest {
protected:
    StencilProbe() {
        gRenderer = &mRenderer;
        gSecondsPerTick = host::kStoppedClock;
        mRenderer.mStencilBits = 8;
        ResetStencilProbe();
        mfSwitchShadows("1");
    }

    void mfSwitchShadows(const char* value) {
        mVariables.mfSet("r_Shadows", value);
        UpdateStencilProbe();
    }

    /// Stands in for the shadow pass of one frame, then starts the next.
    void mfFrameOf(double seconds) {
        if (gStencilProbe & PROBE_REQUESTED) {
            gStencilProbe |= PROBE_RUNNING;
            // The start is set back by the wanted time, so UpdateStencilProbe measures about that
            // much without any waiting.
            gStencilProbeStart = ReadTicks() * gSecondsPerTick - seconds;
        }
        UpdateStencilProbe();
    }

    CRender3DOpenGL mRenderer{0, 0};
};

TEST_F(StencilProbe, OnlyTheSecondFrameIsJudged) {
    // A slow first or third frame does no harm; 0.39 passes in the second, while 0.41 in the next
    // test does not.
    for (const double seconds : {5.0, 0.39, 5.0}) mfFrameOf(seconds);
    mfSwitchShadows("0");
    mfSwitchShadows("1");
    mfFrameOf(5);
    EXPECT_EQ(r_Shadows.mInt, 1);
    EXPECT_EQ(mLog.mfProblems(), "");
}

TEST_F(StencilProbe, ASlowDriverKeepsShadowsOffUntilItIsClosed) {
    for (const double seconds : {0.0, 0.41}) mfFrameOf(seconds);
    EXPECT_EQ(r_Shadows.mInt, 0);
    EXPECT_TRUE(mLog.mfContains("Stencil shadows is disabled (Stencil buffer isn't hardware)\n"));
    mfSwitchShadows("1");
    EXPECT_EQ(r_Shadows.mInt, 0);

    ResetStencilProbe();
    mfSwitchShadows("1");
    EXPECT_EQ(r_Shadows.mInt, 1);
}

}  // namespace

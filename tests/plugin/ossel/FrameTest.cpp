// The bracket of a frame, the state cache and the log, seen from the driver's side.

#include "tests/plugin/ossel/FakeGLTest.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

// Follows what a frame sends to the driver and what it writes to the log. Tests set variables or
// make the fake driver misbehave, run a frame, and compare the recorded calls, the errors or the
// text of OpenGL.log. The helpers clear the recorded calls first, so an expectation covers the
// latest frame or state word alone. The state cache, the settings and the log carry over from one
// frame to the next, so the order of the steps in a test matters.
class OsselFrames : public CFakeGLTest {
protected:
    void mfEmptyFrame(float stereoEye = 0) {
        mGL.mCalls.clear();
        mfRenderer().mfLock(0, stereoEye, 0, 0);
        mfRenderer().mfUnLock();
    }

    /// The calls that a render-state word causes.
    std::vector<std::string> mfCallsForState(uint32_t state) {
        const SColorF white = {1, 1, 1, 1};
        mGL.mCalls.clear();
        // No points are drawn, yet the state is applied. The colour sent after it marks where the
        // calls for the state end.
        mfRenderer().mfDrawPoints(nullptr, 0, &white, state);
        std::vector<std::string> names = mGL.mfNames();
        names.erase(std::ranges::find(names, "glColor4fv"), names.end());
        return names;
    }

    static std::string mfLogFile() {
        const std::vector<uint8_t> bytes = host::LoadFile("OpenGL.log");
        std::string text(bytes.begin(), bytes.end());
        // Expected lines can then use a bare newline, and offsets count the stripped text.
        std::erase(text, '\r');
        return text;
    }
};

TEST_F(OsselFrames, OnlyTheStateThatChangesIsSent) {
    mfOpen().mfLock(0, 0, 0, 0);
    EXPECT_THAT(mfCallsForState(0x10065), IsEmpty());
    EXPECT_THAT(mfCallsForState(0x22), ElementsAre("glEnable", "glBlendFunc"));
    // From here each word adds a few bits to the last: 0x100 is answered by glDepthMask alone,
    // 0x101000 by the depth function and the polygon mode, 0x10000000 by the alpha test.
    EXPECT_THAT(mfCallsForState(0x122), ElementsAre("glDepthMask"));
    EXPECT_THAT(mfCallsForState(0x101122), ElementsAre("glDepthFunc", "glPolygonMode"));
    EXPECT_THAT(mfCallsForState(0x10101122), ElementsAre("glEnable", "glAlphaFunc"));
    EXPECT_THAT(mfCallsForState(0x30101122), IsEmpty()) << "two alpha tests at once mean nothing";

    // The lowest hex digit selects the source factor and the next one the destination: 0 names no
    // source, and 0x90 is the 144 of the second message. A refused word must leave the cache as it
    // was, which the return to 0x10101122 shows.
    EXPECT_THAT(mfCallsForState(0x10101120), IsEmpty());
    EXPECT_THAT(mfCallsForState(0x10101192), IsEmpty());
    EXPECT_THAT(mfTakeErrors(), ElementsAre("CRender3DOpenGL::mfState: invalid src blend state bits '0'",
                                            "CRender3DOpenGL::mfState: invalid dst blend state bits '144'"));
    EXPECT_THAT(mfCallsForState(0x10101122), IsEmpty());

    STexPic* white = mfRenderer().mfLoadTexture("T00/white", 0, 0);
    SRect rect = {0, 0, 1, 1};
    const SColorF color = {};
    mfRenderer().mfDrawPartialPicForTex(white, &rect, &rect, &color, 0x101111FF);
    EXPECT_THAT(mfCallsForState(0x10101122), IsEmpty()) << "0xFF kept the blending";
}

TEST_F(OsselFrames, SettingsAreAppliedOnceAndAgainAfterARestart) {
    mVariables.mfSet("gl_SwapInterval", "2");
    mfOpen();
    for (int open = 0; open < 2; ++open) {
        mfEmptyFrame();
        EXPECT_THAT(mGL.mfArguments("wglSwapIntervalEXT"), ElementsAre(ElementsAre(2)));
        // The first frame after an open has applied the settings; the next must neither send them
        // again nor ask for memory.
        const size_t requests = mMemory.mfRequests();
        mfEmptyFrame();
        EXPECT_EQ(mMemory.mfRequests(), requests);
        for (const char* call :
             {"wglSwapIntervalEXT", "glBindTexture", "wglSetDeviceGammaRamp3DFX", "glClear"}) {
            EXPECT_EQ(mGL.mfCount(call), 0) << call;
        }
        mfRestart();
    }
}

TEST_F(OsselFrames, TheDrawBufferFollowsTheEyeAndTheSetting) {
    mGL.mPixelFormat.dwFlags |= PFD_STEREO;
    mVariables.mfSet("gl_Stereo", "1");
    EXPECT_TRUE(mfOpen().mFeatures & RFT_STEREO);
    const struct {
        float eye;
        const char* setting;
        GLenum buffer;
        int swaps;
    } kCases[] = {{-1, "GL_BACK", GL_BACK_LEFT, 1},
                  {1, "GL_BACK", GL_BACK_RIGHT, 1},
                  {0, "other", GL_BACK, 1},
                  {0, "gl_front", GL_FRONT, 0}};
    // An unknown name falls back to GL_BACK, and names match in either case. Drawing to the front
    // buffer leaves nothing to swap.
    for (const auto& row : kCases) {
        mVariables.mfSet("gl_DrawBuffer", row.setting);
        mfEmptyFrame(row.eye);
        EXPECT_THAT(mGL.mfArguments("glDrawBuffer"), ElementsAre(ElementsAre(row.buffer)));
        EXPECT_EQ(mGL.mfCount("wglSwapBuffers"), row.swaps);
        EXPECT_EQ(mGL.mfCount("wglSwapIntervalEXT"), 0);
    }
}

TEST_F(OsselFrames, TheEndOfAFrameReportsWhatWentWrong) {
    mfOpen();
    mGL.mError = GL_STACK_UNDERFLOW;
    mfEmptyFrame();
    // A code without a name is reported in hexadecimal, ahead of the failed swap of the same
    // frame.
    mGL.mError = 0x506;
    mGL.mFailing = {"wglSwapBuffers"};
    mfEmptyFrame();
    EXPECT_THAT(mfTakeErrors(),
                ElementsAre("Lumra OpenGL Error: stack underflow\n", "Lumra OpenGL Error: 0x506\n",
                            "CRender3DOpenGL::mfSwapBuffers - SwapBuffers failed"));
    mGL.mFailing.clear();
    mVariables.mfSet("gl_Ignore_Errors", "1");
    mfEmptyFrame();
    EXPECT_EQ(mGL.mfCount("glGetError"), 0);
}

TEST_F(OsselFrames, ShadowsAndOverdrawNeedTheStencilBufferToThemselves) {
    mfOpen();
    mVariables.mfSet("r_Shadows", "0");
    mVariables.mfSet("r_MeasureOverdraw", "1");
    mfEmptyFrame();
    // Depth failures are counted along with passes, so hidden surfaces add to the overdraw too.
    EXPECT_THAT(mGL.mfArguments("glStencilOp"), ElementsAre(ElementsAre(GL_KEEP, GL_INCR, GL_INCR)));

    mVariables.mfSet("r_Shadows", "1");
    mfEmptyFrame();
    EXPECT_EQ(mVariables.mfGet("r_MeasureOverdraw"), "0");
    EXPECT_THAT(mGL.mfArguments("glDisable"), testing::Contains(ElementsAre(GL_STENCIL_TEST)));

    mGL.mPixelFormat.cStencilBits = 2;
    mVariables.mfSet("r_MeasureOverdraw", "1");
    mfRestart();
    // Two frames are drawn, but the exact list of warnings below holds each message once.
    mfEmptyFrame();
    mfEmptyFrame();
    EXPECT_EQ(mVariables.mfGet("r_Shadows"), "0");
    EXPECT_THAT(mLog.mfWarnings(),
                ElementsAre("Stencil shadows and overdraw measurement are mutually exclusive\n",
                            "not enough stencil bits to measure overdraw: 2\n",
                            "Stencil shadows is disabled (No Stencil buffer)\n"));
}

TEST_F(OsselFrames, TheCallLogNamesEveryCallAndChangesNone) {
    mGL.mMissing = {"glLockArraysEXT"};
    mfOpen();
    const auto draw = [&] {
        mGL.mCalls.clear();
        mfFrame([&] {
            mfRenderer().mfDrawPicForName("T00/white", 0, 0, 8, 8, 0x22);
            mfRenderer().mfWriteText("a", 0, 0, 1);
        });
        return mGL.mfNames();
    };
    // Two frames get first-use work done, so that the third shows a steady frame. After the log is
    // switched on, one frame is likewise left out of the comparison.
    draw();
    draw();
    const std::vector<std::string> unlogged = draw();
    mVariables.mfSet("gl_Log", "2");
    draw();
    EXPECT_EQ(draw(), unlogged);

    mGL.mError = GL_INVALID_ENUM;
    // Measuring overdraw brings glStencilFunc into the log, and it needs the shadows off.
    mVariables.mfSet("r_Shadows", "0");
    mVariables.mfSet("r_MeasureOverdraw", "1");
    draw();
    EXPECT_THAT(mfTakeErrors(), testing::SizeIs(1));
    // The leading newline pins each call to the start of its line. The bound texture 0x101 is 257,
    // the id after the first.
    for (const char* line :
         {"\nglBlendFunc (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)\n", "\nglDisable (GL_CLIP_PLANE0)\n",
          "\nglViewport (0, 0, 320, 240)\n", "\nglBindTexture (0xde1, 0x101)\n", "\nglDepthMask (1)\n",
          "\nglTexCoord2f (1.000000, 0.000000)\n", "\nglStencilFunc (GL_ALWAYS, 0, 0xffffffff)\n",
          "\nglColorPointer (4, GL_UNSIGNED_BYTE, 0, MEM)\n", "\nglOrtho\n", "* BeginFrame *"}) {
        EXPECT_THAT(mfLogFile(), HasSubstr(line));
    }
}

TEST_F(OsselFrames, TheLogOutlivesARestartAndStopsOnlyAtZero) {
    const auto linesOfAFrame = [&](const char* setting) {
        mVariables.mfSet("gl_Log", setting);
        // The first frame puts the setting into effect; only what the second one appends is
        // returned.
        mfEmptyFrame();
        const size_t before = mfLogFile().size();
        mfEmptyFrame();
        return mfLogFile().substr(before);
    };
    mfOpen();
    EXPECT_THAT(linesOfAFrame("1"), testing::AllOf(HasSubstr("EndFrame"), Not(HasSubstr("glDrawBuffer"))));
    EXPECT_THAT(linesOfAFrame("2"), HasSubstr("glDrawBuffer\n"));
    mfRestart();
    EXPECT_THAT(mfLogFile(),
                HasSubstr("\n\n==========================================\nOpenGL Log file close: "));
    EXPECT_THAT(linesOfAFrame("2"), HasSubstr("glDrawBuffer\n"));
    // Going from 2 down to 1 keeps the call names in the log; after a 0, the same setting gives
    // none.
    EXPECT_THAT(linesOfAFrame("1"), HasSubstr("glDrawBuffer\n"));
    EXPECT_THAT(linesOfAFrame("0"), IsEmpty());
    EXPECT_THAT(linesOfAFrame("1"), Not(HasSubstr("glDrawBuffer")));
}

TEST_F(OsselFrames, ALogBeyond64KiBStartsAfresh) {
    mfOpen();
    // 64 * 1024 = 65536 bytes is the largest log still appended to; with one byte more, the old
    // text is gone.
    for (const size_t size : {65536, 65537}) {
        host::SaveFile("OpenGL.log", std::string(size, 'x'));
        mVariables.mfSet("gl_Log", "1");
        mfEmptyFrame();
        // A frame at 0 ends the logging before the file is read here and overwritten in the next
        // round.
        mVariables.mfSet("gl_Log", "0");
        mfEmptyFrame();
        EXPECT_EQ(std::ranges::count(mfLogFile(), 'x'), size == 65536 ? 65536 : 0);
        EXPECT_THAT(mfLogFile(), HasSubstr("=\nOpenGL Log file open: "));
    }
}

}  // namespace

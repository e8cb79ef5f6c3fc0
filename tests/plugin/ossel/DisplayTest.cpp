// Display modes and gamma, on a make-believe monitor behind the Windows calls.

#include <cstring>

#include "tests/plugin/ossel/FakeGLTest.h"

using testing::ElementsAre;

namespace {

struct SMode {
    DWORD width, height, bits;

    bool operator==(const SMode&) const = default;
};

struct SMonitor {
    std::vector<SMode> modes = {{640, 480, 32}, {1024, 768, 8}, {1024, 768, 16}};
    std::optional<SMode> changedTo;
    LONG refusal = DISP_CHANGE_BADMODE;
    int desktopBits = 32;
    int boxAnswer = IDOK;
    int boxesShown = 0;
    uint16_t ramp[3][256] = {};
} gMonitor;

LONG WINAPI sChangeMode(DEVMODEA* request, DWORD) {
    gMonitor.changedTo.reset();
    if (!request) return DISP_CHANGE_SUCCESSFUL;
    const SMode mode = {request->dmPelsWidth, request->dmPelsHeight, request->dmBitsPerPel};
    if (!std::ranges::count(gMonitor.modes, mode)) return gMonitor.refusal;
    gMonitor.changedTo = mode;
    return DISP_CHANGE_SUCCESSFUL;
}

BOOL WINAPI sEnumModes(const char*, DWORD index, DEVMODEA* mode) {
    if (index >= gMonitor.modes.size()) return FALSE;
    mode->dmPelsWidth = gMonitor.modes[index].width;
    mode->dmPelsHeight = gMonitor.modes[index].height;
    mode->dmBitsPerPel = gMonitor.modes[index].bits;
    return TRUE;
}

int WINAPI sGetDeviceCaps(HDC dc, int what) {
    return what == BITSPIXEL ? gMonitor.desktopBits : GetDeviceCaps(dc, what);
}

int WINAPI sMessageBox(HWND, const char*, const char*, UINT) {
    ++gMonitor.boxesShown;
    return gMonitor.boxAnswer;
}

BOOL WINAPI sGetRamp(HDC, void* ramp) {
    std::memcpy(ramp, gMonitor.ramp, sizeof gMonitor.ramp);
    return TRUE;
}

BOOL WINAPI sSetRamp(HDC, void* ramp) {
    std::memcpy(gMonitor.ramp, ramp, sizeof gMonitor.ramp);
    return TRUE;
}

class OsselDisplay : public CFakeGLTest {
protected:
    OsselDisplay() {
        gMonitor = {};
        std::memcpy(gMonitor.ramp, mGL.mGammaRamp, sizeof gMonitor.ramp);
        mfHook("ChangeDisplaySettingsA", sChangeMode);
        mfHook("EnumDisplaySettingsA", sEnumModes);
        mfHook("GetDeviceCaps", sGetDeviceCaps);
        mfHook("MessageBoxA", sMessageBox);
        mfHook("GetDeviceGammaRamp", sGetRamp);
        mfHook("SetDeviceGammaRamp", sSetRamp);
    }

    void mfAskForFullScreen(int width, int height) {
        mVariables.mfSet("vid_fullscreen", "1");
        mVariables.mfSet("vid_width", std::to_string(width));
        mVariables.mfSet("vid_height", std::to_string(height));
    }

    HWND mfWindow() const { return static_cast<HWND>(mEngine.mShared.mWindow); }

    /// "640x480 1": size and full-screen flag, if the host's variables and the window agree on them.
    std::string mfMode() const {
        RECT client;
        GetClientRect(mfWindow(), &client);
        EXPECT_EQ(std::to_string(client.right), mVariables.mfGet("vid_width"));
        EXPECT_EQ(std::to_string(client.bottom), mVariables.mfGet("vid_height"));
        EXPECT_EQ(gMonitor.changedTo ? "1" : "0", mVariables.mfGet("vid_fullscreen"));
        return mVariables.mfGet("vid_width") + "x" + mVariables.mfGet("vid_height") + " " +
               mVariables.mfGet("vid_fullscreen");
    }

    std::string mfTitle() const {
        char title[256] = "";
        GetWindowTextA(mfWindow(), title, sizeof title);
        return title;
    }
};

TEST_F(OsselDisplay, AWindowHasTheAskedClientSizeAndIgnoresTheFocus) {
    EXPECT_EQ(mfConstruct().mfActivate(1), 0);
    ASSERT_TRUE(mfRenderer().mfOpen(std::string(100, 't').c_str()));
    EXPECT_EQ(mfMode(), "320x240 0");
    EXPECT_EQ(mfTitle(), std::string(79, 't'));
    EXPECT_TRUE(mfRenderer().mfActivate(0) && mfRenderer().mfActivate(1));
    EXPECT_EQ(mGL.mfCount("wglCreateContext"), 1);
}

TEST_F(OsselDisplay, FullScreenIsGivenBackWithTheFocusAndAtTheClose) {
    mfAskForFullScreen(640, 480);
    CRender3D& renderer = mfOpen();
    EXPECT_EQ(mfMode(), "640x480 1");

    EXPECT_EQ(renderer.mfActivate(0), 1);
    EXPECT_FALSE(gMonitor.changedTo);
    EXPECT_EQ(renderer.mfActivate(1), 1);
    EXPECT_EQ(mfMode(), "640x480 1");
    EXPECT_EQ(mfTitle(), "Talvenor");

    renderer.mfClose(0);
    EXPECT_FALSE(gMonitor.changedTo);
}

TEST_F(OsselDisplay, ActivationReportsAReopeningThatFails) {
    mfUseFake("FakeGL", "Opengl32.dll");
    mfAskForFullScreen(640, 480);
    mfOpen().mfActivate(0);
    mGL.mFailing = {"wglCreateContext"};
    EXPECT_EQ(mfRenderer().mfActivate(1), 0);
    EXPECT_FALSE(gMonitor.changedTo);
}

TEST_F(OsselDisplay, ARefusedModeGivesWayToALargerOneOrToAWindow) {
    mfAskForFullScreen(800, 600);
    mGL.mPixelFormat.cColorBits = 16;
    mfOpen();
    EXPECT_EQ(mfMode(), "1024x768 1");
    EXPECT_EQ(gMonitor.changedTo->bits, 16u);
    EXPECT_TRUE(mLog.mfContains("Bad mode\n"));

    gMonitor.modes.clear();
    gMonitor.refusal = DISP_CHANGE_BADDUALVIEW;
    mfAskForFullScreen(400, 300);
    mfRestart();
    EXPECT_EQ(mfMode(), "400x300 0");
    EXPECT_TRUE(mLog.mfContains("Unknown error -6\n"));
    EXPECT_TRUE(mLog.mfContains("fullscreen unavailable in this mode"));
}

TEST_F(OsselDisplay, AModeThatTheDriverRefusesGivesWayToTheSafeWindow) {
    mGL.mHandlers["wglCreateContext"] = [](const SGLCall&) { return !gMonitor.changedTo; };
    mVariables.mfSet("vid_colordepth", "16");
    mfAskForFullScreen(1024, 768);
    mfOpen();
    EXPECT_EQ(mfMode(), "640x480 0");
    EXPECT_TRUE(mLog.mfContains("Assume AlphaBits = 0\n"));
    EXPECT_TRUE(mLog.mfContains("mfSetMode - invalid mode\n"));
}

TEST_F(OsselDisplay, AWindowThatCannotBeMadeIsReportedOnceAndUndone) {
    struct SRefusal {
        static HWND WINAPI mfCreate(DWORD extra, const char* kind, const char* title, DWORD style, int x,
                                    int y, int w, int h, HWND parent, HMENU menu, HINSTANCE instance,
                                    void* data) {
            if (style & WS_POPUP) return nullptr;
            return CreateWindowExA(extra, kind, title, style, x, y, w, h, parent, menu, instance, data);
        }
    };
    mfHook("CreateWindowExA", SRefusal::mfCreate);
    mVariables.mfSet("vid_alphadepth", "0");
    mfAskForFullScreen(640, 480);
    mfOpen();
    EXPECT_THAT(mfTakeErrors(), ElementsAre("Couldn't create window\n"));
    EXPECT_EQ(mfMode(), "640x480 0");
}

TEST_F(OsselDisplay, SomeCardsMayNotLeaveTheirWindow) {
    // The first of the known names that a card's own contains decides what it is.
    const struct {
        const char* card;
        bool leaves;
        const char* finish;
    } kCards[] = {{"GLINT R3", false, "0"},
                  {"3Dlabs PERMEDIA 2", false, "0"},
                  {"3Dfx Voodoo3 (GLINT compatible)", true, "0"},
                  {"3Dfx Voodoo Rush", true, "0"},
                  {"GLZICD over GDI", true, "0"},
                  {"Some GDI Accelerator", true, "1"},
                  {"PCX2 through GDI", true, "1"},
                  {"Fake", true, "0"}};
    for (const auto& row : kCards) {
        SCOPED_TRACE(row.card);
        mLog.mfClear();
        mGL.mRenderer = row.card;
        mVariables.mfSet("vid_fullscreen", "0");
        mVariables.mfSet("gl_Finish", "0");
        mfOpen();
        mfAskForFullScreen(640, 480);
        mfRestart();
        EXPECT_EQ(mLog.mfContains("CDS not allowed with this driver"), !row.leaves);
        EXPECT_EQ(mfMode(), row.leaves ? "640x480 1" : "640x480 0");
        EXPECT_EQ(mVariables.mfGet("gl_Finish"), row.finish);
        mfRenderer().mfClose(1);
    }
}

TEST_F(OsselDisplay, AnAwkwardDesktopDepthIsTheUsersDecision) {
    mVariables.mfSet("vid_alphadepth", "0");
    gMonitor.desktopBits = 24;
    gMonitor.boxAnswer = IDCANCEL;
    EXPECT_FALSE(mfTryOpen());
    EXPECT_EQ(gMonitor.boxesShown, 4)
        << "as asked and in the safe mode, for the fake and the system's driver";

    const struct {
        int desktopBits;
        const char* fullScreen;
        int boxes;
    } kCases[] = {{24, "0", 1}, {8, "0", 1}, {16, "0", 0}, {24, "1", 0}};
    for (const auto& row : kCases) {
        gMonitor.desktopBits = row.desktopBits;
        gMonitor.boxAnswer = IDOK;
        gMonitor.boxesShown = 0;
        mEngine.mfSetDriverName("Ossel.FakeGL");
        mVariables.mfSet("vid_fullscreen", row.fullScreen);
        mfOpen().mfClose(1);
        EXPECT_EQ(gMonitor.boxesShown, row.boxes) << row.desktopBits;
    }
}

TEST_F(OsselDisplay, CancellingThatQuestionLeadsToA3dfxDriverWhichDoesNotAsk) {
    mfUseFake("FakeGL", "3dfxOGL.dll");
    gMonitor.desktopBits = 24;
    gMonitor.boxAnswer = IDCANCEL;
    EXPECT_STREQ(mfOpen().mfGetDriverName(), "Ossel.3dfxOGL");
}

TEST_F(OsselDisplay, TheRampFollowsGammaAndOverbrightAndIsPutBack) {
    for (const bool through3dfx : {true, false}) {
        SCOPED_TRACE(through3dfx);
        const auto& ramp = through3dfx ? mGL.mGammaRamp : gMonitor.ramp;
        mVariables.mfSet("GL_3DFX_gamma_control", through3dfx ? "1" : "0");
        mVariables.mfSet("vid_gamma", "1");
        mVariables.mfSet("r_NoHWgamma", "0");
        mfAskForFullScreen(640, 480);
        CRender3D& renderer = mfOpen();
        EXPECT_EQ(ramp[1][64], 0x8080);
        EXPECT_EQ(ramp[2][200], 0xFFFF);
        EXPECT_EQ(renderer.mfGetIdentityTable()[200], 200);

        mVariables.mfSet("vid_gamma", "0.2");
        mfFrame([] {});
        EXPECT_EQ(mVariables.mfGet("vid_gamma"), "0.5");
        EXPECT_EQ(renderer.mfGetGammaTable()[128], 2 * 64);
        EXPECT_EQ(ramp[0][128], 0x8080);

        mVariables.mfSet("r_NoHWgamma", "1");
        renderer.mfClose(1);
        EXPECT_EQ(ramp[0][200], 200 << 8);
    }
}

TEST_F(OsselDisplay, AReadBackShowsWhatTheRampMakesOfTheScreen) {
    mGL.mForward = true;
    mVariables.mfSet("vid_gamma", "4");
    mfOpen();
    EXPECT_EQ(mVariables.mfGet("vid_gamma"), "3.0");
    const CPicture picture = mfDraw([&] { mfRenderer().mfClearBuffer(32 / 255.0f, 0, 1, 1, CLEAR_COLOR); });
    EXPECT_TRUE(picture.mfShows({{10, 10, {128, 0, 255}, "a window has no overbright range"}}));
}

TEST_F(OsselDisplay, ABrokenRampIsDumpedAndLeftAlone) {
    mVariables.mfSet("GL_3DFX_gamma_control", "0");
    std::ranges::fill(gMonitor.ramp[0], 0);
    EXPECT_FALSE(mfOpen().mFeatures & RFT_HW_GAMMA);
    EXPECT_THAT(mLog.mfWarnings(), ElementsAre("Device has broken gamma support, generated 'Gamma.dat'\n"));
    EXPECT_EQ(gMonitor.ramp[0][255], 0);
    const std::vector<uint8_t> dump = host::LoadFile("Gamma.dat");
    EXPECT_EQ(std::ranges::count(dump, '\n'), 256);
    EXPECT_THAT(std::string(dump.begin(), dump.end()), testing::EndsWith("0000 ff00 ff00\r\n"));
}

}  // namespace

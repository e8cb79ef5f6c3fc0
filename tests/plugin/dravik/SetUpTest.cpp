// Choosing adapter, mode, device type and depth buffer, and what happens when a step of that fails.

#include "tests/plugin/dravik/FakeDDrawTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class DravikSetUp : public CFakeDDrawTest {
protected:
    // Most tests here look only at calls, log and variables, so the fake need not produce pixels;
    // a test that reads a picture turns this on again.
    DravikSetUp() { mDD.mDraw = false; }

    /// Opens, from a closed renderer and with the log and the calls forgotten.
    bool mfReopen(bool fullScreen = false) {
        // The close comes before the clearing, so that its own calls and log lines are not counted
        // as part of the open that follows. Handlers stay, which lets a test install its failures
        // first.
        if (mPlugin->mRenderer) mfRenderer().mfClose(0);
        mLog.mfClear();
        mDD.mCalls.clear();
        mDD.mSurfacesAskedFor.clear();
        mVariables.mfSet("vid_fullscreen", fullScreen ? "1" : "0");
        return mfTryOpen();
    }

    /// For choices that are made before the device, which is by far the slowest step.
    void mfSetUpToTheDevice(bool fullScreen = false) {
        // Everything chosen up to this step can still be read from the calls, the log and the
        // variables after the open has failed. The failures are installed anew on each call, so it
        // can be used in a loop.
        mDD.mfFail("Direct3D.CreateDevice");
        // The retry in the other screen mode ends at once.
        mDD.mfFail("DirectDrawCreateEx", DDERR_GENERIC, 1);
        EXPECT_FALSE(mfReopen(fullScreen));
    }

    // In the order of the attempts, with those of the second screen mode included: an adapter that
    // fails in both appears twice.
    std::vector<int> mfAdaptersTried() const {
        std::vector<int> indices;
        for (const auto& arguments : mDD.mfArguments("DirectDrawCreateEx"))
            indices.push_back(int(arguments[0]));
        return indices;
    }

    // Asks Windows rather than comparing with null, so a handle left behind by a destroyed window
    // counts as no window.
    bool mfHasWindow() const { return IsWindow(static_cast<HWND>(mEngine.mShared.mWindow)); }
};

TEST_F(DravikSetUp, TheDriverNameChoosesTheAdapter) {
    const struct {
        std::string name;
        size_t adapters;
        int chosen;
        // Null where the name is understood without a complaint in the log.
        const char* remark = nullptr;
    } kCases[] = {{"Dravik.Primary2", 3, 0},
                  {"Dravik.3dfxVoodoo", 3, 1},
                  {"Dravik.SECOND", 2, 1},
                  {"Dravik.voodoo", 1, 0},
                  {"Dravik.2", 3, 2},
                  {"Dravik.1", 1, 0, "Can't find 1 DirectDraw device (Use primary)\n"},
                  {"Dravik.99999999999999999999", 2, 0, "Can't find 2147483647 DirectDraw device"},
                  {"Dravik.-3", 1, 0, "Unknown device name '-3' (use AutoDetect)\n"},
                  {"Dravik", 1, 0, "Unknown device name '' (use AutoDetect)\n"}};
    // Lasts for all rows and stops each attempt right after the adapter is chosen. A number is an
    // index from 0, so "2" needs three adapters; one too large for an int is cut to 2147483647,
    // and one out of range falls back to adapter 0. Rows that end in AutoDetect offer a single
    // adapter, because AutoDetect would go on to the next after a failure.
    mDD.mfFail("DirectDrawCreateEx");
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.name);
        mDD.mAdapters.resize(row.adapters);
        mEngine.mfSetDriverName(row.name);
        EXPECT_FALSE(mfReopen());
        EXPECT_THAT(mfAdaptersTried(), ElementsAre(row.chosen, row.chosen)) << "once in each screen mode";
        // Two or none: the remark is made once for each screen mode.
        EXPECT_EQ(mLog.mfCount("Can't find") + mLog.mfCount("Unknown device"), row.remark ? 2 : 0);
        EXPECT_TRUE(!row.remark || mLog.mfContains(row.remark));
    }
}

TEST_F(DravikSetUp, AutoTakesTheFirstAdapterThatWorks) {
    mDD.mAdapters = {{.description = "Broken", .broken = true},
                     {.description = "Add-on", .canRenderWindowed = false},
                     {.description = "Good"},
                     {.description = "Spare"}};
    mEngine.mfSetDriverName("Dravik.AutoDetect");
    ASSERT_TRUE(mfReopen());
    // Adapter 0 fails to open, 1 cannot draw into a window, 2 is taken. The list ending there
    // shows that 3 is not tried and that no second round in the other screen mode was needed.
    EXPECT_THAT(mfAdaptersTried(), ElementsAre(0, 1, 2));
    for (const char* line :
         {"   None (Spare)\n", "DirectDrawCreateEx failed (DDERR_NODIRECTDRAWHW)\n", "Can't render to window",
          " Driver description: Good\n", " Full screen only: Yes\n"}) {
        EXPECT_TRUE(mLog.mfContains(line)) << line;
    }
}

TEST_F(DravikSetUp, AnAddOnBoardMayHaveAWindowOnlyWhenAskedForByWord) {
    // Both names lead to adapter 1, but the index does not count as asking for the board by word,
    // so "Dravik.1" is refused even with the variable at 1.
    mDD.mAdapters = {{}, {.canRenderWindowed = false}};
    const struct {
        const char *name, *allowed;
        bool refused;
    } kCases[] = {{"Dravik.3dfx", "1", false}, {"Dravik.3dfx", "0", true}, {"Dravik.1", "1", true}};
    for (const auto& row : kCases) {
        mEngine.mfSetDriverName(row.name);
        mVariables.mfSet("d3d_3DFXAllowWindow", row.allowed);
        mfSetUpToTheDevice();
        EXPECT_EQ(mLog.mfContains("Can't render to window"), row.refused) << row.name << row.allowed;
    }
}

TEST_F(DravikSetUp, EveryFailedStepIsNamedAndLeavesNothingBehind) {
    const struct {
        const char* call;
        // Tells apart several uses of one call. In a window the first CreateSurface is the
        // primary, the second the back buffer and the third the depth buffer, so 2 makes the depth
        // buffer fail.
        int spared;
        // Some steps exist in one mode only: a window makes its back buffer and a clipper, while
        // full screen sets a display mode and gets the back buffer attached to the primary.
        bool fullScreen;
        std::string message;
    } kSteps[] = {{"DirectDraw.GetCaps", 0, false, "IDirectDraw failed GetCaps"},
                  {"DirectDraw.QueryInterface", 0, false, "IDirectDraw7 failed query for IDirect3D7\n"},
                  {"DirectDraw.SetCooperativeLevel", 0, false, "SetCooperativeLevel failed\n"},
                  {"DirectDraw.SetDisplayMode", 0, true, "SetDisplayMode failed"},
                  {"DirectDraw.CreateSurface", 0, false, "CreateSurface failed for primary"},
                  {"DirectDraw.CreateSurface", 1, false, "CreateSurface failed for back\n"},
                  {"DirectDraw.CreateClipper", 0, false, "CreateClipper failed\n"},
                  {"Surface.GetAttachedSurface", 0, true, "GetAttachedSurface failed for back\n"},
                  {"DirectDraw.CreateSurface", 2, false, "CreateSurface failed for Z"},
                  {"Surface.AddAttachedSurface", 0, false, "AddAttachedSurface failed for Z"},
                  {"Direct3D.CreateDevice", 0, false, "CreateDevice failed"},
                  {"Device.SetViewport", 0, false, "SetViewport failed"},
                  {"DirectDraw.GetCaps", 1, false, "DirectDraw GetCaps failed"},
                  {"Direct3D.CreateVertexBuffer", 0, false, "CreateVertexBuffer"}};
    mDD.mModes = {{{320, 240, 32}}};
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.message);
        mDD.mHandlers.clear();
        // A code without a name, so the log has to show it as a hexadecimal number.
        mDD.mfFail(step.call, HRESULT(0x8000ABCD), step.spared);
        // Lets the first attempt run to the failing step and ends the second at once; otherwise
        // the message could be logged twice.
        mDD.mfFail("DirectDrawCreateEx", DDERR_GENERIC, 1);
        EXPECT_FALSE(mfReopen(step.fullScreen));

        EXPECT_EQ(mLog.mfCount(step.message + " (Unknown D3D error (8000ABCD))\n"), 1);
        EXPECT_THAT(mDD.mReferences, IsEmpty());
        // Only the GetAttachedSurface row fails after a display mode was really set, so it alone
        // has one to restore.
        EXPECT_EQ(mDD.mfCount("DirectDraw.RestoreDisplayMode"), step.message.starts_with("GetAttached"));
        // The second attempt switches the variable to the other mode, and a failure there does not
        // switch it back.
        EXPECT_EQ(mVariables.mfGet("vid_fullscreen"), step.fullScreen ? "0" : "1");
        EXPECT_FALSE(mfHasWindow());
        EXPECT_THAT(mLog.mfErrors(), IsEmpty());
    }
    // S_OK comes only when COM was not yet initialised on this thread; an open that forgot its
    // CoUninitialize would give S_FALSE. The call itself needs its own CoUninitialize.
    EXPECT_EQ(CoInitialize(nullptr), S_OK) << "COM was left initialised";
    CoUninitialize();
}

// This and the next two replace system functions through mfHook, so their parameters and calling
// convention must match the originals.
FARPROC WINAPI sNoEntryPoint(HMODULE, const char*) {
    return nullptr;
}
HMODULE WINAPI sNoLibrary(const char*) {
    return nullptr;
}
HRESULT WINAPI sNoCom(void*) {
    return E_OUTOFMEMORY;
}

TEST_F(DravikSetUp, NothingToChooseFromIsAFailureToo) {
    // The message ends in DD_OK because no driver call failed; there was just nothing to pick
    // from.
    const auto expectFailure = [&](const std::string& message, bool fullScreen = false) {
        mfSetUpToTheDevice(fullScreen);
        EXPECT_TRUE(mLog.mfContains(message + " (DD_OK)\n")) << message;
        EXPECT_THAT(mDD.mReferences, IsEmpty());
    };
    // The conditions below are never undone, and each strikes at an earlier step than those before
    // it. The order therefore matters: moved up, a later one would stop the set-up before the step
    // under test is reached.
    mDD.mZFormats = {{kFormat0565}};
    expectFailure("No z-buffer formats found");
    mDD.mDeviceTypes = {{IID_IDirect3DRGBDevice, IID_IDirect3DRefDevice}};
    mVariables.mfSet("d3d_DeviceIID", "Best");
    expectFailure("Can't find any hardware device\n");
    // A list with only an 8-bit mode and an empty list give different messages.
    mDD.mModes = {{{320, 240, 8}}};
    expectFailure("No acceptable display modes found\n", true);
    mDD.mModes->clear();
    expectFailure("No fullscreen display modes found\n", true);
    mDD.mAdapters.clear();
    expectFailure("No DirectDraw drivers found\n");

    mfHook("GetProcAddress", sNoEntryPoint);
    expectFailure("DirectDraw GetProcAddress failed");
    mfHook("LoadLibraryA", sNoLibrary);
    expectFailure("DirectDraw not installed");
    // E_OUTOFMEMORY and DDERR_OUTOFMEMORY are the same value, hence the name expected in the log.
    mfHook("CoInitialize", sNoCom);
    EXPECT_FALSE(mfReopen());
    EXPECT_TRUE(mLog.mfContains("CoInitialize failed (DDERR_OUTOFMEMORY)\n"));
}

TEST_F(DravikSetUp, AFullScreenThatFailsBecomesAWindow) {
    mDD.mDraw = true;
    // Fails once, so full screen is given up and the attempt in a window goes through.
    mDD.mfFail("DirectDraw.SetCooperativeLevel", DDERR_EXCLUSIVEMODEALREADYSET, 0, 1);
    ASSERT_TRUE(mfReopen(true));
    EXPECT_EQ(mVariables.mfGet("vid_fullscreen"), "0");
    // The renderer writes the new value itself and must not leave it marked as a change.
    EXPECT_FALSE(mVariables.mfFind("vid_fullscreen")->mfTakeModified());
    EXPECT_EQ(mLog.mfCount("Direct3D driver is opening...\n"), 2);
    EXPECT_TRUE(GetWindowLongA(static_cast<HWND>(mEngine.mShared.mWindow), GWL_STYLE) & WS_MINIMIZEBOX);
    EXPECT_EQ(mfDraw([&] { mfRenderer().mfClearBuffer(0, 1, 0, 1, 0); }).mfAt(5, 5), (SRgb{0, 255, 0}));
}

TEST_F(DravikSetUp, TheNearestModeIsSetAndWrittenBack) {
    // Wanted is 800x600x16. The 8-bit mode is only 8 bits away but is passed over; 800x600x32 is
    // 16 bits away, which is the logged error of 16, and is preferred to the later 816x600x16.
    mDD.mModes = {{{640, 480, 16}, {800, 600, 8}, {800, 600, 32}, {816, 600, 16}, {1024, 768, 16}}};
    mVariables.mfSet("vid_width", "800");
    mVariables.mfSet("vid_height", "600");
    mVariables.mfSet("vid_colordepth", "16");
    mfSetUpToTheDevice(true);
    EXPECT_TRUE(mLog.mfContains("Best-match display mode: 800x600x32 (Error=16)\n"));
    EXPECT_THAT(mDD.mfArguments("DirectDraw.SetDisplayMode"), ElementsAre(ElementsAre(800, 600, 32, 0, 0)));
    // Written back before the device is made, so it holds although this open fails.
    EXPECT_EQ(mVariables.mfGet("vid_colordepth"), "32");
}

TEST_F(DravikSetUp, TheSettingChoosesTheDeviceType) {
    const GUID &rgb = IID_IDirect3DRGBDevice, &hal = IID_IDirect3DHALDevice, &tnl = IID_IDirect3DTnLHalDevice;
    const struct {
        const char* setting;
        std::vector<GUID> offered;
        GUID chosen;
    } kCases[] = {{"rgb", {hal}, rgb},
                  {"MMX2", {hal}, IID_IDirect3DMMXDevice},
                  {"Reference", {hal}, IID_IDirect3DRefDevice},
                  {"TnLHAL", {hal}, tnl},
                  {"Best", {rgb, hal, tnl}, tnl},
                  {"auto", {hal, rgb}, hal},
                  {"whatever", {rgb}, hal}};
    GUID asked;
    // This call names the device type after it is chosen and before a device exists, which makes
    // it the place to catch the choice.
    mDD.mHandlers["Direct3D.EnumZBufferFormats"] = [&](const SDDrawCall& call) {
        asked = *call.mfPointer<GUID>(0);
        return DD_OK;
    };
    for (const auto& row : kCases) {
        mVariables.mfSet("d3d_DeviceIID", row.setting);
        mDD.mDeviceTypes = row.offered;
        mfSetUpToTheDevice();
        EXPECT_TRUE(asked == row.chosen) << row.setting;
    }
}

TEST_F(DravikSetUp, ADeepDepthBufferIsTakenOnlyForItsStencilBits) {
    const struct {
        const char* colorBits;
        DWORD matroxBoard;
        std::vector<DDPIXELFORMAT> offered;
        DWORD bits, stencilBits;
    } kCases[] = {{"16", 0x521, {ZFormat(24, 8), ZFormat(16), ZFormat(32)}, 16, 0},
                  {"32", 0x521, {ZFormat(24, 8), ZFormat(16), ZFormat(32)}, 24, 8},
                  {"32", 0x521, {ZFormat(32), ZFormat(24), ZFormat(16)}, 16, 0},
                  {"16", 0x525, {ZFormat(16), ZFormat(32, 8)}, 32, 8},
                  {"16", 0x521, {ZFormat(32, 8)}, 32, 8}};
    for (const auto& row : kCases) {
        mVariables.mfSet("vid_colordepth", row.colorBits);
        mDD.mAdapters = {{.vendor = 0x102B, .device = row.matroxBoard}};
        mDD.mZFormats = row.offered;
        mfSetUpToTheDevice();
        // Index 2 is the depth buffer, after primary and back. It holds because mfReopen clears
        // the list and the second attempt ends before it asks for surfaces.
        const DDPIXELFORMAT& chosen = mDD.mSurfacesAskedFor.at(2).ddpfPixelFormat;
        EXPECT_EQ(chosen.dwZBufferBitDepth, row.bits);
        EXPECT_EQ(chosen.dwStencilBitDepth, row.stencilBits);
    }
}

TEST_F(DravikSetUp, EarlyBoardsAskTheHostForLowDetail) {
    const struct {
        DWORD vendor, device;
        const char *world, *skins;
    } kCases[] = {{0x10DE, 0x20, "1", "1"}, {0x10DE, 0x29, "0", "1"}, {0x10DE, 0x100, "0", "0"},
                  {0x121A, 1, "1", "1"},    {0x121A, 2, "0", "0"},    {0x1002, 1, "0", "0"}};
    // Starts at 0 so that the 1 at the end must have been written by a set-up.
    mVariables.mfSet("d3d_Certified", "0");
    for (const auto& row : kCases) {
        // Reset for each row, or a 1 from the row before could pass for this one's result.
        mVariables.mfSet("d3d_LowDetailWorld", "0");
        mVariables.mfSet("d3d_LowDetailSkins", "0");
        mDD.mAdapters = {{.vendor = row.vendor, .device = row.device}};
        mfSetUpToTheDevice();
        EXPECT_EQ(mVariables.mfGet("d3d_LowDetailWorld"), row.world) << row.vendor << " " << row.device;
        EXPECT_EQ(mVariables.mfGet("d3d_LowDetailSkins"), row.skins) << row.vendor << " " << row.device;
    }
    EXPECT_EQ(mVariables.mfGet("d3d_Certified"), "1");
}

TEST_F(DravikSetUp, WithoutRenderingThereIsNeitherWindowNorDevice) {
    mEngine.mInterface.mNoRender = 1;
    CRender3D& renderer = mfOpen();
    // A lock is refused, yet effectors can still be looked up, and drawing and unlocking must do
    // nothing rather than fail.
    EXPECT_EQ(renderer.mfLock(0, 0, 0, 0), 0);
    EXPECT_NE(renderer.mfEfForName("T00/white", -1, 0, 0), nullptr);
    renderer.mfDrawPicForName("T00/white", 0, 0, 8, 8, 0);
    renderer.mfUnLock();
    renderer.mfClose(0);
    EXPECT_EQ(mEngine.mShared.mWindow, nullptr);
    // Checked after the close, so that closing is shown to make no driver call either.
    EXPECT_THAT(mDD.mCalls, IsEmpty());
}

TEST_F(DravikSetUp, EachRendererRegistersItsVariablesAfterTheCommonOnes) {
    // The second round fails if mfDestroy leaves a variable registered.
    for (int renderer = 0; renderer < 2; ++renderer) {
        mPlugin->mfConstruct();
        // 80 common variables and 25 of this renderer, 105 in all; index 80 is thus the first of
        // its own. A variable added to either group changes these numbers.
        ASSERT_EQ(mVariables.mfRegistered().size(), 80u + 25u);
        EXPECT_STREQ(mVariables.mfRegistered()[80]->mName, "d3d_Log");
        mPlugin->mfDestroy();
        EXPECT_THAT(mVariables.mfRegistered(), IsEmpty());
    }
}

TEST_F(DravikSetUp, WithoutAWindowNoDeviceIsTried) {
    struct SRefusal {
        static HWND WINAPI mfCreate(DWORD, LPCSTR, LPCSTR, DWORD, int, int, int, int, HWND, HMENU, HINSTANCE,
                                    void*) {
            return nullptr;
        }
    };
    mfHook("CreateWindowExA", SRefusal::mfCreate);
    EXPECT_FALSE(mfReopen());
    EXPECT_THAT(mfTakeErrors(), ElementsAre("Couldn't create window\n"));
    // The window comes before DirectDraw, so its failure ends the open with no driver call made.
    EXPECT_THAT(mDD.mCalls, IsEmpty());
}

TEST_F(DravikSetUp, WithoutFontsTheOpenFailsAndReleasesEverything) {
    // No driver failure is installed here, so the lack of fonts alone must end the open, and what
    // was acquired by then has to be given back.
    std::filesystem::remove_all(mEngine.mInterface.mSystemPath);
    EXPECT_FALSE(mfReopen());
    EXPECT_TRUE(mLog.mfContains("...Error loading fonts!\n"));
    EXPECT_THAT(mDD.mReferences, IsEmpty());
    EXPECT_FALSE(mfHasWindow());
    mfTakeErrors();
}

}  // namespace

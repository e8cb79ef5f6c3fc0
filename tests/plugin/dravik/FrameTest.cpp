// The bracket of a frame, the state word, gamma and the read-back, seen from the driver's side.

#include "lumra/Effector.h"
#include "lumra/RenderState.h"
#include "tests/plugin/dravik/FakeDDrawTest.h"
#include "tests/plugin/draw/Stage.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// Runs frames through the renderer and checks both ends: the calls that the fake device receives
// and the pixels that are read back. State words are judged by the difference that they make, so
// the words of such a test depend on their order. The fake also plays the failing device, with
// lost surfaces, a changed mode or odd screen formats. Handlers here often refer to a test's
// locals, which is why the fixture drops them before it closes the renderer.
class DravikFrames : public CFakeDDrawTest {
protected:
    /// The render states that a word writes.
    std::vector<std::vector<uintptr_t>> mfWritesFor(uint32_t state) {
        // A draw of no points carries the state word without any geometry, so the null array is
        // not a problem for the count of 0. The record is emptied first and thus holds only the
        // writes of this word, each as its state and its value.
        const SColorF white = {1, 1, 1, 1};
        mDD.mCalls.clear();
        mfRenderer().mfDrawPoints(nullptr, 0, &white, state);
        return mDD.mfArguments("Device.SetRenderState");
    }

    /// The screen is the only mode that there is.
    void mfOpenFullScreen() {
        mVariables.mfSet("vid_fullscreen", "1");
        mVariables.mfSet("vid_width", std::to_string(GetSystemMetrics(SM_CXSCREEN)));
        mVariables.mfSet("vid_height", std::to_string(GetSystemMetrics(SM_CYSCREEN)));
        mfOpen();
        // ASSERT needs a function that returns void, and it leaves only this helper: the calling
        // test runs on after a failure.
        ASSERT_EQ(mVariables.mfGet("vid_fullscreen"), "1");
    }
};

// Matches one recorded SetRenderState by its two arguments, both widened as the record keeps them.
auto Sets(D3DRENDERSTATETYPE state, DWORD value) {
    return ElementsAre(uintptr_t(state), value);
}

TEST_F(DravikFrames, OnlyTheStateThatChangesIsSent) {
    mfOpen().mfLock(0, 0, 0, 0);
    EXPECT_THAT(mfWritesFor(1), IsEmpty()) << "the lock leaves the state of blended pictures";
    EXPECT_THAT(mfWritesFor(0x100), ElementsAre(Sets(D3DRENDERSTATE_ALPHABLENDENABLE, FALSE),
                                                Sets(D3DRENDERSTATE_ZWRITEENABLE, TRUE)));
    // Two more bits on top of 0x100 give exactly two writes; blending and depth writes stay as
    // they were and are not sent again.
    EXPECT_THAT(mfWritesFor(0x101100), ElementsAre(Sets(D3DRENDERSTATE_ZFUNC, D3DCMP_EQUAL),
                                                   Sets(D3DRENDERSTATE_FILLMODE, D3DFILL_WIREFRAME)));
    // The high digit chooses the alpha test. Turning it on also sends its reference and its
    // comparison, as the device starts with others.
    EXPECT_THAT(mfWritesFor(0x20101100),
                ElementsAre(Sets(D3DRENDERSTATE_ALPHATESTENABLE, TRUE), Sets(D3DRENDERSTATE_ALPHAREF, 128),
                            Sets(D3DRENDERSTATE_ALPHAFUNC, D3DCMP_LESS)));
    EXPECT_THAT(mfWritesFor(0x30101100), IsEmpty()) << "two alpha tests at once mean nothing";
    // The word with two tests left the earlier one on, so going back needs one write to switch it
    // off. The reference and comparison stay, for they do nothing while the test is off.
    EXPECT_THAT(mfWritesFor(0x101100), ElementsAre(Sets(D3DRENDERSTATE_ALPHATESTENABLE, FALSE)));

    // The low byte 0x92 holds source factor 2 and destination 9, one past the eight that exist.
    // Blending is still switched on, and the error names the destination's bits: 0x90 is 144.
    EXPECT_THAT(mfWritesFor(0x101192), testing::Contains(Sets(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE)));
    // The bad word counts as the current one, so sending it again writes nothing and the error
    // below appears only once.
    EXPECT_THAT(mfWritesFor(0x101192), IsEmpty());
    EXPECT_THAT(mfTakeErrors(), ElementsAre("CRender3DD3D::mfState: invalid dst blend state bits '144'"));
    mfRenderer().mfUnLock();
}

TEST_F(DravikFrames, EveryBlendFactorReachesTheDevice) {
    constexpr D3DBLEND kSources[] = {D3DBLEND_ZERO,         D3DBLEND_ONE,          D3DBLEND_DESTCOLOR,
                                     D3DBLEND_INVDESTCOLOR, D3DBLEND_SRCALPHA,     D3DBLEND_INVSRCALPHA,
                                     D3DBLEND_DESTALPHA,    D3DBLEND_INVDESTALPHA, D3DBLEND_SRCALPHASAT};
    constexpr D3DBLEND kDestinations[] = {D3DBLEND_ZERO,        D3DBLEND_ONE,         D3DBLEND_SRCCOLOR,
                                          D3DBLEND_INVSRCCOLOR, D3DBLEND_SRCALPHA,    D3DBLEND_INVSRCALPHA,
                                          D3DBLEND_DESTALPHA,   D3DBLEND_INVDESTALPHA};
    // A 2-D call takes an odd word for the blend flag, so the word goes by way of an effector's layer.
    WriteProps({{"probe", "Layer ( Map = Sw/red Blend ( ONE ONE ) )"}});
    SEffector* effector = mfOpen().mfEfForName("probe", -1, 0, 0);
    std::pair<DWORD, DWORD> factors;
    // The factors are read at the moment of the draw, since later drawing in the frame may change
    // them.
    mDD.mHandlers["Device.DrawIndexedPrimitiveStrided"] = [&](const SDDrawCall&) {
        factors = {mDD.mfRenderState(D3DRENDERSTATE_SRCBLEND), mDD.mfRenderState(D3DRENDERSTATE_DESTBLEND)};
        return DD_OK;
    };
    for (uint32_t source = 0; source < std::size(kSources); ++source) {
        // The offset pairs unlike factors, and the nine sources still run through all eight
        // destinations. Source 5, for example, goes with destination 0.
        const uint32_t destination = (source + 3) % std::size(kDestinations);
        // The word counts factors from 1, the source in the low digit and the destination in the
        // next: source 0 with destination 3 makes 0x41. Writing into the loaded layer spares a new
        // script for each pair.
        effector->mLayers.begin()->mState = (source + 1) | (destination + 1) << 4;
        mfFrame([&] { AddPoly(*this, "probe", {0, 0, 64, 64}, 100), mfRenderView(); });
        EXPECT_EQ(factors, std::pair(DWORD(kSources[source]), DWORD(kDestinations[destination])));
    }
}

TEST_F(DravikFrames, ASteadyFrameAllocatesAndUploadsNothing) {
    CRender3D& renderer = mfOpen();
    const auto draw = [&] {
        const Vec3 points[] = {{1, 1, 0}, {9, 9, 0}};
        const SColorF white = {1, 1, 1, 1};
        renderer.mfDrawPicForName("T00/white", 0, 0, 8, 8, 0);
        renderer.mfDrawLineStrip(points, 2, &white, 0);
        renderer.mfWriteText("a", 0, 0, 1);
    };
    // The first frame may load textures and fill caches. Only after it are the counts taken, and
    // the second, equal frame must add nothing to them.
    mfFrame(draw);
    const size_t requests = mMemory.mfRequests();
    mDD.mCalls.clear();
    mfFrame(draw);
    EXPECT_EQ(mMemory.mfRequests(), requests);
    for (const char* call : {"Gamma.SetGammaRamp", "Surface.Lock", "DirectDraw.CreateSurface"})
        EXPECT_EQ(mDD.mfCount(call), 0) << call;
}

TEST_F(DravikFrames, TheClearSettingWipesTheLastFrame) {
    CRender3D& renderer = mfOpen();
    for (const char* setting : {"0", "1"}) {
        // Leaves a blue window behind for the empty frame that follows. The setting changes only
        // after this frame.
        mfFrame([&] { renderer.mfClearBuffer(0, 0, 1, 1, CLEAR_DEPTH); });
        mVariables.mfSet("d3d_Clear", setting);
        host::SFrameImage image;
        mPlugin->mfFrame(
            mTime, [] {}, &image);
        // The image keeps red in its low byte, so the blue that was left reads as 0xFF0000.
        EXPECT_EQ(image.mPixels[0] & 0xFFFFFF, *setting == '1' ? 0u : 0xFF0000u);
    }
}

TEST_F(DravikFrames, AFullScreenFlipsAndFallsBackToTwoBuffers) {
    mVariables.mfSet("d3d_UseTriplebuffering", "1");
    // Only the first creation fails, so the second attempt with fewer buffers can succeed.
    mDD.mfFail("DirectDraw.CreateSurface", DDERR_OUTOFVIDEOMEMORY, 0, 1);
    mfOpenFullScreen();
    EXPECT_TRUE(mLog.mfContains("failed for primary triple-buffer, trying double-buffer\n"));
    // One back buffer and the front one make the two that are left.
    EXPECT_EQ(mDD.mSurfacesAskedFor.at(0).dwBackBufferCount, 1u);

    const CPicture picture = mfDraw([&] { mfRenderer().mfDrawPicForName("T00/notex", 0, 0, 64, 64, 0); });
    EXPECT_TRUE(picture.mfShows({{16, 16, {255, 0, 255}}, {100, 100, kBlackRgb}}));
    mVariables.mfSet("d3d_UseVSync", "1");
    mfFrame([] {});
    EXPECT_THAT(mDD.mfArguments("Surface.Flip"),
                ElementsAre(ElementsAre(0, DDFLIP_WAIT), ElementsAre(0, DDFLIP_WAIT | DDFLIP_NOVSYNC)));
    mfRenderer().mfClose(0);
    EXPECT_EQ(mDD.mfCount("DirectDraw.RestoreDisplayMode"), 1);
}

TEST_F(DravikFrames, OnlyAFullScreenHasOverbrightInItsRamp) {
    mVariables.mfSet("r_OverbrightBits", "1");
    mfOpen();
    // A ramp entry has 16 bits with the 8-bit level in its high byte. In a window the level 100
    // stays as it is, though the overbright bit is set.
    EXPECT_EQ(mDD.mGammaRamp.green[100], 100 * 256);
    mfRenderer().mfClose(0);
    mfOpenFullScreen();
    EXPECT_EQ(mDD.mGammaRamp.green[100], 200 * 256);
    // One bit doubles each level: 100 becomes 200, but 128 would become 256 and is held at 255.
    EXPECT_EQ(mDD.mGammaRamp.green[128], 255 * 256);
    // The table for software use stays without the doubling, even in full screen.
    EXPECT_EQ(mfRenderer().mfGetGammaTable()[100], 100);
}

TEST_F(DravikFrames, GammaFollowsTheHostAndTheDesktopsRampSurvivesARebuild) {
    // Copied before the open, since the renderer replaces the ramp with its own.
    const DDGAMMARAMP desktop = mDD.mGammaRamp;
    mfOpen();
    mVariables.mfSet("vid_gamma", "0.25");
    const CPicture picture = mfDraw([&] { mfRenderer().mfClearBuffer(0.502f, 0, 1, 1, 0); });
    // The value is too low, and the renderer writes the limit that it used back into the host's
    // variable.
    EXPECT_EQ(mVariables.mfGet("vid_gamma"), "0.5");
    // At gamma 0.5 the level is squared: 128 / 255 is 0.502, whose square times 255 is 64.
    EXPECT_EQ(mDD.mGammaRamp.red[128], 64 * 256);
    EXPECT_EQ(picture.mfAt(0, 0), (SRgb{64, 0, 255})) << "the read-back looks as the screen does";

    // A single wrong mode makes the next frame rebuild the device. The game's ramp must be in
    // force again after it, and the close must still restore the desktop's ramp, not the one found
    // at the rebuild.
    mDD.mfFail("DirectDraw.TestCooperativeLevel", DDERR_WRONGMODE, 0, 1);
    mfFrame([] {});
    EXPECT_EQ(mDD.mGammaRamp.red[128], 64 * 256);
    mfRenderer().mfClose(0);
    EXPECT_THAT(mDD.mGammaRamp.red, testing::ElementsAreArray(desktop.red));
}

TEST_F(DravikFrames, TheReadBackUnderstandsEachScreenDepth) {
    constexpr uint32_t kUntouched = 0x12345678;
    // Narrow channels are shifted up without filling the low bits: 5 full bits give 0xF8 and 6
    // give 0xFC. The result has red lowest, so 0x7C01, full red and a blue of 1, becomes 0x0800F8.
    // The fourth row's top byte is dropped, and a paletted screen writes nothing.
    const struct {
        DDPIXELFORMAT format;
        uint32_t pixel, expected;
    } kScreens[] = {{kFormat0565, 0xFFFF, 0xF8FCF8},
                    {kFormat0555, 0x7C01, 0x0800F8},
                    {MaskFormat(DDPF_RGB, 24, 0xFF0000, 0xFF00, 0xFF), 0x112233, 0x332211},
                    {MaskFormat(DDPF_RGB, 32, 0xFF, 0xFF00, 0xFF0000), 0xFF112233, 0x112233},
                    {kFormatPal8, 0xFF, kUntouched}};
    mfOpen();
    // The locks below hand out the test's memory and never lock the real surface, so the unlock
    // must be answered with success here as well.
    mDD.mfFail("Surface.Unlock", DD_OK);
    for (const auto& screen : kScreens) {
        // Only the last pixel is set, in rows that are wider than the window.
        const int pixelBytes = screen.format.dwRGBBitCount / 8, pitch = kRigWidth * pixelBytes + 24;
        std::vector<uint8_t> memory(pitch * kRigHeight);
        // The last row ends in 24 bytes of padding, so the last pixel lies just before them. A
        // reader that took the rows as tightly packed would miss it.
        std::memcpy(&memory[memory.size() - 24 - pixelBytes], &screen.pixel, pixelBytes);
        mDD.mHandlers["Surface.Lock"] = [&](const SDDrawCall& call) {
            DDSURFACEDESC2& locked = *call.mfPointer<DDSURFACEDESC2>(1);
            locked.lpSurface = memory.data();
            locked.lPitch = pitch;
            locked.ddpfPixelFormat = screen.format;
            return DD_OK;
        };
        std::vector<uint32_t> pixels(kRigWidth * kRigHeight, kUntouched);
        mDD.mCalls.clear();
        mfRenderer().mfReadPixels(pixels.data());
        EXPECT_EQ(pixels.back(), screen.expected) << &screen - kScreens;
        // The surface is unlocked once even for the format that cannot be read.
        EXPECT_EQ(mDD.mfCount("Surface.Unlock"), 1);
    }

    for (const HRESULT failure : {DDERR_SURFACELOST, DDERR_SURFACEBUSY}) {
        mDD.mfFail("Surface.Lock", failure);
        // After a failed lock the destination must not be touched, which the null pointer proves.
        // A lost surface passes in silence; only the busy one leaves a warning.
        mfRenderer().mfReadPixels(nullptr);
    }
    EXPECT_THAT(mLog.mfWarnings(), ElementsAre("D3D Driver: Lock on primary failed (DDERR_SURFACEBUSY)\n"));
}

TEST_F(DravikFrames, AWindowAcrossTheScreensEdgeShowsItsPartAndTheRestIsReadBackBlack) {
    mfOpen();
    const auto drawAt = [&](int x, int y) {
        // SWP_NOSIZE makes the two zeros before it count for nothing, so only the position
        // changes.
        SetWindowPos(static_cast<HWND>(mEngine.mShared.mWindow), nullptr, x, y, 0, 0, SWP_NOSIZE);
        return mfDraw([&] {
            mfRenderer().mfClearBuffer(1, 0, 0, 1, 1);
            mfRenderer().mfDrawPicForName("T00/white", 20, 20, 10, 10, 0);
            mfRenderer().mfDrawPicForName("T00/white", 280, 180, 10, 10, 0);
        });
    };
    // The window's first 100 columns and rows are off the screen. The points at x 10 and at y 10
    // are therefore black, while the second white picture, at 280, 180, is seen.
    EXPECT_TRUE(
        drawAt(-100, -100)
            .mfShows({{10, 200, kBlackRgb}, {300, 10, kBlackRgb}, {300, 200, kRed}, {285, 185, kWhiteRgb}}));
    // Now only the first 100 columns and rows are on the screen, which shows the first white
    // picture and hides the second.
    EXPECT_TRUE(
        drawAt(GetSystemMetrics(SM_CXSCREEN) - 100, GetSystemMetrics(SM_CYSCREEN) - 100)
            .mfShows({{10, 10, kRed}, {25, 25, kWhiteRgb}, {300, 10, kBlackRgb}, {10, 200, kBlackRgb}}));
    // Far enough to the left nothing is visible, and the read-back must still fill the whole
    // picture with black instead of leaving old pixels.
    EXPECT_EQ(drawAt(-1000, 0).mfCount(kBlackRgb), kRigWidth * kRigHeight);
}

TEST_F(DravikFrames, TheLogHasTheFramesBetweenItsOpeningAndTheClose) {
    const auto logFile = [] {
        const std::vector<uint8_t> bytes = host::LoadFile("Direct3D.log");
        return std::string(bytes.begin(), bytes.end());
    };
    mfOpen();
    // An old log is kept up to 64 KiB.
    host::SaveFile("Direct3D.log", std::string(65536, '~'));
    mVariables.mfSet("d3d_Log", "1");
    mfFrame([] {});
    mVariables.mfSet("d3d_Log", "0");
    // A frame runs with the setting off before the file is read and then replaced, so that the log
    // is no longer in use.
    mfFrame([] {});
    EXPECT_EQ(std::ranges::count(logFile(), '~'), 65536);

    // One byte over the limit: the old text must be gone, where the 65536 bytes before were kept
    // and added to.
    host::SaveFile("Direct3D.log", std::string(65537, '~'));
    mVariables.mfSet("d3d_Log", "1");
    mfFrame([] {});
    mfFrame([&] { mfRenderView(); });
    // The close writes the last of the expected lines, so the file is read only after it.
    mfRenderer().mfClose(0);
    const std::string text = logFile();
    EXPECT_EQ(std::ranges::count(text, '~'), 0);
    for (const char* line : {"Direct3D Log file open: ", "* BeginFrame *", "--Start Render frame 5",
                             "* EndFrame *", "Direct3D Log file close: "}) {
        EXPECT_THAT(text, HasSubstr(line));
    }
}

}  // namespace

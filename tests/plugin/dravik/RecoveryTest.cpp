// Losing the device, or having a call fail, and getting the same picture back.

#include "content/MeshFile.h"
#include "lumra/Model.h"
#include "tests/plugin/dravik/FakeDDrawTest.h"
#include "tests/plugin/draw/Stage.h"
#include "tests/support/MixedLevel.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// A level with something of everything, a mesh, a picture and text.
class DravikRecovery : public CFakeDDrawTest {
protected:
    // Files and variables come first because the open and the level load read them. mFirst is
    // taken last, and mTime does not move after that, so every later draw of mScene shows the same
    // moment and can be compared with it exactly.
    DravikRecovery() {
        WriteProps();
        host::SaveFile("Effectors/mixed.les", std::string(".StartScript") + kMixedLevelEffectors);
        host::SaveFile("Levels/mixed.llv", MixedLevel().Build());
        host::SaveFile("Models/box.lmm", content::BoxMesh({{-4, -4, -4}, {4, 4, 4}}, "Sw/green").Build());
        mVariables.mfSet("r_UseBumpmap", "1");
        mVariables.mfSet("d3d_BumpType", "1");
        mfOpen();
        mfLoadLevel("mixed.llv");
        mView.mfLookFrom({{16, 128, 64}});
        mView.mfAddObject({{48, 128, 48}}, mfModelIndex("box.lmm"));
        // Flares need some frames to fade in.
        for (int frame = 0; frame < 3; ++frame) mfFrame(mScene), mTime += 1;
        mFirst = mfDrawAndSave(mScene);
    }

    // Hands back the plug-in's own answer, so a test can expect a refused frame.
    bool mfTryFrame() { return mPlugin->mfFrame(mTime, mScene, nullptr); }
    double mfAgreementWithFirst() { return mfDraw(mScene).mfAgreement(mFirst, 0); }

    const std::function<void()> mScene = [this] {
        mfRenderView();
        mfRenderer().mfDrawPicForName("Sw/fields", 0, 0, 32, 32, 0);
        // Set on every call, so the place of the text does not depend on what an earlier frame
        // left there.
        mEngine.mShared.mTextX = mEngine.mShared.mTextY = 40;
        mfRenderer().mfWriteText("Lumra", 0, 0, 1);
    };
    CPicture mFirst;
};

TEST_F(DravikRecovery, FramesAreRefusedWhileTheDeviceIsLostAndThenComeBackTheSame) {
    mDD.mCalls.clear();
    mDD.mfFail("DirectDraw.TestCooperativeLevel", DDERR_EXCLUSIVEMODEALREADYSET, 0, 3);
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(mfTryFrame());
    // Three refused frames make three calls: each asks for the cooperative level and touches
    // nothing else.
    EXPECT_EQ(mDD.mCalls.size(), 3u);

    EXPECT_EQ(mfAgreementWithFirst(), 1);
    EXPECT_EQ(mfAgreementWithFirst(), 1);
    // Two pictures but one device: the first frame after the loss builds it and the second reuses
    // it.
    EXPECT_EQ(mDD.mfCount("Direct3D.CreateDevice"), 1);
}

TEST_F(DravikRecovery, AChangedDesktopModeOrLostSurfacesAlsoBringANewDevice) {
    mDD.mCalls.clear();
    // Answers DDERR_WRONGMODE until DirectDraw itself has been created anew, so making only a new
    // device would not end it. The frame that notices must also be the one that recovers.
    mDD.mHandlers["DirectDraw.TestCooperativeLevel"] = [&](const SDDrawCall&) {
        return mDD.mfCount("DirectDrawCreateEx") ? DD_OK : DDERR_WRONGMODE;
    };
    EXPECT_EQ(mfAgreementWithFirst(), 1);

    for (const HRESULT result : {DDERR_GENERIC, DDERR_SURFACELOST}) {
        mDD.mCalls.clear();
        // Must go along with the calls: with DirectDrawCreateEx no longer counted, the handler
        // above would report the wrong mode again and force a rebuild in the DDERR_GENERIC round
        // too.
        mDD.mHandlers.clear();
        mDD.mfFail("Device.BeginScene", result, 0, 1);
        EXPECT_FALSE(mfTryFrame());
        EXPECT_EQ(mfAgreementWithFirst(), 1);
        // The comparison counts as 0 or 1: a generic failure costs one frame and keeps the device,
        // a lost surface costs one new device.
        EXPECT_EQ(mDD.mfCount("Direct3D.CreateDevice"), result == DDERR_SURFACELOST);
    }
}

TEST_F(DravikRecovery, AFailedCallEndsTheDeviceButNotTheFrameAndTheNextLockRebuildsIt) {
    const struct {
        const char* call;
        // Calls let through before the failing one, so 3 fails the fourth draw of the frame.
        int spared;
    } kFailures[] = {{"Device.SetViewport", 0},
                     {"Device.SetViewport", 1},
                     {"Device.SetClipStatus", 1},
                     {"Device.DrawIndexedPrimitiveStrided", 0},
                     {"Device.DrawIndexedPrimitiveStrided", 3},
                     {"Device.Load", 0}};
    for (const auto& [call, spared] : kFailures) {
        SCOPED_TRACE(testing::Message() << call << " " << spared);
        // Only a new device has textures to upload.
        mDD.mfFail("DirectDraw.TestCooperativeLevel", DDERR_WRONGMODE, 0, call == std::string("Device.Load"));
        mLog.mfClear();
        mDD.mfFail(call, DDERR_OUTOFVIDEOMEMORY, spared, 1);
        // The result is left open; what counts is one line in the log and no reference still held.
        mfTryFrame();
        EXPECT_EQ(mLog.mfCount(" (DDERR_OUTOFVIDEOMEMORY)\n"), 1);
        EXPECT_THAT(mDD.mReferences, IsEmpty());
        mfTakeErrors();

        // Reading pixels between frames makes this, not a frame, the first to need a device again.
        std::vector<uint32_t> pixels(kRigWidth * kRigHeight);
        mfRenderer().mfReadPixels(pixels.data());
        EXPECT_EQ(mfAgreementWithFirst(), 1);
    }
}

TEST_F(DravikRecovery, ARebuildThatFailsIsReportedAndTriedAgain) {
    mDD.mfFail("DirectDraw.TestCooperativeLevel", DDERR_NOEXCLUSIVEMODE, 0, 1);
    mDD.mfFail("Direct3D.CreateDevice", DDERR_GENERIC, 0, 1);
    // Two frames use up both single failures and leave one error line between them; the third
    // draws.
    EXPECT_FALSE(mfTryFrame());
    EXPECT_FALSE(mfTryFrame());
    EXPECT_THAT(mfTakeErrors(), ElementsAre("Failed resetting 3D environment\n"));
    EXPECT_EQ(mfAgreementWithFirst(), 1);
}

TEST_F(DravikRecovery, ARestartKeepsWhatWasLoadedEvenWhenTheFirstOpenFails) {
    mfRenderer().mfClose(1);
    EXPECT_THAT(mDD.mReferences, IsEmpty());
    EXPECT_FALSE(mfTryFrame());

    // Two failures, since an open that fails is tried once more in the other screen mode. That
    // attempt changes vid_fullscreen, hence the reset before the real open. The level is not
    // loaded again.
    mDD.mfFail("DirectDrawCreateEx", DDERR_GENERIC, 0, 2);
    EXPECT_FALSE(mfTryOpen());
    mVariables.mfSet("vid_fullscreen", "0");
    mfOpen();
    EXPECT_EQ(mfAgreementWithFirst(), 1);
}

TEST_F(DravikRecovery, ModelsThatOutliveTheirEffectorsAreReadAgain) {
    CModel* box = mfRenderer().mfLoadModel("box.lmm", 0);
    mView.mParams.mFlags |= VF_NO_WORLD;

    mfRenderer().mfFreeResources(0);
    // The CModel object outlives the release, so the pointer stays usable and only mLoaded tells
    // that its data is gone.
    EXPECT_FALSE(box->mLoaded);
    mfFrame([&] { mfRenderView(), mfRenderer().mfWriteText("gone", 0, 0, 1); });

    mfRenderer().mfFreeResources(FREE_REBUILD);
    EXPECT_TRUE(box->mLoaded);
    mfLoadLevel("mixed.llv");
    const CPicture again = mfDrawAndSave(mScene);
    EXPECT_TRUE(
        again.mfShows({{160, 210, mFirst.mfAt(160, 210), "box"}, {40, 120, mFirst.mfAt(40, 120), "wall"}}));
}

TEST_F(DravikRecovery, ADriverThatCrashesOrThrowsInAReleaseDoesNotStopTheClose) {
    void* leftOver = nullptr;
    mDD.mHandlers["Gamma.Release"] = [&](const SDDrawCall& call) -> std::optional<HRESULT> {
        // Keeps the object, whose release is cut short by the exception, for the test to release
        // at the end.
        leftOver = call.object;
        RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
        return {};
    };
    mDD.mHandlers["DirectDraw.SetCooperativeLevel"] = [](const SDDrawCall&) -> std::optional<HRESULT> {
        throw 1;
    };
    mfRenderer().mfClose(0);
    EXPECT_THAT(mfTakeErrors(),
                ElementsAre("Exception in 'mGammaControl->Release()'\n",
                            "Exception in 'mDirectDraw7->SetCooperativeLevel(mhWnd,DDSCL_NORMAL)'\n"));
    // Without this the last Release would raise the access violation again.
    mDD.mHandlers.clear();
    static_cast<IDirectDrawGammaControl*>(leftOver)->Release();
}

}  // namespace

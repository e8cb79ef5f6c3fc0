// The sample scene uses nearly everything at once.

#include "content/sample/SampleScene.h"
#include "tests/plugin/harness/PluginTest.h"

namespace {

/// These see the yard, the hall with its mirror, the cellar and the sun.
constexpr int kStops = 8;

/// Plays the tour once for each call, a frame at each stop.
class CTour {
public:
    explicit CTour(CRig& rig) : mRig(rig) {
        mScene->mfPrepare();
        mScene->mfLoad(rig.mfOpen(), rig.mView);
    }

    std::vector<CPicture> mfPlay() {
        std::vector<CPicture> pictures;
        for (int stop = 0; stop < kStops; stop++) {
            mRig.mTime = mScene->mfDuration() * float(++mFrames) / kStops;
            host::SFrameImage image;
            mRig.mfPlay(*mScene, &image);
            pictures.emplace_back(content::SImage{image.mWidth, image.mHeight, std::move(image.mPixels)});
        }
        return pictures;
    }

private:
    CRig& mRig;
    std::unique_ptr<host::CScene> mScene = content::MakeSampleScene();
    int mFrames = 0;
};

std::vector<CPicture> sPlayTwice(EBackEnd backEnd) {
    SCOPED_TRACE(NameOf(backEnd));
    CRig rig(backEnd);
    CTour tour(rig);
    tour.mfPlay();

    const size_t requests = rig.mMemory.mfRequests();
    const std::vector<CPicture> pictures = tour.mfPlay();
    EXPECT_EQ(rig.mMemory.mfRequests(), requests) << "a steady frame allocates";

    rig.mfUnload();
    EXPECT_EQ(rig.mLog.mfProblems(), "");
    for (int stop = 0; stop < kStops; stop++)
        pictures[stop].mfSave("SampleScene." + std::to_string(stop) + "." + NameOf(backEnd));
    return pictures;
}

TEST(SampleScene, PlaysAlikeOnBothWithoutProblemsOrAllocations) {
    // Direct3D biases its mip levels towards the sharper ones.
    constexpr int kTolerance = 16;
    // The rest is for the captions, which differ, and the shadows, which only Ossel has.
    constexpr double kShareAlike = 0.98;
    const std::vector<CPicture> ossel = sPlayTwice(EBackEnd::Ossel), dravik = sPlayTwice(EBackEnd::Dravik);
    for (int stop = 0; stop < kStops; stop++) {
        EXPECT_LT(ossel[stop].mfCount(kBlackRgb), kRigWidth * kRigHeight / 100) << "stop " << stop;
        EXPECT_GT(ossel[stop].mfAgreementAtCorners(dravik[stop], kTolerance), kShareAlike) << "stop " << stop;
    }
}

}  // namespace

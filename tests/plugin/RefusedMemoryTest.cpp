// The host refuses memory part-way through an operation of a DLL. The operation fails, or does without what
// it could not have, and says so; afterwards, with memory again, the renderer opens and draws as usual. An
// open never does without: when it answers 1, it draws what a granted open draws.

#include "content/LevelBuilder.h"
#include "content/MeshFile.h"
#include "lumra/Model.h"
#include "tests/plugin/RedPicture.h"
#include "tests/support/JointedPole.h"
#include "tests/support/RefusalSweep.h"

namespace {

/// An open makes from about a dozen requests (after a restart) to about a hundred, and each attempt costs a
/// device, which is slow under emulation: beyond the first twelve, the sweep tries every second or third.
constexpr size_t kMostOpenAttempts = 32;

/// One operation of the table, on a fresh renderer of either DLL.
struct SRefusedOperation {
    const char* mName;
    /// Brings a freshly constructed renderer to where the operation starts.
    std::function<void(CRig&)> mSetUp;
    std::function<bool(CRig&)> mRun;
    size_t mMostAttempts;
    /// An open: when it answers 1, what it draws at once is judged against a granted open's picture.
    bool mIsOpen = false;
};

void PrintTo(const SRefusedOperation& operation, std::ostream* out) {
    *out << operation.mName;
}

void sNothing(CRig&) {}

/// Where the opens' judge writes its line of text.
constexpr int kTextTop = 120;

int sLitPixelsInRows(const CPicture& picture, int top, int bottom) {
    int lit = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < picture.mfWidth(); ++x) lit += picture.mfAt(x, y) != kBlackRgb;
    return lit;
}

bool sOpen(CRig& rig) {
    return rig.mfTryOpen();
}

/// A load makes about a hundred requests, each attempt opens a device first, and the linux build sweeps
/// every request of the same loads: here, beyond the first twelve, every eighth or so.
constexpr size_t kMostLoadAttempts = 12;

/// The model loads: each set-up writes the files and opens, each run loads and tells whether the model came
/// whole. The registry keeps what it could not load, marked to be loaded afresh when it is asked for again.
bool sLoaded(CRig& rig, const char* name) {
    const CModel* model = rig.mfRenderer().mfLoadModel(name, 0);
    return model && model->mLoaded;
}

/// A room lit by one point light, so that the level has lightmaps, a light grid and visibility.
void sWriteLitRoom(CRig& rig) {
    content::CLevelBuilder level;
    level.AddRoom({{-200, -200, -100}, {200, 200, 100}});
    level.lights.ambient = {0.2f, 0.2f, 0.2f};
    level.lights.points.push_back({{0, 0, 50}, {2, 1.6f, 1}, 600});
    host::SaveFile("Levels/room.llv", level.Build());
    rig.mfOpen();
}

/// A box with one level of detail.
void sWriteCrate(CRig& rig) {
    for (const char* name : {"Models/crate.lmm", "Models/crate_1.lmm"})
        host::SaveFile(name, content::BoxMesh({{-20, -20, -20}, {20, 20, 20}}, "crate").Build());
    rig.mfOpen();
}

/// A jointed pole, with the list of its animations.
void sWritePole(CRig& rig) {
    SaveFigure("pole", JointedPole());
    rig.mfOpen();
}

const SRefusedOperation kOperations[] = {
    {"OpenAfterConstruction", sNothing, sOpen, kMostOpenAttempts, true},
    {"OpenAfterRestart", OpenAndCloseForARestart, sOpen, kMostOpenAttempts, true},
    {"LevelLoad", sWriteLitRoom, [](CRig& rig) { return sLoaded(rig, "room.llv"); }, kMostLoadAttempts},
    {"MeshLoad", sWriteCrate, [](CRig& rig) { return sLoaded(rig, "crate.lmm"); }, kMostLoadAttempts},
    {"SkeletalLoad", sWritePole, [](CRig& rig) { return sLoaded(rig, "pole.lmd"); }, kMostLoadAttempts},
};

class RefusedMemory : public testing::WithParamInterface<std::tuple<EBackEnd, SRefusedOperation>>,
                      public CRigTest {
protected:
    RefusedMemory() : CRigTest(std::get<0>(GetParam())) { WriteRedPicture(); }

    /// Each attempt starts from a freshly loaded DLL, so that an open after construction is really the
    /// first, and finds no texture record that an earlier attempt left in the table.
    void mfStartAgain() {
        mfUnload();
        mPlugin.emplace(NameOf(mBackEnd));
        mfConstruct();
    }

    /// The view, a picture, a picture that no file has, and a line of text: each needs something that the
    /// open loads.
    CPicture mfDrawWhatAnOpenLoaded() {
        return mfDraw([&] {
            mfRenderView();
            mfRenderer().mfDrawPicForName(kRedPicture, 10, 10, 32, 32, 0);
            mfRenderer().mfDrawPicForName("Hud/nowhere", 60, 10, 64, 64, 0);
            mEngine.mShared.mTextX = 10;
            mEngine.mShared.mTextY = kTextTop;
            mfRenderer().mfWriteText("Lumra", 0, 0, 1);
        });
    }

    /// With memory again, on an open renderer: it draws all that the first call, in the granted run, drew.
    void mfExpectWhole(const char* which) {
        const CPicture picture = mfDrawWhatAnOpenLoaded();
        const std::string saved = std::string("RefusedMemory.") + NameOf(mBackEnd);
        if (!mGranted) {
            mGranted = picture;
            picture.mfSave(saved + ".granted");
            EXPECT_TRUE(picture.mfShows(
                {{26, 26, {255, 0, 0}, "the picture"}, {76, 26, {255, 0, 255}, "the no-texture picture"}},
                8));
            EXPECT_GT(sLitPixelsInRows(picture, kTextTop, kTextTop + 16), 0)
                << "the granted run writes no text";
            return;
        }
        const double agreement = picture.mfAgreement(*mGranted, 0);
        if (agreement < 1) picture.mfSave(saved + ".lacking");
        EXPECT_EQ(agreement, 1) << which << " lacks something that an open loads";
    }

    /// With memory again: an open that answered 1 draws at once what a granted one draws, and a host that
    /// restarts the renderer once more sees it open and draw so too.
    void mfJudgeAndRestart(const SRefusedOperation& operation) {
        if (operation.mIsOpen && mfRenderer().mfIsOpen()) mfExpectWhole("an open that answered 1");
        mfRenderer().mfClose(1);
        mfOpen();
        mfExpectWhole("the next open");
        mPlugin->mfDestroy();
        mfTakeErrors();
    }

    std::optional<CPicture> mGranted;
};

TEST_P(RefusedMemory, FailsTheOperationCleanlyAndGoesOn) {
    const SRefusedOperation& operation = std::get<1>(GetParam());
    SweepRefusals(mEngine, {.mName = operation.mName,
                            .mSetUp =
                                [&] {
                                    mfStartAgain();
                                    operation.mSetUp(*this);
                                },
                            .mRun = [&] { return operation.mRun(*this); },
                            .mTearDown = [&] { mfJudgeAndRestart(operation); },
                            .mMostAttempts = operation.mMostAttempts});
}

INSTANTIATE_TEST_SUITE_P(, RefusedMemory,
                         testing::Combine(testing::Values(EBackEnd::Ossel, EBackEnd::Dravik),
                                          testing::ValuesIn(kOperations)),
                         [](const auto& test) {
                             return std::string(NameOf(std::get<0>(test.param))) +
                                    std::get<1>(test.param).mName;
                         });

class OsselRefusedReopen : public COsselTest {
protected:
    OsselRefusedReopen() { WriteRedPicture(); }
};

TEST_F(OsselRefusedReopen, KeepsTheContentOfTheRestartOnlyUntilAFullClose) {
    // The first cycles fill caches that stay, and the texture table keeps its records.
    for (int cycle = 0; cycle < 2; ++cycle) {
        mfOpen().mfLoadPic(kRedPicture, 0);
        mfRenderer().mfClose(0);
    }
    const size_t closed = mMemory.mfLiveBytes();

    OpenAndCloseForARestart(*this);
    mMemory.mfFailAfter(0);
    EXPECT_FALSE(mfTryOpen());
    mMemory.mfStopFailing();
    mfRenderer().mfClose(0);
    EXPECT_LE(mMemory.mfLiveBytes(), closed);

    mfTakeErrors();
    mfOpen();
    EXPECT_TRUE(DrawsTheRedPicture(*this));
}

}  // namespace

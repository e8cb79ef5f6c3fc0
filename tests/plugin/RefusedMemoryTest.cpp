// The host refuses memory part-way through an operation of a DLL. The operation fails, or does without what
// it could not have, and says so; afterwards, with memory again, the renderer opens and draws as usual.

#include "tests/plugin/RedPicture.h"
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
};

void PrintTo(const SRefusedOperation& operation, std::ostream* out) {
    *out << operation.mName;
}

void sNothing(CRig&) {}

bool sOpen(CRig& rig) {
    return rig.mfTryOpen();
}

/// A model load makes a row too: its set-up writes the file and opens, its run loads and tells whether
/// the model came whole.
const SRefusedOperation kOperations[] = {
    {"OpenAfterConstruction", sNothing, sOpen, kMostOpenAttempts},
    {"OpenAfterRestart", OpenAndCloseForARestart, sOpen, kMostOpenAttempts},
};

class RefusedMemory : public testing::WithParamInterface<std::tuple<EBackEnd, SRefusedOperation>>,
                      public CRigTest {
protected:
    RefusedMemory() : CRigTest(std::get<0>(GetParam())) { WriteRedPicture(); }

    /// Each attempt starts from the export, so that an open after construction is really the first.
    void mfStartAgain() {
        mPlugin->mfDestroy();
        mfConstruct();
    }

    /// With memory again: a host that restarts the renderer once more sees it open and draw as usual.
    void mfRestartAndDraw() {
        mfRenderer().mfClose(1);
        mfOpen();
        EXPECT_TRUE(DrawsTheRedPicture(*this));
        mPlugin->mfDestroy();
        mfTakeErrors();
    }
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
                            .mTearDown = [&] { mfRestartAndDraw(); },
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

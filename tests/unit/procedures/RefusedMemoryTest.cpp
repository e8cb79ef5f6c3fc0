// A procedure that a script declares, up to its first bind, with the host refusing memory.

#include "effectors/ProcedureLink.h"
#include "lumra/SparksProcedure.h"
#include "lumra/WaterProcedure.h"
#include "tests/support/RefusalSweep.h"
#include "tests/unit/procedures/ProcedureTest.h"

using namespace testing;

class RefusedMemory : public CProcedureTest {
public:
    RefusedMemory() { mRenderer.mRecording = false; }

    /// Declares "Proc" from a copy of `script`, as the effector compiler does, and binds it once to the
    /// picture. True when it has all of its images.
    bool mfDeclareAndBind(const char* type, std::string& script) {
        const int index = DeclareProcedure(type, "Proc", script.data());
        if (index < 0) return false;
        CTexProcedure& procedure = *CTexProcedure::mfForName("Proc", EPT_None);
        mfBind(procedure, mPicture, 0.1);
        mfBind(procedure, mPicture, 0.2);
        return procedure.mImage != nullptr;
    }

    STexPic* mPicture = mfRamp("picture", 32);
    STexPic* mRipples = mfRamp("ripples", 32, 3);
};

TEST_F(RefusedMemory, LeavesOutOfAProcedureWhatItCannotHaveAndTheNextLoadHasItAll) {
    const struct {
        const char* mType;
        const char* mScript;
        /// With memory, after the bind.
        std::function<void(CTexProcedure&)> mCheck;
    } kinds[] = {
        {"Water", "USize = 32 VSize = 32 Drop 'FixedDepth' { X = 4 Y = 4 Depth = 9 }",
         [](CTexProcedure& water) { EXPECT_NE(static_cast<CWaterProcedure&>(water).mField, nullptr); }},
        {"WaterPhong", "USize = 32 VSize = 32 Refraction",
         [](CTexProcedure& water) { EXPECT_NE(static_cast<CWaterPhongProcedure&>(water).mField, nullptr); }},
        {"Sparks",
         "USize = 32 VSize = 32 LimitSparks = 40 Spark 'Burn' { Heat = 200 } Spark 'Sparkle' { Heat = 100 }",
         [](CTexProcedure& procedure) {
             const auto& sparks = static_cast<CSparksProcedure&>(procedure);
             EXPECT_EQ(sparks.mSparks.Num(), 40);
             EXPECT_EQ(sparks.mNumActive, 2);
         }},
        {"Glass", "USize = 32 VSize = 32 GlassTexture = ripples", {}},
    };
    for (const auto& kind : kinds) {
        std::string script;
        const size_t requests = SweepRefusals(
            mEngine, {
                         .mName = kind.mType,
                         .mSetUp = [&] { script = kind.mScript; },
                         .mRun = [&] { return mfDeclareAndBind(kind.mType, script); },
                         .mTearDown = [] { CTexProcedure::mfClearAll(); },
                         .mAfter =
                             [&] {
                                 script = kind.mScript;
                                 ASSERT_TRUE(mfDeclareAndBind(kind.mType, script)) << mLog.mfProblems();
                                 CTexProcedure& procedure = *CTexProcedure::mfForName("Proc", EPT_None);
                                 if (kind.mCheck) kind.mCheck(procedure);
                                 mRenderer.mRecording = true;
                                 EXPECT_TRUE(mfBind(procedure, mPicture, 0.3)) << "the image is not drawn";
                                 mRenderer.mRecording = false;
                                 CTexProcedure::mfClearAll();
                             },
                     });
        EXPECT_GE(requests, 3u) << kind.mType;  // the procedure, its place in the list and an image
    }
}

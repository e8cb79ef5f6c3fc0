// A procedure that a script declares, up to its first bind, with the host refusing memory.

#include "effectors/ProcedureLink.h"
#include "lumra/SparksProcedure.h"
#include "lumra/WaterProcedure.h"
#include "tests/support/RefusalSweep.h"
#include "tests/unit/procedures/ProcedureTest.h"

using namespace testing;

class RefusedMemory : public CProcedureTest {
public:
    // While recording is off, the result of mfBind means nothing, as it counts recorded uploads.
    RefusedMemory() { mRenderer.mRecording = false; }

    /// Declares "Proc" from `script`, as the effector compiler does, and binds it twice to the picture.
    CTexProcedure* mfDeclareAndBind(const char* type, std::string& script) {
        // The loader gets a writable pointer into the script, so callers refill the string before
        // each declaration.
        if (DeclareProcedure(type, "Proc", script.data()) < 0) return nullptr;
        CTexProcedure* procedure = CTexProcedure::mfForName("Proc", EPT_None);
        mfBind(*procedure, mPicture, 0.1);
        // The later time asks for another frame, from a procedure that may have got only part of
        // its memory during the first bind.
        mfBind(*procedure, mPicture, 0.2);
        return procedure;
    }

    // Both textures match the 32 x 32 of the scripts; with another size the image would not be
    // drawn.
    STexPic* mPicture = mfRamp("picture", 32);
    STexPic* mRipples = mfRamp("ripples", 32, 3);
};

TEST_F(RefusedMemory, LeavesOutOfAProcedureWhatItCannotHaveAndTheNextLoadHasItAll) {
    const auto water = [](const CTexProcedure& procedure) {
        return procedure.mImage && static_cast<const CWaterBaseProcedure&>(procedure).mField;
    };
    const struct {
        const char* mType;
        const char* mScript;
        /// Whether it has all that the script asks for.
        std::function<bool(const CTexProcedure&)> mIsWhole;
    } kinds[] = {
        {"Water", "USize = 32 VSize = 32 Drop 'FixedDepth' { X = 4 Y = 4 Depth = 9 }", water},
        {"WaterPhong", "USize = 32 VSize = 32 Refraction", water},
        {"Sparks",
         "USize = 32 VSize = 32 LimitSparks = 40 Spark 'Burn' { Heat = 200 } Spark 'Sparkle' { Heat = 100 }",
         [](const CTexProcedure& procedure) {
             const auto& sparks = static_cast<const CSparksProcedure&>(procedure);
             // All 40 slots must be there and both scripted sparks in them; a list that is missing
             // or short counts as incomplete.
             return sparks.mImage && sparks.mSparks.Num() == 40 && sparks.mNumActive == 2;
         }},
        {"Glass", "USize = 32 VSize = 32 GlassTexture = ripples",
         [](const CTexProcedure& procedure) { return procedure.mImage != nullptr; }},
    };
    for (const auto& kind : kinds) {
        std::string script;
        // False both when there is no procedure and when it lacks a part. Under refusals either is
        // acceptable, as long as declaring and binding get through.
        const auto declare = [&] {
            const CTexProcedure* procedure = mfDeclareAndBind(kind.mType, script);
            return procedure && kind.mIsWhole(*procedure);
        };
        // Clearing after a run matters because a half-equipped procedure would otherwise be found
        // by its name in the next one.
        const size_t requests = SweepRefusals(
            mEngine,
            {
                .mName = kind.mType,
                .mSetUp = [&] { script = kind.mScript; },
                .mRun = declare,
                .mTearDown = [] { CTexProcedure::mfClearAll(); },
                .mAfter =
                    [&] {
                        script = kind.mScript;
                        // The assertion leaves only this lambda, not the test. With memory
                        // available again, the same script has to give a complete procedure.
                        ASSERT_TRUE(declare()) << mLog.mfProblems();
                        mRenderer.mRecording = true;
                        // The time must be later than the 0.2 of the last bind, since binding
                        // again at the same time uploads nothing. Recording has to be on for the
                        // upload to be counted.
                        EXPECT_TRUE(mfBind(*CTexProcedure::mfForName("Proc", EPT_None), mPicture, 0.3))
                            << "the image is not drawn";
                        mRenderer.mRecording = false;
                        CTexProcedure::mfClearAll();
                    },
            });
        EXPECT_GE(requests, 3u) << kind.mType;  // the procedure, its place in the list and an image
    }
}

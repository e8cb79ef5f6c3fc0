/*
 * Checks how a layer gets bound to a procedure that a script has declared, and what becomes of the
 * texture the procedure draws into. mfDeclare has to run first, since the layer finds the
 * procedure by name and compares its size with that of the texture. The outcome shows in the
 * stage's mProcedure and mTexture, in the texture flags and in the log.
 */
#include "effectors/ProcedureLink.h"
#include "lumra/TexProcedure.h"
#include "tests/unit/effectors/EffectorTest.h"

namespace {

class ProcedureLayers : public CEffectorTest {
protected:
    /// Declares the procedure "Pool" and gives it the size of the test textures.
    CTexProcedure& mfDeclare(const std::string& className) {
        mfCompile("TexProcedure '" + className + "::Pool' {}");
        // Looked up in lower case although declared as 'Pool', so the search must ignore case.
        CTexProcedure& procedure = *FindProcedure("pool");
        procedure.mWidth = procedure.mHeight = 64;
        return procedure;
    }
};

TEST_F(ProcedureLayers, TheEditorLearnsWhichEffectorDeclaredWhat) {
    gEditorMode = 1;
    const SEffector& ef = mfCompile("TexProcedure 'Unknown::A' {} TexProcedure 'Unknown::B'");
    EXPECT_EQ(ef.mFlags, 0x20001000u);
    // The list holds the numbers of the procedures in the order of their declaration; the second
    // counts even without a body.
    EXPECT_THAT(std::vector(gEfProcLists[ef.mId].begin(), gEfProcLists[ef.mId].end()), ElementsAre(0, 1));
    EXPECT_NE(FindProcedure("B"), nullptr);
}

TEST_F(ProcedureLayers, TheTextureIsPalettedOnlyWhereTheDeviceCan) {
    CTexProcedure& procedure = mfDeclare("Unknown");
    procedure.mFlags |= PF_PALETTED;
    EXPECT_EQ(mfCompileLayer("Procedure 'Pool'").mStages[0].mProcedure, &procedure);
    EXPECT_EQ(mfTexture("wall")->mFlags, TF_PROCEDURAL);

    // The procedure has asked for a palette since before the first compile; just the device
    // feature is new here.
    mRenderer.mFeatures |= RFT_PALETTED;
    mfCompileLayer("Procedure 'Pool'");
    EXPECT_EQ(mfTexture("wall")->mFlags, TF_PROCEDURAL | TF_PALETTED);
}

TEST_F(ProcedureLayers, SparksHaveNoMipsAndWhiteIsLoadedAnewForTheProcedure) {
    const CTexProcedure& procedure = mfDeclare("Sparks");
    mfCompileLayer("Procedure 'Pool'");
    EXPECT_EQ(mfTexture("wall")->mFlags, TF_PROCEDURAL | TF_LINEAR | TF_NOMIPS);

    const SEfStage& stage = mfCompileLayer("Procedure 'Pool' Map '$WhiteImage'").mStages[0];
    EXPECT_EQ(stage.mProcedure, &procedure);
    EXPECT_STREQ(stage.mTexture->mName, "T00/white");
}

TEST_F(ProcedureLayers, WithoutAFittingTextureTheProcedureIsDropped) {
    mfDeclare("Unknown");
    // One side that differs is enough: the width still fits, but 32 isn't the procedure's 64.
    mfTexture("small")->mSrcHeight = 32;
    mRenderer.mMissingTextures = {"lost"};
    const std::pair<std::string, const char*> cases[] = {
        {"small", "Texture 'small' size not correspond to Procedure 'Pool' size in Effector 'Test'\n"},
        {"lost", "Couldn't load ProcTexture 'lost' in Effector 'Test'\n"},
    };
    for (const auto& [map, message] : cases) {
        const SEfStage& stage = mfCompileLayer("Procedure 'Pool' Map '" + map + "'").mStages[0];
        EXPECT_EQ(stage.mProcedure, nullptr);
        EXPECT_EQ(stage.mTexture, mRenderer.mNoTexture);
        // Exactly one warning is allowed, so in the second turn the message of the first must be
        // gone.
        EXPECT_THAT(mLog.mfWarnings(), ElementsAre(message));
    }
}

}  // namespace

/*
 * Calls the renderer's smaller entry points one by one: variables, fog and shadow modes, the
 * border of an inset view, lists for the editor, light materials and model loading. A test sets
 * some state, makes the call and reads back either the renderer's fields or what the fixture
 * recorded, such as pictures, materials and log lines. Only the tests that draw or compile scripts
 * open the renderer first.
 */
#include "effectors/EffectorStore.h"
#include "lumra/LightMaterial.h"
#include "tests/unit/frontend/EffectTest.h"

using namespace testing;
using Render3D = CRendererTest;

TEST_F(Render3D, RegistersItsVariablesOnce) {
    CRender3D::mfRegisterVariables();
    const std::vector<SCVar*>& variables = mVariables.mfRegistered();
    ASSERT_EQ(variables.size(), 80u);
    EXPECT_STREQ(variables.front()->mName, "r_Hand");
    EXPECT_STREQ(variables.back()->mName, "r_CompressTextures");

    // Taking the flag clears it, so the check below sees a mark made by mfChangeVariables. The
    // list above is a reference, which is how it can be seen to empty at the end.
    r_ZFar.mfTakeModified();
    CRender3D::mfChangeVariables();
    EXPECT_TRUE(r_ZFar.mfTakeModified());
    CRender3D::mfUnRegisterVariables();
    EXPECT_THAT(variables, IsEmpty());
}

TEST_F(Render3D, FogModeIsChosenByName) {
    // Case is ignored, a null name counts as "exp2", and an unknown name turns fog off.
    for (const auto& [name, mode] : {std::pair<const char*, int>{"exp2", EFM_Exp2},
                                     {nullptr, EFM_Exp2},
                                     {"Fog", EFM_None},
                                     {"LINEAR", EFM_Linear},
                                     {"Exp", EFM_Exp}}) {
        const SFogParams fog = {name, {1, 0, 0}, 5};
        mRenderer.mfSetFogMode(&fog);
        EXPECT_EQ(mRenderer.mFogMode, mode);
    }
}

TEST_F(Render3D, ShadowsNeedFourStencilBits) {
    mVariables.mfSet("r_Shadows", "2");
    mRenderer.mStencilBits = 3;
    EXPECT_EQ(mRenderer.mfGetShadowMode(), 0);
    mRenderer.mStencilBits = 4;
    EXPECT_EQ(mRenderer.mfGetShadowMode(), 2);
}

TEST_F(Render3D, AnInsetViewGetsFourBorderStrips) {
    mfOpen();
    mView.mParams.mFlags = VF_NO_WORLD;
    mfDraw();
    EXPECT_THAT(mRenderer.mPictures, IsEmpty());

    mView.mParams.mRect = {40, 30, 500, 400};
    mfDraw();
    const auto strip = [](int x, int y, int w, int h) {
        return FieldsAre("Detail/darkgrn", FieldsAre(x, y, w, h));
    };
    // The side strips take the full height and the other two just the view's width, so none
    // overlap: 640 - 540 = 100 on the right, 480 - 430 = 50 at the far edge.
    EXPECT_THAT(mRenderer.mPictures, ElementsAre(strip(0, 0, 40, 480), strip(540, 0, 100, 480),
                                                 strip(40, 0, 500, 30), strip(40, 430, 500, 50)));
}

TEST_F(Render3D, TheEditorReachesScriptsAndGlobals) {
    mfOpen(".Effector 'a' { } .Effector 'b' { }");
    const char* file = mRenderer.mfGetEfFileNames()[0];
    // A second listing must start afresh, not append to the first. The span of 3 takes in the
    // closing null.
    for (int pass = 0; pass < 2; ++pass)
        EXPECT_THAT(std::span(mRenderer.mfListEfInScript(file), 3),
                    ElementsAre(StrEq("a"), StrEq("b"), nullptr));
    EXPECT_EQ(mRenderer.mfListEfInScript("other.les"), nullptr);

    std::set<void*> globals;
    for (int id = 0; id <= 16; ++id) globals.insert(mRenderer.mfGetEfGlobal(id));
    EXPECT_EQ(globals.size(), 16u) << "fifteen, and NULL";
    EXPECT_EQ(mRenderer.mfGetEfGlobal(15), &gSkyEffector);
}

TEST_F(Render3D, LightMaterialsKeepTheirAddress) {
    SLightMaterial* metal = SLightMaterial::mfAdd("Metal");
    // Enough additions to make a growing array move its contents, which would leave metal
    // dangling.
    for (int i = 0; i < 100; ++i) SLightMaterial::mfAdd(("filler" + std::to_string(i)).c_str());
    EXPECT_EQ(SLightMaterial::mfAdd("metal"), metal);
    EXPECT_EQ(SLightMaterial::mfGet("METAL"), metal);
    EXPECT_EQ(SLightMaterial::mfGet("Wood"), nullptr);
    EXPECT_EQ(SLightMaterial::mfAdd(nullptr), nullptr);
    EXPECT_THAT(mLog.mfWarnings(), ElementsAre("Can't find LightMaterial 'Wood'\n"));

    // Setting or clearing twice in a row is recorded once, because a repeat changes nothing.
    for (int pass = 0; pass < 2; ++pass) metal->mfSetCurrent();
    for (int pass = 0; pass < 2; ++pass) SLightMaterial::mfClearCurrent();
    EXPECT_THAT(mRenderer.mMaterials, ElementsAre(metal, nullptr));
}

TEST_F(Render3D, OnlyTheLowBitOfTheQuietWordSilencesALoad) {
    for (const auto& [quiet, numReports] : {std::pair{1, 0}, {3, 0}, {2, 1}, {0, 1}}) {
        mLog.mfClear();
        // A name of its own makes each load a first one, so an earlier failure cannot answer for
        // it.
        const std::string name = "missing" + std::to_string(quiet) + ".llv";
        EXPECT_FALSE(mRenderer.mfLoadModel(name.c_str(), quiet)->mLoaded);
        EXPECT_EQ(mLog.mfCount("not found"), numReports) << "quiet word " << quiet;
    }
}

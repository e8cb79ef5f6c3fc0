/*
 * Loads small levels made in memory and checks how their surfaces are bound to effectors,
 * textures, light styles and the sky. Each test builds a level, sets variables or store entries
 * first where loading depends on them, and then loads it through the fixture. The results are read
 * from the returned level or from globals such as gWorld, gSkyEffector and gEffectorSystem, which
 * describe the latest load. Some tests also draw a frame, to see that the binding reaches the
 * renderer.
 */
#include "frontend/elements/Curve.h"
#include "frontend/elements/PolyMesh.h"
#include "tests/unit/models/LevelFixture.h"

using namespace content;
using namespace testing;

namespace {

// Adds two effectors to the mixed level's own: 'night' is a sky with a box but no layer, and
// 'unlit' has a layer that uses no lightmap.
class LevelPrepare : public CLevelTest {
public:
    LevelPrepare()
        : CLevelTest(R"(
            .Effector 'night' { Params ( SkyBox = Sky/night ) }
            .Effector 'unlit' { Layer ( Map = unlit ) }
        )") {}

    // Stands in front of the eye, which the fixture puts at (16, 128, 64), and faces back at it,
    // so that a drawn frame contains it.
    static SQuad mfAhead() { return QuadFacing({100, 128, 64}, {-1, 0, 0}, 64, 64); }
    // Reads the level loaded last. The cast holds just for surfaces whose element is a polygon
    // mesh, not for a curve or a sky, whose element is null.
    static CREPolyMesh& mfFace(int surface) {
        return *static_cast<CREPolyMesh*>(gWorld->mSurfaces[surface].mElement);
    }

    // Slots of the store may be null, so each is tested before its name is compared.
    static bool mfIsInStore(const char* name) {
        return std::any_of(gEffectors.mData, gEffectors.mData + gNumEffectors,
                           [&](const SEffector* ef) { return ef && EqualNoCase(ef->mName, name); });
    }
};

// With a texture of 256 x 32 the coordinates (64, 16) become (0.25, 0.5); without one they become
// 64 / 64 and 16 / 64.
TEST_F(LevelPrepare, DividesTexelCoordinatesByTheSizeOfTheBaseTexture) {
    // The size has to be known before the level is loaded, because loading does the division.
    mRenderer.mfTexture("wide").mSrcWidth = 256;
    mRenderer.mfTexture("wide").mSrcHeight = 32;
    SLevelFile file = MixedLevel();
    for (auto& vertex : file.vertices) vertex.texture = {64, 16};
    for (int surface : {kMixedFlag, kMixedArch, kMixedMist}) file.surfaces[surface].keepTexCoords = 0;
    file.surfaces[kMixedFlag].texInfo = file.surfaces[kMixedArch].texInfo = file.FindTexInfo("wide");
    // The last surface has the same texture but keeps its flag, so a difference in the result
    // comes from the flag alone.
    file.surfaces.back().texInfo = file.FindTexInfo("wide");
    const CModelBsp& level = mfLoad(file);

    EXPECT_THAT(mfFace(kMixedFlag).mVerts[3].mST, FieldsAre(0.25f, 0.5f));
    const auto& arch = *static_cast<CRECurve*>(level.mSurfaces[kMixedArch].mElement);
    EXPECT_THAT(arch.mGrid[arch.mWidth * arch.mHeight - 1].mST, FieldsAre(0.25f, 0.5f));
    EXPECT_THAT(mfFace(kMixedMist).mVerts[0].mST, FieldsAre(1.0f, 0.25f)) << "no texture counts as 64 x 64";
    EXPECT_THAT(mfFace(level.mNumSurfaces - 1).mVerts[0].mST, FieldsAre(64.0f, 16.0f))
        << "flagged to be kept";
}

TEST_F(LevelPrepare, EachLightmapGetsItsOwnEffector) {
    CLevelBuilder builder;
    builder.light = EvenLight({1, 1, 1});
    // At half a unit per texel a quad of 64 units needs 128 texels each way, which gives each quad
    // a lightmap page to itself.
    builder.lightmapTexelSize = 0.5f;
    for (const char* name : {"wall", "other", "WALL"}) builder.AddQuad(name, mfAhead());
    const auto surfaces = mfLoad(builder).mfSurfaces();
    for (int i = 0; i < 3; i++) EXPECT_EQ(surfaces[i].mEffector->mLightmap, gLightmapTextures[i]);
    // "wall" and "WALL" are one name on two lightmaps. Their effectors get neighbouring ids
    // although "other" was loaded between them, and the later one gets the lower id.
    EXPECT_EQ(surfaces[0].mEffector->mId, surfaces[2].mEffector->mId + 1);
    EXPECT_TRUE(mLog.mfContains("  Created 3 Effectors!\n\n"));
}

TEST_F(LevelPrepare, LightStylesNeedALightmapThatIsShown) {
    CLevelBuilder builder;
    for (const char* name : {"wall", "unlit"})
        builder.AddQuad(name, mfAhead()).styles = {{5, EvenLight({1, 0, 0})}};
    const auto surfaces = mfLoad(builder).mfSurfaces();
    EXPECT_EQ(surfaces[0].mNumLightStyles, 1);
    EXPECT_EQ(surfaces[0].mLightStyles->mStyle, 5);
    EXPECT_EQ(surfaces[1].mNumLightStyles, 0);

    // Loading decides which lightmap and styles a surface gets, so the variable has to be set
    // before the level is loaded again.
    mVariables.mfSet("r_FullBright", "1");
    const SWorldSurface& bright = mfLoad(builder).mSurfaces[0];
    EXPECT_EQ(bright.mLightmap, LIGHTMAP_WHITE);
    EXPECT_EQ(bright.mNumLightStyles, 0);
}

TEST_F(LevelPrepare, TheFirstSkyWithABoxServesAllSkySurfaces) {
    CLevelBuilder builder;
    // "unlit" has no box and is passed over, so "day" is the first that counts. The surface of
    // "night" is then pointed at "day" through its texture info.
    for (const char* name : {"unlit", "day", "night"}) builder.AddQuad(Sky(name), mfAhead());
    builder.AddQuad("day", mfAhead());
    const auto surfaces = mfLoad(builder).mfSurfaces();

    ASSERT_NE(gSkyEffector, nullptr);
    EXPECT_STREQ(gSkyEffector->mName, "day");
    EXPECT_STREQ(gEffectorSystem.mLightning.mEffector->mName, "bolt");
    EXPECT_EQ(surfaces[2].mElement, nullptr);
    EXPECT_EQ(surfaces[2].mTexInfo->mEffector, gSkyEffector);
    EXPECT_EQ(surfaces[3].mEffector, nullptr) << "a sky effector on an ordinary surface";
    EXPECT_THAT(mfDrawnNames(), Contains("unlit")) << "a sky without a box is a wall";
}

TEST_F(LevelPrepare, ASkyThatWasCompiledBeforeKeepsItsBox) {
    for (const std::string name : {"day", "night", "day"}) {
        CLevelBuilder builder;
        builder.AddQuad(Sky(name), mfAhead());
        EXPECT_EQ(mfLoad(builder).mSurfaces[0].mElement, nullptr);
        EXPECT_EQ(gEffectorSystem.mSky.mBoxTextures[0], &mRenderer.mfTexture("Sky/" + name + "_rt"));
        // "night" has no lightning, so the bolt left by "day" must be cleared; the second "day"
        // must bring it back from an effector that is already in the store.
        EXPECT_EQ(gEffectorSystem.mLightning.mEffector != nullptr, name == "day");
    }
}

TEST_F(LevelPrepare, ASoundBrushDeletesOnlyAnEffectorThatItCompiled) {
    constexpr int kCave = 8;
    SLevelFile file = MixedLevel();
    EXPECT_EQ(mfLoad(file).mBrushes[1].mSndEnvironment, kCave);
    EXPECT_FALSE(mfIsInStore("cave"));

    // Now the effector is in the store before the level asks for it. Deleting it after reading its
    // environment would leave this pointer dangling.
    const SEffector* inUse = mfEffector("cave", EET_World);
    EXPECT_EQ(mfLoad(file).mBrushes[1].mSndEnvironment, kCave);
    EXPECT_TRUE(mfIsInStore("cave"));
    EXPECT_STREQ(inUse->mName, "cave");
}

TEST_F(LevelPrepare, OnlyFacesThatKeepTheirEdgesGetEdgeWords) {
    mfLoad(MixedLevel());
    EXPECT_THAT(std::span(mfFace(kMixedFlag).mEdgeWords, 4), Each(0u));
    EXPECT_EQ(mfFace(kMixedMist).mEdgeWords, nullptr);
}

TEST_F(LevelPrepare, AWorldModelKeepsItsEdgesWithoutEdgeWords) {
    CLevelBuilder builder;
    // This mesh uses the effector that gave a face its edge words in the test above, but has to be
    // drawn without them.
    builder.AddMesh("flag", {{{100, 140, 40}}, {{100, 128, 60}}, {{100, 116, 40}}}, {0, 1, 2});
    mfLoad(builder);
    EXPECT_THAT(mfDrawnNames(), Contains("flag"));
}

TEST_F(LevelPrepare, TooManyNamesAreReportedOnceAndStillBound) {
    CLevelBuilder builder;
    for (int i = 0; i < 1030; i++) builder.AddQuad("n" + std::to_string(i), mfAhead());
    // The last name lies past the limit and must still find its effector. The load clears the log,
    // so the error checked next comes from this load.
    EXPECT_STREQ(mfLoad(builder).mSurfaces[1029].mEffector->mName, "n1029");
    EXPECT_THAT(mLog.mfErrors(), ElementsAre("MAX_MAP_EFFECTORS"));
}

}  // namespace

/*
 * Writes level files, loads them and compares the level in memory with values worked out by hand:
 * geometry, collision data, lightmap pages, light styles, the light grid and fog. Most tests start
 * from MixedLevel and change a few bytes or records before loading. Variables and the service
 * flags gSwapRB and gNoRender are read during the load, so a test sets them first and loads again
 * for each setting. The last test checks the end of a level's life, when effectors and models are
 * freed.
 */
#include "engine_link/Services.h"
#include "frontend/elements/Curve.h"
#include "frontend/elements/PolyMesh.h"
#include "tests/unit/models/LevelFixture.h"

using namespace content;
using namespace testing;

namespace {

using LevelReader = CLevelTest;

// A page is a flat run of bytes, four to a texel; index 1 therefore starts at byte 4.
SColor8 sTexel(const std::vector<uint8_t>& page, int index) {
    return {page[index * 4], page[index * 4 + 1], page[index * 4 + 2], page[index * 4 + 3]};
}

TEST_F(LevelReader, DrawsEveryKindOfSurfaceInBothVersions) {
    for (int version : {50, 51}) {
        SLevelFile file = MixedLevel();
        file.version = version;
        // The two versions are tried with names of 35 and 63 letters, which must come back whole.
        const std::string longest(version == 50 ? 35 : 63, 'n');
        file.FindTexInfo(longest);

        const CModelBsp& level = mfLoad(file);
        EXPECT_EQ(mLog.mfProblems(), "");
        ASSERT_TRUE(level.mLoaded);
        EXPECT_EQ(gWorld, &level);
        EXPECT_TRUE(mLog.mfContains("  1 Curve patches loaded\n") &&
                    mLog.mfContains("  2 World effects loaded\n"));
        EXPECT_EQ(level.mTexInfo[level.mNumTexInfo - 1].mName, longest);
        EXPECT_EQ(level.mSurfaces[kMixedOak].mObject->mOrigin, Vec3(220, 128, 0));
        EXPECT_THAT(mfDrawnNames(), IsSupersetOf({"wall", "floor", "flag", "arch", "rock", "mist", "bark"}));
        EXPECT_THAT(mfDrawnNames(), Not(Contains("door")));
    }
}

TEST_F(LevelReader, KeepsWhatTheHostCollidesWith) {
    const SLevelFile file = MixedLevel();
    CModelBsp& level = mfLoad(file);

    // The arrays hold 12 planes and 7 leafs beyond those of the file. The leafs are in use but not
    // counted by mNumLeafs.
    EXPECT_EQ(level.mPlanes.mnUse, int(file.planes.size()) + 12);
    EXPECT_EQ(level.mLeafs.mnUse, level.mNumLeafs + 7);
    EXPECT_EQ(level.mNumClusters, 2);
    // Bounds are spread by one unit. The radius reaches from the origin to the farthest corner,
    // here (321, 257, 129), which is about 431.
    EXPECT_EQ(level.mSubModels[0].mMins, Vec3(-1, -1, -1));
    EXPECT_FLOAT_EQ(level.mSubModels[0].mRadius, Length({321, 257, 129}));
    EXPECT_EQ(level.mSubModels[1].mHostWord40, level.mNumSurfaces - 1);
    EXPECT_EQ(std::string(level.mObjects, level.mObjects + file.objects.size()), "the host's own");

    const SWorldLeaf* rock = level.mfPointInLeaf({-10, 128, 64});
    ASSERT_EQ(rock->mHostWords[1], 1);
    // The leaf's first host word is an index into mLeafBrushes and its second the number of
    // entries there; each entry is in turn an index into mBrushes.
    const SWorldBrush& brush = level.mBrushes[level.mLeafBrushes[rock->mHostWords[0]]];
    EXPECT_EQ(brush.mContents, SLevelFile::kSolid);
    ASSERT_EQ(brush.mNumSides, 6);
    const SWorldBrushSide& side = level.mBrushSides[brush.mFirstSide];
    EXPECT_STREQ(side.mTexInfo->mName, "Clip");
    // Bit 0 stands for a negative x in the normal. The point is inside the brush, so it lies
    // behind the plane of this side.
    EXPECT_EQ(side.mPlane->signbits, 1);
    EXPECT_LT(side.mPlane->DistanceTo({-10, 128, 64}), 0);

    const SWorldLeaf* room = level.mfPointInLeaf({180, 190, 60});
    ASSERT_EQ(room->mNumPatches, 1);
    EXPECT_EQ(room->mPatches[0], static_cast<CRECurve*>(level.mSurfaces[kMixedArch].mElement)->mCollide);
    EXPECT_EQ(room->mPatches[0]->mCheckCount, -1);
}

// The shift is the variable less the device's own: 2 - 0 turns 10 into 40, 2 - 1 into 20, and 0 -
// 1 into 5. With a shift of 2 the texel (100, 50, 0) would be (400, 200, 0); scaling all of it by
// 255 / 400 gives (255, 127, 0), where clamping each channel would change the hue.
TEST_F(LevelReader, BrightensLightWithoutChangingItsHue) {
    struct SCase {
        const char *variable, *value;
        int deviceShift;
        SColor8 dim, bright;
    };
    // Variables stay set from one case to the next, so the order counts: the overbright cases run
    // before r_LightMap and r_VertexLight replace the colours altogether.
    const SCase cases[] = {
        {"r_MapOverbrightBits", "2", 0, {40, 80, 120, 255}, {255, 127, 0, 255}},
        {"r_MapOverbrightBits", "2", 1, {20, 40, 60, 255}, {200, 100, 0, 255}},
        {"r_MapOverbrightBits", "0", 1, {5, 10, 15, 255}, {50, 25, 0, 255}},
        // Brightness 18.89 and 67.25 give the hues 0.0529 and 0.0149.
        {"r_LightMap", "2", 0, {127, 33, 0, 255}, {127, 9, 0, 255}},
        {"r_VertexLight", "1", 0, {255, 255, 255, 255}, {255, 255, 255, 255}},
    };
    SLevelFile file = MixedLevel();
    // The file has three bytes to a texel, so these are the first two texels of page 0; the loaded
    // page adds an alpha of 255.
    std::ranges::copy(Bytes{10, 20, 30, 100, 50, 0}, file.lighting.begin());
    for (const SCase& test : cases) {
        SCOPED_TRACE(std::string(test.variable) + " " + test.value);
        mVariables.mfSet(test.variable, test.value);
        mRenderer.mOverbrightShift = test.deviceShift;
        mfLoad(file);
        ASSERT_EQ(mRenderer.mLight.mPages.size(), 1u);
        EXPECT_EQ(sTexel(mRenderer.mLight.mPages[0], 0), test.dim);
        EXPECT_EQ(sTexel(mRenderer.mLight.mPages[0], 1), test.bright);
    }
}

TEST_F(LevelReader, BlueFirstAppliesToPagesAndStylesButNotToTheGrid) {
    SLevelFile file = MixedLevel();
    std::ranges::copy(Bytes{10, 20, 30}, file.lighting.begin());
    std::ranges::copy(Bytes{1, 2, 3}, file.styleData.begin());
    // Two surfaces now share one run of style data. Swapping it once for each of them would put it
    // back in its old order.
    file.styleRects[1] = file.styleRects[0];
    file.gridPoints[0] = {10, 20, 30, 100, 50, 0, 7, 9};

    const CScopedFlag swap(gSwapRB);
    const CModelBsp& level = mfLoad(file);
    // The page is brightened by four and swapped, the style data is swapped but not brightened,
    // and the grid is brightened but not swapped.
    EXPECT_EQ(sTexel(mRenderer.mLight.mPages[0], 0), (SColor8{120, 80, 40, 255}));
    EXPECT_THAT(std::span(level.mLightStyles[0].mData, 3), ElementsAre(3, 2, 1));
    EXPECT_THAT(level.mGridBounds, ElementsAre(6, 5, 2));
    EXPECT_THAT(level.mGridPoints[0].mAmbient, ElementsAre(40, 80, 120));
    EXPECT_THAT(level.mGridPoints[0].mDirected, ElementsAre(255, 127, 0));
    EXPECT_EQ(level.mGridPoints[0].mLongitude, 9);
}

TEST_F(LevelReader, FogTakesItsBoxFromTheBrushAndTheRestFromTheEffector) {
    SLevelFile file = MixedLevel();
    file.fogs.push_back(file.fogs[0]);

    mVariables.mfSet("r_FogNoTess", "0");
    // A copy, because the level is loaded again below.
    const SFogVolume fog = mfLoad(file).mFogs[1];
    EXPECT_EQ(fog.mMaxs, Vec3(256, 256, 16));
    EXPECT_EQ(fog.mColor, (SColor8{255, 127, 0, 255}));
    EXPECT_FLOAT_EQ(fog.mScale, 2.0f / (100 * 100));
    // The plane is the top of the box seen from within: at z = 16 a normal of (0, 0, -1) gives a
    // distance of -16.
    EXPECT_EQ(fog.mNormal, Vec3(0, 0, -1));
    EXPECT_EQ(fog.mDist, -16);

    // In the fog texture the distance is doubled, alike in each volume and each load of the level.
    mVariables.mfSet("r_FogNoTess", "1");
    // Two volumes and two loads share this effector. If doubling wrote back to it, the distance of
    // 100 would be 400 the second time instead of 200.
    mfEffector("mist", EET_World)->mFogGen = {.eType = EWF_Sin, .mLevel = 30, .mAmp = 5};
    for (int load = 0; load < 2; load++) {
        const CModelBsp& level = mfLoad(file);
        for (int volume : {1, 2}) {
            const SFogVolume& doubled = level.mFogs[volume];
            EXPECT_EQ(doubled.mFogDensity, 200) << load << ", " << volume;
            EXPECT_EQ(doubled.mFogGen.mLevel, 60) << load << ", " << volume;
            EXPECT_EQ(doubled.mFogGen.mAmp, 10) << load << ", " << volume;
            EXPECT_FLOAT_EQ(doubled.mScale, 1.0f / (200 * 8)) << load << ", " << volume;
        }
    }

    // Back at the undoubled setting the scale again comes from 100, which shows that the effector
    // kept its own value.
    mVariables.mfSet("r_FogNoTess", "0");
    EXPECT_FLOAT_EQ(mfLoad(file).mFogs[2].mScale, 2.0f / (100 * 100));
}

// Adds an effector whose TessSize asks for finer geometry even where the others do with the coarse
// one.
class FineGeometry : public CLevelTest {
public:
    FineGeometry() : CLevelTest(".Effector 'fine' { Params ( TessSize = 64 ) Layer ( Map = fine ) }") {}
};

// A quad of two by two cells has 9 vertices and a coarse one has 4. Fog per vertex makes each quad
// in the volume fine; with r_FogNoTess just "fine" stays so, and with r_NoFog none of them. The
// fourth quad is outside the fog and has cells of its own, so it keeps 9 throughout.
TEST_F(FineGeometry, IsUsedWhereFogIsPerVertex) {
    CLevelBuilder builder;
    for (const char* name : {"plain", "fine", "mist"})
        builder.AddQuad(name, QuadFacing({50, 0, 0}, {-1, 0, 0}, 8, 8));
    builder.AddQuad("plain", QuadFacing({500, 0, 0}, {-1, 0, 0}, 8, 8)).fineCells = 2;
    builder.AddFog("mist", {{0, -50, -50}, {100, 50, 50}});
    builder.fogCells = 2;

    const auto vertexCounts = [&](const char* noFog, const char* noTess) {
        mVariables.mfSet("r_NoFog", noFog);
        mVariables.mfSet("r_FogNoTess", noTess);
        std::vector<int> counts;
        // An element of type 0 is not a mesh and counts as 0 vertices; casting it would read other
        // memory. That is what "mist" becomes without fog.
        for (const SWorldSurface& surface : mfLoad(builder).mfSurfaces())
            counts.push_back(surface.mElement->mType ? static_cast<CREPolyMesh*>(surface.mElement)->mNumVerts
                                                     : 0);
        return counts;
    };
    EXPECT_THAT(vertexCounts("0", "0"), ElementsAre(9, 9, 9, 9));
    EXPECT_THAT(vertexCounts("0", "1"), ElementsAre(4, 9, 4, 9));
    EXPECT_EQ(gWorld->mSurfaces[0].mFogNum, 1);
    EXPECT_THAT(vertexCounts("1", "1"), ElementsAre(4, 4, 0, 9));
    EXPECT_EQ(gWorld->mSurfaces[0].mFogNum, 0);
}

TEST_F(LevelReader, WithoutRenderingReadsOnlyWhatTheHostNeeds) {
    const CScopedFlag noRender(gNoRender);
    CModelBsp& level = mfLoad(MixedLevel());
    EXPECT_TRUE(level.mLoaded);
    EXPECT_EQ(mLog.mfProblems(), "");
    EXPECT_EQ(level.mNumLightmaps + level.mNumFogs + level.mNumGridPoints + level.mLightStyles.mnUse, 0);
    // Curves are still linked to their leafs, since the host collides with them even when nothing
    // is drawn.
    EXPECT_EQ(level.mfPointInLeaf({180, 190, 60})->mNumPatches, 1);
}

TEST_F(LevelReader, OutlivesItsEffectorsAndFreesEverything) {
    mfLoad(MixedLevel());
    // The first round makes the allocations that outlast a level. Forgetting them here leaves the
    // second round to be judged alone.
    CModel::mfClearAll();
    mfForgetAllocations();

    mfLoad(MixedLevel());
    mfDrawnNames();
    // Effectors go first on purpose: freeing the level afterwards must not reach into them.
    gEffectorSystem.mfClearAll();
    CModel::mfClearAll();
    EXPECT_EQ(gWorld, nullptr);
    EXPECT_THAT(mfLeaks(), IsEmpty());
}

}  // namespace

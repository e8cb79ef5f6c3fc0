/*
 * Grows trees from a handful of parameters and checks the two meshes that result, one for the
 * branches and one for the leaves, then how placements of the tree enter the render list. The
 * fixture's mfBuild sets parameters and grows the tree; parameters stay set between builds, so
 * later builds in a test name only what changes. The last two tests check the sine table and the
 * random generator by themselves.
 */
#include "frontend/elements/tree/Tree.h"

#include <numbers>

#include "effectors/ClientEffectLink.h"
#include "tests/unit/frontend/EffectTest.h"

namespace {

using testing::ElementsAre;

class Trees : public CEffectTest {
protected:
    Trees() {
        // A sort key with 9 in its effector bits, so that leaf items can be told from bark items
        // in the render list.
        mLeavesEffector.mSortKey = 9 << SRendItem::kEffectorShift;
        mTree.mfSetBark(&mEffector);
        mTree.mfSetLeaves(&mLeavesEffector);
        mObject.mOrigin = {100, 0, 0};
    }

    void mfBuild(std::initializer_list<std::pair<ETreeParam, float>> params) {
        for (auto [param, value] : params) SetTreeParam(&mTree, param, value);
        BuildTree(&mTree);
    }

    std::vector<Vec3> mfLeafCorners() const {
        return {mTree.mfLeaves()->mPositions.begin(), mTree.mfLeaves()->mPositions.end()};
    }

    SEffector mLeavesEffector;
    CRETree mTree;
};

TEST_F(Trees, AtTheirCoarsestAreATrunkWithTwoLeaves) {
    mfBuild({{ETreeParam::Depth, -1},
             {ETreeParam::Twist, 0},
             {ETreeParam::Scale, 10},
             {ETreeParam::LeafSize, 2}});
    const CREBranches& branches = *mTree.mfBranches();
    // Three rings of seven vertices: the trunk's lower end, its upper end and the root. A ring has
    // six sides, and its seventh vertex repeats the first with s = 1, so that the texture can
    // close.
    ASSERT_EQ(branches.mPositions.Num(), 21);
    ASSERT_EQ(branches.mIndices.Num(), 28);
    EXPECT_THAT(branches.mPositions[0], IsAt(1.2f, 0, 1.2f));
    // The ring narrows with the size of the children: 1.2 * 0.7071 = 0.8485.
    EXPECT_THAT(branches.mPositions[7], IsAt(0.8485f, 0, 8.8f));
    EXPECT_THAT(branches.mPositions[14], IsAt(1.8f, 0, -5));
    EXPECT_THAT(branches.mNormals[1], IsAt(0.5f, 0.866f, 0));
    EXPECT_FLOAT_EQ(branches.mTexCoords[13].s, 1);
    EXPECT_FLOAT_EQ(branches.mTexCoords[13].t, 0.76f);
    // Each strip has 14 indices. These four are the last two of the trunk's strip and the first
    // two of the root's, which joins ring 0 to ring 14.
    EXPECT_THAT(std::vector(&branches.mIndices[12], &branches.mIndices[16]), ElementsAre(13, 6, 0, 14));

    // The children are 0.7071 of the trunk's size, and lean by 45 degrees to either side.
    EXPECT_THAT(mfLeafCorners(),
                ElementsAre(IsAt(0, -14.142f, 10), IsAt(0, 14.142f, 10), IsAt(20, 14.142f, 30),
                            IsAt(20, -14.142f, 30), IsAt(0, -14.142f, 10), IsAt(0, 14.142f, 10),
                            IsAt(-20, 14.142f, 30), IsAt(-20, -14.142f, 30)));
    // At right angles to the leaf's lean, and 0.7071 long rather than 1, like the child's size.
    EXPECT_THAT(mTree.mfLeaves()->mNormals[0], IsAt(0.5f, 0, -0.5f));
}

TEST_F(Trees, ForkUntilTheBranchesAreTooSmallOrTooDeep) {
    const struct {
        float mDepth, mTreeDepth;
        int mLevels;
    } cases[] = {{0.05f, 31, 3}, {0.5f, 31, 10}, {1, 11, 11}, {1, 5, CRETree::kMinTreeDepth}};
    for (const auto& c : cases) {
        mfBuild({{ETreeParam::Depth, c.mDepth}, {ETreeParam::TreeDepth, c.mTreeDepth}});
        // Every level doubles the branches: 3 levels make 1 + 2 + 4 = 7 segments and 8 leaves. The
        // vertices are then 14 * 7 + 7 = 105, the root ring being the extra 7.
        const int segments = (1 << c.mLevels) - 1;
        const CREBranches& branches = *mTree.mfBranches();
        EXPECT_EQ(mTree.mfLeaves()->mNumLeaves, segments + 1);
        EXPECT_EQ(branches.mPositions.Num(), 14 * segments + 7);
        EXPECT_EQ(branches.mIndices.Num(), 2 * segments * CREBranches::kStripSize);
        // The largest index is the last vertex, so no index points past the array and its end is
        // in use.
        EXPECT_EQ(*std::ranges::max_element(branches.mIndices), branches.mPositions.Num() - 1);
    }
}

TEST_F(Trees, KeepTheirRandomValuesOnlyWithoutACharacter) {
    mfBuild({{ETreeParam::Fullness, 0.5f}, {ETreeParam::Character, 0}, {ETreeParam::Depth, 0.2f}});
    const std::vector<Vec3> first = mfLeafCorners();
    // Fullness and Depth are still those of the first build. The corners are compared exactly, so
    // the random values must repeat to the bit.
    mfBuild({{ETreeParam::Character, 0}});
    EXPECT_TRUE(mfLeafCorners() == first);
    mfBuild({{ETreeParam::Character, 1}});
    EXPECT_FALSE(mfLeafCorners() == first);
}

TEST_F(Trees, StayBoundedAndFiniteWhateverTheScriptSays) {
    // A fixed seed, because with a Character the growth differs from build to build.
    gTreeSeed = 1;
    SetTreeParam(&mTree, ETreeParam::Character, 1);
    mfBuild({{ETreeParam::Fullness, 3}, {ETreeParam::Depth, 1}, {ETreeParam::TreeDepth, 1000}});
    // Each fork turns one leaf into two, so leaves are always one more than segments, also when
    // the limit on segments stops the growth.
    EXPECT_EQ(mTree.mfLeaves()->mNumLeaves, kMaxTreeSegments + 1);
    mfBuild({{ETreeParam::Fullness, 0}, {ETreeParam::Balance, 7}});
    // TreeDepth is still 1000 and is held to the limit. One child of each segment ends in a leaf
    // at once and the other grows on, which makes a chain with one leaf per segment and one more
    // at its end.
    EXPECT_EQ(mTree.mfLeaves()->mNumLeaves, CRETree::kMaxTreeDepth + 1) << "one child takes all the growth";
    EXPECT_TRUE(std::ranges::all_of(mfLeafCorners(), [](const Vec3& v) { return std::isfinite(Length(v)); }));
}

TEST_F(Trees, BuildTheirGeometryOncePerGrowthAndReleaseIt) {
    mfBuild({});
    mfBuild({});
    // The second build changes no parameter, so each mesh is built only once.
    EXPECT_THAT(gRecordedEffects.mBuilt, ElementsAre(mTree.mfBranches(), mTree.mfLeaves()));
    gNoRender = 1;
    mfBuild({{ETreeParam::Scale, 2}});
    // With rendering off, the new growth releases the old geometry and makes none in its place.
    EXPECT_EQ(gRecordedEffects.mNumLiveGeometries, 0);
}

TEST_F(Trees, ShareTheirMeshesBetweenPlacements) {
    mfBuild({});
    SEffector effector;
    effector.mClientEffect = &mTree;
    SFileSurface record{};
    record.mOrigin = {50, 0, 0};
    SWorldSurface surface{};
    mTree.mfCreateObject(&effector, &surface, &record)->mfAddToListLit(&surface, 0);
    // Takes over the object that mfCreateObject left in the surface, so that it is freed at the
    // end of the test.
    const TMemPtr<CCObject> placed(surface.mObject);
    EXPECT_EQ(mTree.mfCullObject(&mObject), 1);

    ASSERT_EQ(gNumRenderItems, 4);
    for (int i = 0; i < 4; ++i) {
        // Each placement adds its leaves and then its bark. The first two items belong to the
        // placed object and the last two to mObject, but all point at the same two meshes.
        const bool isBark = i % 2;
        EXPECT_EQ(gRenderList[i].mElement,
                  isBark ? (const CRendElement*)mTree.mfBranches() : mTree.mfLeaves());
        EXPECT_EQ(gRenderList[i].mfEffectorId(), isBark ? mEffector.mId : 9);
        EXPECT_EQ(gFrameView.mObjects[gRenderList[i].mfObject()], i < 2 ? placed.get() : &mObject);
    }
    EXPECT_THAT(placed->mAxes[2], IsAt(0, 0, 1));
}

TEST_F(Trees, AreNotListedWhenTheyCannotBeDrawn) {
    const auto isListed = [&] {
        // Emptied before every try, so that only items from this call are counted.
        gNumRenderItems = 0;
        mTree.mfCullObject(&mObject);
        return gNumRenderItems != 0;
    };
    EXPECT_FALSE(isListed()) << "not built";
    mfBuild({{ETreeParam::Scale, 10}});
    EXPECT_TRUE(isListed());
    mObject.mOrigin = {100, 105, 0};
    EXPECT_TRUE(isListed()) << "its crown reaches into view";
    r_Trees.mInt = 0;
    EXPECT_FALSE(isListed());
    r_Trees.mInt = 1;
    mObject.mOrigin = {100, 200, 0};
    EXPECT_FALSE(isListed());

    // Back in view and with r_Trees on, so that the missing leaves effector is the only reason
    // left.
    mObject.mOrigin = {100, 0, 0};
    mTree.mfSetLeaves(nullptr);
    mfBuild({});
    EXPECT_FALSE(isListed());
}

TEST_F(Trees, DrawBothMeshesEvenWithOneEffector) {
    mTree.mfSetLeaves(&mEffector);
    mfBuild({});
    mTree.mfCullObject(&mObject);
    // Both fills go into one open batch, as happens when neighbours in the list share an effector.
    // The second must not replace the first mesh before it has been drawn.
    mfBeginBatch();
    gRenderList[0].mElement->mfFillRB();
    gRenderList[1].mElement->mfFillRB();
    gRenderer->mfRB_End();
    EXPECT_THAT(gRecordedEffects.mDrawn, ElementsAre(mTree.mfLeaves(), mTree.mfBranches()));
}

TEST(TreeMath, SineTableCoversEveryQuadrant) {
    // Covers two full turns in both directions, and steps by a fraction so that angles between
    // whole degrees are tested too.
    for (double degrees = -725.03; degrees < 725; degrees += 17.3) {
        const SSinCos found = SinCosDeg(degrees);
        EXPECT_NEAR(found.mSin, std::sin(degrees * std::numbers::pi / 180), 1e-6) << degrees;
        EXPECT_NEAR(found.mCos, std::cos(degrees * std::numbers::pi / 180), 1e-6) << degrees;
    }
}

TEST(TreeMath, GeneratorIsTheMinimalStandard) {
    double seed = 1;
    for (int i = 0; i < 10000; ++i) RandPM(&seed);
    // The generator multiplies by 16807. A product with a seed below 2^31 stays below 2^53, so a
    // double holds it exactly and the comparison needs no tolerance.
    EXPECT_EQ(seed, 1043618065) << "the check value of Park and Miller's paper";
}

}  // namespace

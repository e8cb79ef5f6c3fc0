// Where the walk breaks batches, and the state that each is drawn in.

#include "pipeline/ListWalk.h"

#include <deque>

#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "effectors/World.h"
#include "frontend/RenderList.h"
#include "lumra/RendElement.h"
#include "pipeline/BatchEnd.h"
#include "pipeline/ViewSetup.h"
#include "tests/support/RendererTest.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Each element adds exactly one triangle with three vertices of its own, so the triangle count of
// a batch equals the number of list items that went into it.
class CTriangle final : public CRendElement {
public:
    explicit CTriangle(int flags) { mFlags = flags; }

    void mfFillRB() override {
        // The throw comes before anything is written, so a faulting element leaves no half-added
        // triangle in gRB.
        if (mFault) throw std::runtime_error("fault");
        for (int corner = 0; corner < 3; corner++) gRB.mIndices[gRB.mNumIndices++] = gRB.mNumVerts++;
    }

    bool mFault = false;
};

/// Notes what each batch is drawn with.
class CWatcher : public CNullBackEnd {
public:
    struct SBatch {
        SDepthRange mRange;
        Vec3 mDirectedLight;
        std::vector<uint32_t> mLayerStates;
    };

    // Only remembered here, since a range stays in force for all later batches until the next
    // call. mRange therefore also tells what the walk left set at its end.
    void mfSetDepthRange(SDepthRange range) override { mRange = range; }
    void mfBeginLayers() override {
        // Range, light and layers are copied at this moment because they live in shared state that
        // the next batch overwrites.
        mBatches.push_back({mRange, gObjectLight.mDirected, {}});
        for (int i = 0; i < gRB.mNumLayers; i++)
            mBatches.back().mLayerStates.push_back(gRB.mLayers[i].mState);
    }

    SDepthRange mRange = {};
    std::vector<SBatch> mBatches;
};

class ListWalk : public CRendererTest {
protected:
    struct SItem {
        const char* effector;
        int object = 0;
        // An explicit 0 in this place marks an element whose vertices are already in world space.
        // The object is then its owner and not its transform.
        int flags = REF_OBJECT_SPACE;
        int fog = 0;
        bool lit = false;
    };

    void SetUp() override {
        CRendererTest::SetUp();
        // Thirty layers leave room for one appended fog layer but not for two, which the fog test
        // depends on.
        std::string tall;
        for (int i = 0; i < 30; i++) tall += "Layer ( Map = a ) ";
        mfOpen(
            ".Effector 'a' { Layer ( Map = a ) } .Effector 'b' { Layer ( Map = b ) }"
            ".Effector 'lit' { Layer ( Map = a rgbGen = LightingDiffuse ) }"
            ".Effector 'litGlass' { Layer ( Map = a rgbGen = LightingDiffuse Blend ( ONE ONE ) ) }"
            ".Effector 'tall' { " +
            tall + " }");
        for (const char* name : {"a", "b", "lit", "litGlass", "tall"}) mfEffector(name);
        gBackEnd = &mWatcher;
        mView.mParams.mFlags = VF_NO_WORLD;
        // These become mObjects[1] at x 100 and mObjects[2] at x 300. Index 0, the default of
        // SItem, belongs to no object.
        for (float x : {100.0f, 300.0f}) mView.mfAddObject({{x, 0, 0}});
    }
    // The fog test points gWorld at a level on its own stack, so the pointer must not live on into
    // the next test.
    void TearDown() override { gWorld = nullptr; }

    /// The number of triangles in each batch.
    std::vector<int> mfWalk(const std::vector<SItem>& items) {
        // The frame is drawn first and the watcher cleared after it, so that mWatcher holds only
        // the batches of the items added below.
        mfDraw();
        mWatcher.mBatches.clear();
        for (const SItem& item : items)
            AddToRenderList(&mElements.emplace_back(item.flags), item.object, mfEffector(item.effector),
                            item.fog, item.lit);
        DrawRenderList(0, gNumRenderItems);

        std::vector<int> sizes;
        for (const SRecordedBatch& batch : mRenderer.mBatches) sizes.push_back(batch.mfNumTris());
        return sizes;
    }

    CWatcher mWatcher;
    // The render list is given the addresses of these elements. A deque leaves its elements in
    // place while it grows at the end, where a vector would move them.
    std::deque<CTriangle> mElements;
};

TEST_F(ListWalk, BreaksBatchesByTheirState) {
    constexpr int kWorldSpace = 0;
    // Items 1, 2, 2 in object space need two transforms and give sizes 1 and 2, while world-space
    // items of two owners need none and share a batch. Object 9 was never added, so its item is
    // dropped without a batch.
    const struct {
        const char* what;
        std::vector<SItem> items;
        std::vector<int> sizes;
    } cases[] = {
        {"sorted by effector", {{"a"}, {"b"}, {"a"}}, {2, 1}},
        {"fog and light", {{"a"}, {.effector = "a", .lit = true}, {.effector = "a", .fog = 1}}, {1, 1, 1}},
        {"transforms", {{"a", 1}, {"a", 2}, {"a", 2}}, {1, 2}},
        {"owners share", {{"a", 1, kWorldSpace}, {"a", 2, kWorldSpace}}, {2}},
        {"an owner after a transform", {{"a", 1}, {"a", 2, kWorldSpace}}, {1, 1}},
        {"one key, two spaces", {{"a", 1}, {"a", 1, kWorldSpace}}, {1, 1}},
        {"no such object", {{"a", 1}, {"a", 9}}, {1}},
    };
    for (const auto& test : cases) EXPECT_EQ(mfWalk(test.items), test.sizes) << test.what;
}

TEST_F(ListWalk, EndsABatchWithItsOwnObject) {
    mfWalk({{"a", 1}, {"a", 2, 0}, {"litGlass"}});
    ASSERT_EQ(mRenderer.mBatches.size(), 3u);
    // Batch 0 must still carry object 1 and its origin at x 100, although the walk goes on to an
    // item of object 2.
    EXPECT_EQ(mRenderer.mBatches[0].mObject, &mView.mObjects[1]);
    EXPECT_EQ(mRenderer.mBatches[0].mTransform.mOrigin.x, 100);
    // An item of object 0 has to clear what the earlier objects set: no object, and an origin back
    // at zero.
    EXPECT_EQ(mRenderer.mBatches[2].mObject, nullptr);
    EXPECT_EQ(mRenderer.mBatches[2].mTransform.mOrigin.x, 0);
}

TEST_F(ListWalk, KeepsAViewModelNearForAllItsEffectors) {
    mView.mObjects[1].mFlags = OF_VIEW_MODEL;
    // The last item is in world space but owned by object 1. It still gets the near range, so the
    // range follows the owner and not the transform.
    mfWalk({{"a"}, {"a", 1}, {"b", 1}, {"b", 2}, {"litGlass", 1, 0}});

    std::vector<float> farEnds;
    for (const CWatcher::SBatch& batch : mWatcher.mBatches) farEnds.push_back(batch.mRange.mFar);
    EXPECT_THAT(farEnds, ElementsAre(1, 0.3f, 0.3f, 1, 0.3f));
    // The last batch was drawn with 0.3, so the walk itself has to put the full range back when it
    // ends.
    EXPECT_EQ(mWatcher.mRange.mFar, 1);
}

TEST_F(ListWalk, GivesEveryBatchTheLightOfItsOwnObject) {
    // The light hangs 50 above object 1 and reaches 50, while object 2 is 200 further along x. Red
    // must therefore differ clearly between the two.
    mView.mLights = {{.mOrigin = {100, 0, 50}, .mColor = {1, 0, 0}, .mRadius = 50}};
    // Object 2 starts with an effector that needs no light, and object 1 returns after it.
    mfWalk({{"lit", 1}, {"a", 2}, {"lit", 2}, {"litGlass", 1}});

    const auto& batches = mWatcher.mBatches;
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_LT(batches[2].mDirectedLight.x, batches[0].mDirectedLight.x - 10);
    EXPECT_EQ(batches[3].mDirectedLight, batches[0].mDirectedLight);

    // A child takes the light and the light direction of its parent, even though it stands 200
    // units away.
    mView.mObjects[2].mParent = &mView.mObjects[1];
    mfWalk({{"lit", 1}, {"lit", 2}});
    EXPECT_EQ(batches[1].mDirectedLight, batches[0].mDirectedLight);
    EXPECT_EQ(mView.mObjects[2].mLightDir, mView.mObjects[1].mLightDir);
}

TEST_F(ListWalk, AppendsFogLayersWhileThereIsRoom) {
    SFogVolume fogs[2] = {};
    CModelBsp level;
    level.mNumFogs = 2;
    level.mFogs.mData = fogs;
    gWorld = &level;
    // The layers of the first batch are returned by value, as the next walk clears mBatches. at()
    // throws if nothing was drawn.
    const auto layersOf = [&](const char* effector, int fog) {
        mfWalk({{.effector = effector, .fog = fog}});
        return mWatcher.mBatches.at(0).mLayerStates;
    };

    EXPECT_THAT(layersOf("a", 1), ElementsAre(GS_DEPTH_WRITE));
    mVariables.mfSet("r_FogNoTess", "0");
    EXPECT_THAT(layersOf("a", 1), ElementsAre(GS_DEPTH_WRITE, GS_BLEND_ALPHA));
    // With mNumFogs at 2 the last valid index is 1, so fog 2 names no volume and adds no layer.
    EXPECT_THAT(layersOf("a", 2), ElementsAre(GS_DEPTH_WRITE)) << "no such volume";
    EXPECT_THAT(layersOf("litGlass", 1), ElementsAre(GS_BLEND_ADD)) << "fades its own colours";
    EXPECT_EQ(layersOf("tall", 1).size(), 31u);

    mVariables.mfSet("r_TwoPartFog", "1");
    EXPECT_THAT(layersOf("a", 1), ElementsAre(GS_DEPTH_WRITE, GS_BLEND_MODULATE, GS_BLEND_ADD));
    // Two more layers would make 32. Neither is added, not even the first alone, so the count
    // stays at 30 and the log names the effector.
    EXPECT_EQ(layersOf("tall", 1).size(), 30u);
    EXPECT_TRUE(mLog.mfContains("overflowed Effector layer in Effector 'tall'"));
    level.mFogs.mData = nullptr;
}

TEST_F(ListWalk, ReportsAnOverrunAndAnUnsortedEffector) {
    // The last index and the last vertex of the buffer serve as overrun marks. Changing them by
    // hand makes the walk report an overrun that one triangle could never cause.
    gRB.mIndices[gRB.mfMaxIndices() - 1] = 1;
    gRB.mVerts[gRB.mMaxVerts - 1].v.x = 1;
    mfEffector("a")->eSort = ES_None;
    // All three faults are only reported; the batch is still drawn with its one triangle.
    EXPECT_THAT(mfWalk({{"a"}}), ElementsAre(1));
    EXPECT_THAT(mLog.mfErrors(), ElementsAre(HasSubstr("bad eSort (0) in Effector 'a'"),
                                             HasSubstr("MAX_RENDTRIS"), HasSubstr("MAX_RENDVERTS")));
}

TEST_F(ListWalk, NamesTheEffectorOfAFaultWhileLogging) {
    mfDraw();
    CTriangle& element = mElements.emplace_back(0);
    element.mFault = true;
    AddToRenderList(&element, 0, mfEffector("b"));

    mRenderer.mRenderLog = std::tmpfile();
    EXPECT_THROW(DrawRenderList(0, 1), std::runtime_error);
    // The member is set to null before the file is closed, so the renderer never holds a closed
    // file.
    std::fclose(std::exchange(mRenderer.mRenderLog, nullptr));
    EXPECT_THAT(mLog.mfUnwinds(), ElementsAre("CNullRenderer::mfFillEffector", "(Effector: 'b')"));
}

TEST_F(ListWalk, DrawsNothingWhenTheBufferCannotBeHad) {
    // Refuses the very first memory request.
    mMemory.mfFailAfter(0);
    EXPECT_FALSE(AllocRenderBuffer(mWatcher, {1024, 2048}));
    EXPECT_THAT(mLog.mfErrors(), ElementsAre("Can't allocate buffers for RB"));
    mfDraw();
    // A batch may be begun without a buffer. It then has no room, and ending it reports that
    // nothing was drawn.
    mRenderer.mfRB_BeginEffector(mfEffector("a"));
    EXPECT_FALSE(gRB.mfHasRoom(3, 3));
    EXPECT_FALSE(EndBatch());
}

// With portals, slice 0 takes the front half and the portals share the rest evenly: for two, each
// gets 0.5 / 2 = 0.25, so the second runs from 0.75 to 1.
TEST(DepthSlices, GiveEachPortalItsOwnPartBehindTheHostsView) {
    EXPECT_EQ(DepthSlice(0, 0), (SDepthRange{0, 1}));
    EXPECT_EQ(DepthSlice(0, 2), (SDepthRange{0, 0.5f}));
    EXPECT_EQ(DepthSlice(1, 2), (SDepthRange{0.5f, 0.75f}));
    EXPECT_EQ(DepthSlice(2, 2), (SDepthRange{0.75f, 1}));
}

}  // namespace

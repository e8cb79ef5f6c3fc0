/*
 * Follows polygons and screen effectors from the host's calls through the render list to the
 * recorded batches. Draws queue up in global arrays until mfFlushRenderList, whose argument
 * chooses between the order of calls and the order of keys; neighbours with the same effector then
 * share a batch until it is nearly full. The sort, the key and the overflow check are also called
 * directly, to reach their limits.
 */
#include <random>

#include "frontend/elements/ClientPoly.h"
#include "tests/unit/frontend/EffectTest.h"

using namespace testing;
using RenderList = CRendererTest;

static constexpr SColorF kWhite = {1, 1, 1, 1};

TEST_F(RenderList, SortsAnyInputByUnsignedKey) {
    // A fixed seed makes a failure repeatable.
    std::mt19937 random(3);
    // Full-range random keys have the top bit set about half the time, which a signed comparison
    // would sort to the front. The others bring many duplicates, rising, falling and equal keys.
    const std::function<uint32_t(int)> patterns[] = {
        [&](int) { return random(); }, [&](int) { return random() % 3; }, [](int i) { return i; },
        [](int i) { return ~uint32_t(i); }, [](int) { return 7; }};
    for (const int count : {0, 1, 2, 8, 9, 100, MAX_RENDER_ITEMS}) {
        for (const auto& pattern : patterns) {
            std::vector<SRendItem> items;
            std::vector<uint32_t> keys;
            for (int i = 0; i < count; ++i) {
                keys.push_back(pattern(i));
                // The pointer is the key in disguise and is never followed; it shows that key and
                // element move together.
                items.push_back({keys.back(), reinterpret_cast<CRendElement*>(uintptr_t(keys.back()))});
            }
            SortRenderList(items.data(), count);
            std::sort(keys.begin(), keys.end());
            ASSERT_TRUE(std::equal(keys.begin(), keys.end(), items.begin(),
                                   [](uint32_t key, const SRendItem& item) {
                                       return item.mKey == key &&
                                              reinterpret_cast<uintptr_t>(item.mElement) == key;
                                   }))
                << count;
        }
    }
}

TEST_F(RenderList, NumbersThatDoNotFitTheKeyDoNotSpill) {
    mfOpen();
    CRendElement element;
    const SEffector* effector = mfEffector("a");
    // The number has ten bits from bit 18 on. 1024 would carry into bit 28, so the item is
    // dropped.
    AddToRenderList(&element, 1024, effector);
    // 1023 just fits. The 64 is too large for its place and leaves no bits behind, and true sets
    // bit 0.
    AddToRenderList(&element, 1023, effector, 64, true);
    ASSERT_EQ(gNumRenderItems, 1);
    EXPECT_EQ(gRenderList[0].mKey, effector->mSortKey | 1023 << 18 | 1);
}

TEST_F(RenderList, FlushKeepsTheOrderOfCallsUnlessAskedToSort) {
    mfOpen();
    // Looked up before "second", which makes it the earlier of the two when sorted.
    mfEffector("first", EET_Screen);
    for (const int sort : {0, 1}) {
        mRenderer.mfLock(0, 0, 0, 0);
        for (const char* name : {"second", "first", "first"})
            mRenderer.mfDrawEfForName(name, 0, 0, 8, 8, &kWhite);
        mRenderer.mfFlushRenderList(sort);
        EXPECT_EQ(mRenderer.mfBatchNames(), (sort ? std::vector<std::string>{"first", "second"}
                                                  : std::vector<std::string>{"second", "first"}));
        EXPECT_EQ(gNumClientPolys + gNumRenderItems, 0);
    }
}

TEST_F(RenderList, EffectorOnScreenIsAFanWithTruncatedColour) {
    mfOpen();
    // Components are cut to a byte, not clamped: 0.5 * 255 = 127.5 gives 127, and 1.25 * 255 =
    // 318.75 gives 318, whose low byte is 62.
    const SColorF color = {1, 0.5f, 1.25f, 1};
    // 1500 is a valid number that no effector has, so the default is drawn. mfAddPoly ignores the
    // same number.
    mRenderer.mfDrawEfForNum(1500, 10, 20, 30, 40, &color);
    mRenderer.mfFlushRenderList(0);

    const SRecordedBatch& batch = mRenderer.mBatches.at(0);
    EXPECT_EQ(batch.mName, "<default>");
    EXPECT_THAT(batch.mPositions,
                ElementsAre(IsAt(10, 20, 0), IsAt(40, 20, 0), IsAt(40, 60, 0), IsAt(10, 60, 0)));
    EXPECT_THAT(batch.mIndices, ElementsAre(0, 1, 2, 0, 2, 3));
    EXPECT_THAT(batch.mColors, Each(SColor8{255, 127, 62, 255}));
}

TEST_F(RenderList, IgnoresWhatTheHostGetsWrong) {
    mfOpen();
    SEffector* effector = mfEffector("a");
    const SPolyVertex corners[17] = {};
    SRect rect = {};
    // Two corners make no polygon and 17 are too many. The array has 17, so even a wrongly
    // accepted count would read inside it.
    for (const int count : {-1, 2, 17}) mRenderer.mfAddPoly(effector->mId, count, corners);
    mRenderer.mfAddPoly(effector->mId, 3, nullptr);
    mRenderer.mfAddPoly(1500, 3, corners);
    for (const int number : {-1, 4096}) {
        mRenderer.mfAddPoly(number, 3, corners);
        mRenderer.mfDrawEfForNum(number, 0, 0, 1, 1, &kWhite);
        mRenderer.mfDrawPartialEfForNum(number, &rect, &rect, &kWhite);
        mRenderer.mfDrawPartialPicForNum(number, &rect, &rect, &kWhite, 0);
    }
    EXPECT_EQ(gNumClientPolys, 0);
    EXPECT_THAT(mRenderer.mPictures, IsEmpty());

    mRenderer.mfAddPoly(effector->mId, 3, corners);
    // The polygon is already queued here, so the flush has to notice that its effector is gone.
    mRenderer.mfDeleteEf(effector);
    mRenderer.mfFlushRenderList(1);
    EXPECT_THAT(mRenderer.mBatches, IsEmpty());
}

TEST_F(RenderList, BatchesSplitBelowTheCapacityAndThePoolEnds) {
    mfOpen();
    for (int i = 0; i < 3000; ++i) mRenderer.mfDrawEfForName("a", 0, 0, 1, 1, &kWhite);
    mRenderer.mfFlushRenderList(0);
    std::vector<size_t> sizes;
    for (const SRecordedBatch& batch : mRenderer.mBatches) sizes.push_back(batch.mPositions.size());
    // The pool ends at 2048 quads and the other draws are dropped. A batch stops at 255 quads,
    // 1020 vertices, because 1024 would reach the limit; eight such batches leave 8192 - 8160 = 32
    // vertices.
    EXPECT_THAT(sizes, ElementsAre(1020, 1020, 1020, 1020, 1020, 1020, 1020, 1020, 2048 * 4 - 8 * 1020));

    mRenderer.mfRB_BeginEffector(mfEffector("a"));
    // The second argument counts triangles: 2048 * 3 = 6144 indices. Reaching a limit already
    // fails.
    EXPECT_TRUE(mRenderer.mfRB_CheckOverflow(1023, 2047));
    EXPECT_FALSE(mRenderer.mfRB_CheckOverflow(1024, 2048));
    EXPECT_THAT(mLog.mfErrors(), ElementsAre("CRender3D::mfRB_CheckOverflow: verts > MAX (1024 > 1024)\n",
                                             "CRender3D::mfRB_CheckOverflow: indices > MAX (6144 > 6144)\n"));
}

TEST_F(RenderList, SequencesLoopOnTheAnimationClock) {
    mfOpen(".Effector 'film' { Layer { Sequence { Maps = frame##1-3 Time = 0.5 } } }");
    SEfStage& stage = mfEffector("film", EET_Screen)->mLayers(0).mStages[0];
    ASSERT_EQ(stage.mSeqFrames, 3);
    STexPic* const second = stage.mSeqFirst->mNextInSequence;

    // 2.1 / 0.5 is step 4, and 4 modulo 3 frames is frame 1, the second.
    mRenderer.mfLock(0, 0, 2.1f, 0);
    mRenderer.mfDrawEfForName("film", 0, 0, 1, 1, &kWhite);
    mRenderer.mfFlushRenderList(0);
    EXPECT_EQ(stage.mTexture, second);

    second->mNextInSequence = nullptr;
    // 1.1 / 0.5 is step 2, the third frame, which the cut chain no longer reaches.
    mRenderer.mfLock(0, 0, 1.1f, 0);
    mRenderer.mfStepTexSequence(&stage, 0, 0);
    EXPECT_THAT(mRenderer.mBinds, ElementsAre(second->mBind)) << "a gap in the chain keeps the frame";
    stage.mSeqFrames = 0;
    // Has only to return: there is no frame to choose among zero.
    mRenderer.mfStepTexSequence(&stage, 0, 0);
}

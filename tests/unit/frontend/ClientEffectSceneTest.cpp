// Client effects all the way from a script to the batches of a view.

#include "tests/unit/frontend/ClientEffectScript.h"
#include "tests/unit/frontend/EffectTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ClientEffectScene : public CRendererTest {
protected:
    ClientEffectScene() {
        mfOpen(kClientEffectScript);
        mView.mParams.mRect = {0, 0, 640, 480};
        mView.mParams.mFlags = VF_NO_WORLD;
    }

    // Tests keep the returned reference while they add further objects, so adding one must not
    // move the earlier ones.
    CCObject& mfShow(const char* effector, const Vec3& origin, float spawnTime = 0) {
        CCObject& object = mView.mfAddObject({origin});
        object.mEffector = mfEffector(effector);
        object.mSpawnTime = spawnTime;
        return object;
    }
};

TEST_F(ClientEffectScene, BlendsOfSeveralObjectsShareABatch) {
    mfShow("Glow", {100, 0, 0});
    mfShow("Glow", {100, 20, 0});
    const auto& batches = mfDraw();
    ASSERT_EQ(batches.size(), 1u);
    // Two quads of two triangles and four vertices each, so vertex 4 is the first corner of the
    // second quad. Scale 5 puts the corner 5 up and 5 aside.
    ASSERT_EQ(batches[0].mfNumTris(), 4);
    EXPECT_THAT(batches[0].mfWorldPosition(0), IsAt(100, 5, 5));
    EXPECT_THAT(batches[0].mfWorldPosition(4), IsAt(100, 25, 5));
}

TEST_F(ClientEffectScene, AnAnimatedBlendEndsItsObjectAfterTheLastFrame) {
    const CCObject& young = mfShow("Blast", {100, 0, 0}, 3);
    const CCObject& old = mfShow("Blast", {100, 20, 0}, 0);
    // Blast has four frames of 1 each. At 3.5 the old object shows its last one; at 4.5 it is past
    // the end, while the young one is only 1.5 old.
    ASSERT_EQ(mfDraw(3.5f).size(), 1u);
    EXPECT_FALSE(old.mEnded);
    mfDraw(4.5f);
    EXPECT_TRUE(old.mEnded);
    EXPECT_FALSE(young.mEnded);
}

TEST_F(ClientEffectScene, ABurstIsDrawnAtItsObjectUntilItsLastParticleDies) {
    const CCObject& object = mfShow("Smoke", {100, 30, 0});
    EXPECT_THAT(mfDraw().at(0).mfWorldPosition(0), IsAt(100, 31, 1));
    std::vector<int> quads;
    // The limit of 10 ends the loop if the burst never does.
    while (!object.mEnded && quads.size() < 10) {
        const auto& batches = mfDraw();
        quads.push_back(batches.empty() ? 0 : batches[0].mfNumTris() / 2);
    }
    // The first draw, above, shows 4 particles. The second adds the remaining 2 of the 6. With
    // Life 3 a particle is seen at birth and after three moves, so the first 4 are gone in the
    // fifth draw and the last 2 in the sixth.
    EXPECT_THAT(quads, ElementsAre(6, 6, 6, 2, 0));
}

TEST_F(ClientEffectScene, EveryTreeDrawsBothMeshesAtItsObject) {
    mfShow("Oak", {100, -20, 0});
    mfShow("Oak", {100, 20, 0});
    mfShow("Oak", {-100, 0, 0});
    const auto& batches = mfDraw();
    // The third tree stands behind the eye and adds no batch.
    ASSERT_THAT(mRenderer.mfBatchNames(), ElementsAre("Bark", "Leaf", "Bark", "Leaf"));
    // Both trees draw one shared mesh and differ only in their transform.
    EXPECT_EQ(batches[0].mSelfDraw, batches[2].mSelfDraw);
    EXPECT_THAT(batches[1].mTransform.mOrigin, IsAt(100, -20, 0));
    EXPECT_THAT(batches[2].mTransform.mOrigin, IsAt(100, 20, 0));
}

TEST_F(ClientEffectScene, ASteadyFrameAllocatesNothing) {
    for (const char* effector : {"Glow", "Blast", "Smoke", "Oak"}) mfShow(effector, {100, 0, 0});
    // Leaves out the first letter to catch "Effector" and "effector" alike. A name that was not
    // found could otherwise pass as a frame without allocations.
    EXPECT_THAT(mLog.mfWarnings(), testing::Not(testing::Contains(testing::HasSubstr("ffector"))));
    const size_t requests = mMemory.mfRequests();
    // One batch each for Glow, Blast and Smoke, and two for Oak.
    EXPECT_EQ(mfDraw().size(), 5u);
    EXPECT_EQ(mMemory.mfRequests(), requests);
    EXPECT_THAT(mLog.mfErrors(), IsEmpty());
}

}  // namespace

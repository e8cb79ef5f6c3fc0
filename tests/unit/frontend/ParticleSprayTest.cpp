/*
 * Steps a particle spray frame by frame and checks emission, motion, collisions, drawing and
 * copying. The first mfCullObject call with a new gFrameCount emits and moves the particles;
 * filling a batch then draws those that live. The fixture describes one plain particle whose path
 * can be worked out by hand. A test changes mInfo and mKind, calls mfStart to set up the pools and
 * emit, and goes on with mfRun. Most particles live in the space of their object, so positions are
 * relative to mObject.
 */
#include "frontend/elements/ParticleSpray.h"

#include <climits>

#include "effectors/WaveTables.h"
#include "foundation/Random.h"
#include "tests/unit/frontend/EffectTest.h"

namespace {

using testing::ElementsAre;

class Sprays : public CEffectTest {
protected:
    /// One particle, without any variation, that flies along +y at 10 units a frame for 10 frames.
    Sprays() {
        // Starts from zeros instead of the defaults that mfResetInfo gives.
        mInfo = {};
        mInfo.mTotalParticles = mInfo.mEmits = 1;
        mKind.mType = EPT_Polygons;
        // Turns the flight from +x to +y.
        mKind.mYaw = 90;
        mKind.mSpeed = 10;
        mKind.mLife = 10;
        mKind.mStartSize = mKind.mEndSize = 2;
        mObject.mOrigin = {100, 0, 0};
        gCurObject = &mObject;
    }

    /// Returns whether the spray was culled in the last frame.
    int mfRun(int frames) {
        int culled = 0;
        while (frames--) {
            // The spray moves once per frame number, so without this step the later calls would do
            // nothing.
            ++gFrameCount;
            culled = mSpray.mfCullObject(&mObject);
        }
        return culled;
    }

    /// Starts over, and runs until the first particle has made so many moves.
    const SParticle& mfStart(int moves = 0) {
        mSpray.mfAllocParticles();
        // The first frame only emits, and the particle stays at its start; each further frame is
        // one move.
        mfRun(1 + moves);
        return *mInfo.mLive;
    }

    CREParticleSpray mSpray;
    // Both refer into mSpray and so are declared after it.
    SParticleSprayInfo& mInfo = mSpray.mInfo;
    SParticleInfo& mKind = mInfo.mParticle;
};

TEST_F(Sprays, EmitWithinTheirVariationOncePerFrameAndWithoutAllocating) {
    CREParticleSpray::mfResetInfo(&mInfo);
    mSpray.mfAllocParticles();
    const size_t requests = mMemory.mfRequests();
    for (int frame = 0; frame < 30; ++frame) {
        const int before = mInfo.mNumLive;
        mfRun(1);
        // A second call in the same frame must not emit again, or the difference would be near
        // 200.
        mSpray.mfCullObject(&mObject);  // as from a mirror
        EXPECT_NEAR(mInfo.mNumLive - before, 100, 15);
    }
    // Thirty frames of about 100 stay below the pool's 4096. Fifteen more would go past it, so the
    // count has to stop there.
    mfRun(15);
    EXPECT_EQ(mInfo.mNumLive, 4096);
    EXPECT_EQ(mMemory.mfRequests(), requests);
}

TEST_F(Sprays, DrawTheirRandomNumbersInAFixedOrder) {
    mInfo.mVarStartPos = {1, 1, 1};
    mKind.mStartColor = mKind.mVarStartColor = {0.4f, 0.4f, 0.4f, 0.4f};
    mKind.mVarStartSize = 1;
    SeedRandom(7);
    float draws[21];
    // Maps the draws to about -1 to 1, the share of a variation that is added to its base value.
    for (float& draw : draws) draw = float(Rand15() - 16383) / 16383;

    // The same seed gives the spray the numbers just recorded. The indexes below fix the order:
    // one more or one fewer draw would shift all that follow.
    SeedRandom(7);
    const SParticle& particle = mfStart();
    EXPECT_THAT(particle.mPos, IsAt(draws[1], draws[2], draws[3]));
    EXPECT_NEAR(particle.mColor.a, 0.4f + 0.4f * draws[10], 1e-5f);
    EXPECT_NEAR(particle.mColor.r, 0.4f + 0.4f * draws[13], 1e-5f);
    EXPECT_NEAR(particle.mSize, 2 + draws[19], 1e-5f);
}

TEST_F(Sprays, MoveFadeAndGrowFrameByFrame) {
    mKind.mYaw = 0;
    mKind.mPitch = 90;
    // The force adds to the velocity after each move, so x goes 0, 1, 3. The trail holds the two
    // places before, newest first.
    mKind.mForce = {1, 0, 0};
    mKind.mStartColor = {1, 0, 0, 1};
    mKind.mEndSize = 12;
    mKind.mStackSize = 2;
    const SParticle& particle = mfStart(3);
    EXPECT_THAT(particle.mCurPos, IsAt(3, 0, 30));
    EXPECT_THAT(particle.mTrail[0], IsAt(1, 0, 20));
    EXPECT_THAT(particle.mTrail[1], IsAt(0, 0, 10));
    // Over a life of 10, red falls by 0.1 and the size grows by (12 - 2) / 10 = 1 per move. After
    // three moves that makes 0.7 and 5.
    EXPECT_NEAR(particle.mColor.r, 0.7f, 1e-5f);
    EXPECT_NEAR(particle.mPrevColor.r, 0.8f, 1e-5f);
    EXPECT_FLOAT_EQ(particle.mSize, 5);
}

TEST_F(Sprays, ApplyTheirMoveStagesToWhereTheyAreShown) {
    // The sine waves of the moves are looked up in these tables.
    BuildEvaluatorTables();
    const struct {
        EParticleMove mType;
        float mLevel;
        Vec3 mDirection, mExpected;
    } cases[] = {
        {EPM_Wave, 3, {1, 0, 0}, {3, 20, 0}},
        {EPM_Whirl, 90, {0, 0, 5}, {-20, 0, 0}},
        {EPM_Whirl, 90, {0, 0, 0}, {0, 20, 0}},
        {EPM_Squeeze, 0.5f, {0, 0, 0}, {0, 10, 0}},
    };
    mKind.mNumMoves = 1;
    for (const auto& c : cases) {
        // With zeros behind the level the wave is constant. Two moves lead to (0, 20, 0); from
        // there the wave adds 3 along x, the whirl turns by 90 degrees about z, and the squeeze
        // halves the distance. A whirl without an axis changes nothing.
        mKind.mMoves[0] = {c.mType, {EWF_Sin, c.mLevel, 0, 0, 0, 0}};
        mKind.mMoveDir = c.mDirection;
        EXPECT_THAT(mfStart(2).mCurPos, IsAt(c.mExpected.x, c.mExpected.y, c.mExpected.z)) << c.mType;
    }
    mKind.mNumMoves = 0;
    mKind.mSqueeze = 2;
    EXPECT_THAT(mfStart(2).mCurPos, IsAt(0, 20 * 0.9f * 2, 0));
}

TEST_F(Sprays, OfEveryTypeBurstOnceAndThenEnd) {
    mInfo.mLife = -1;
    mInfo.mTotalParticles = 50;
    // 20, 20 and then 10 particles use up the 50 within the four frames of mfStart(3). Those born
    // dead count as emitted too.
    mInfo.mEmits = 20;
    mKind.mVarLife = 15;  // some are born dead
    mKind.mSegmsMax = 1;
    for (EParticleType type : {EPT_Points, EPT_Lines, EPT_PolySegs, EPT_Polygons, EPT_Beam}) {
        mKind.mType = type;
        if (type == EPT_Beam) gCurWorldObject = &mObject;
        // The object outlives the pass, so its count and end mark from the type before are
        // cleared.
        mObject.mNumEmitted = mObject.mEnded = 0;
        mfStart(3);
        mfFillNewBatch(mSpray);
        EXPECT_EQ(mObject.mNumEmitted, 50);
        EXPECT_FALSE(mObject.mEnded);
        // Points and lines go to the renderer's line lists and leave the batch without vertices.
        EXPECT_EQ(gRB.mNumVerts == 0, type == EPT_Points || type == EPT_Lines);
        EXPECT_TRUE(mSpray.mfIsAlive(&mEffector, &mObject, 0));

        // Lives reach at most 10 + 15 = 25 frames, so nothing is left after these. The empty spray
        // is still not culled.
        EXPECT_FALSE(mfRun(25));
        mfFillNewBatch(mSpray);
        EXPECT_EQ(mInfo.mNumLive, 0);
        EXPECT_TRUE(mObject.mEnded) << type;
        EXPECT_FALSE(mSpray.mfIsAlive(&mEffector, &mObject, 0));
    }
    EXPECT_THAT(mRenderer.mLineLists, ElementsAre(&mInfo, &mInfo, &mInfo, &mInfo))
        << "points and lines, twice each";
}

TEST_F(Sprays, EndTheirObjectAfterTheirLife) {
    mSpray.mFlags = 0;
    gCurObject = nullptr;
    gCurWorldObject = &mObject;
    mInfo.mLife = 2;
    mObject.mSpawnTime = 10;
    // Spawned at 10 with a life of 2, the object ends at exactly 12 and not before.
    for (auto [time, ended] : {std::pair{11.9f, 0}, {12.0f, 1}}) {
        gEventTime = time;
        mfFillNewBatch(mSpray);
        EXPECT_EQ(mObject.mEnded, ended);
    }
}

TEST_F(Sprays, ShowAParticleAfterItsLastMoveUnlessItCanCollide) {
    mInfo.mPlaneAxis = {0, 0, 1};
    // The plane lies 50 below a particle that flies level, so it is never hit. Only the ability to
    // collide makes the difference.
    mInfo.mPlaneOffs = {0, 0, -50};
    for (const EParticleCollide collide : {EPC_None, EPC_Plane}) {
        mInfo.mCollide = collide;
        mInfo.mEmits = 1;
        mfStart();
        // Stops the emission, or a successor would be counted in place of the first particle.
        mInfo.mEmits = 0;
        mfRun(mKind.mLife);
        EXPECT_EQ(mInfo.mNumLive, collide == EPC_None);
    }
}

TEST_F(Sprays, BurstIntoSparksJustInFrontOfThePlane) {
    mInfo.mCollide = EPC_Plane;
    mInfo.mPlaneAxis = {0, -1, 0};
    mInfo.mPlaneOffs = {0, 13, 0};
    mInfo.mNumSparks = 3;
    mInfo.mSparks = mKind;
    // One move brings the particle to y = 10, short of the plane at 13. The next would end at 20
    // and crosses it.
    mfStart(1);
    mInfo.mEmits = 0;
    mfRun(1);
    // Sparks have a count of their own but share the live list with the particles.
    EXPECT_EQ(mInfo.mNumLive, 0);
    ASSERT_EQ(mInfo.mNumLiveSparks, 3);
    // The sparks start 0.1 in front of the plane: 13 - 0.1 = 12.9.
    EXPECT_THAT(mInfo.mLive->mCurPos, IsAt(0, 12.9f, 0));

    mfRun(1);
    EXPECT_THAT(mInfo.mLive->mCurPos, IsAt(0, 22.9f, 0)) << "sparks never collide";
    mfRun(10);
    EXPECT_EQ(mInfo.mLive, nullptr);
}

TEST_F(Sprays, AskTheHostWhereTheyHitTheWorld) {
    mInfo.mCollide = EPC_World;
    mInfo.mNumSparks = 1;
    std::vector<host::STrace> traces;
    mEngine.mCollision.mOnTrace = [&](const host::STrace& trace, STraceResult& result) {
        traces.push_back(trace);
        // 0.995 of the way still counts as a free path: the second trace starts at the full 10.
        // The 0.25 is a hit at 10 + 0.25 * 10 = 12.5.
        result.mFraction = traces.size() == 1 ? 0.995f : 0.25f;
    };
    mfStart(2);
    ASSERT_EQ(traces.size(), 2u);
    // Traces are in world space, so the object's x = 100 is added, while the spark's place below
    // is relative again.
    EXPECT_THAT(traces[1].mStart, IsAt(100, 10, 0));
    EXPECT_THAT(traces[1].mEnd, IsAt(100, 20, 0));
    EXPECT_EQ(traces[1].mContentMask, 0x119);
    EXPECT_EQ(traces[1].mPassEntity, &mObject);
    const SParticle* spark = mInfo.mLive->mNext;
    ASSERT_TRUE(spark && spark->mIsSpark);
    EXPECT_THAT(spark->mCurPos, IsAt(0, 12.5f, 0));
}

TEST_F(Sprays, AreCulledByTheirParticlesButGoOnMoving) {
    mKind.mSpeed = 60;
    const SParticle& particle = mfStart();
    // At x = 100 the view ends at y = 100. The particle is in view at 60 and out of it at 120.
    EXPECT_FALSE(mfRun(1));
    EXPECT_TRUE(mfRun(1));
    mKind.mType = EPT_Lines;
    EXPECT_FALSE(mSpray.mfCullObject(&mObject)) << "its tail is still in view";
    r_NoParticles.mInt = 1;
    // At this distance y = 180 would be in view, so the culling comes from r_NoParticles alone.
    // The third move still takes place.
    mObject.mOrigin.x = 1000;
    EXPECT_TRUE(mfRun(1));
    EXPECT_THAT(particle.mCurPos, IsAt(0, 180, 0));
}

TEST_F(Sprays, FaceTheCameraInTheSpaceOfTheirObject) {
    mKind.mStartColor = {1, 0.5f, 0, 1};
    mfStart();
    // The camera's +x is the object's own -y here, so a quad facing the camera has to lie in the
    // object's xz plane.
    const Vec3 turnedLeft[3] = {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
    std::ranges::copy(turnedLeft, gTransform.mAxes);
    mfFillNewBatch(mSpray);
    EXPECT_THAT(mfPositions(), ElementsAre(IsAt(1, 0, 1), IsAt(-1, 0, 1), IsAt(-1, 0, -1), IsAt(1, 0, -1)));
    EXPECT_EQ(gRB.mSrcColors[2], (SColor8{255, 127, 0, 255}));
}

TEST_F(Sprays, StepTheirTextureSequencesAtEveryFillUpToAStageWithoutTexture) {
    STexPic frames[2] = {};
    frames[0].mNextInSequence = &frames[1];
    SEfStage(&stages)[MAX_STAGES] = mEffector.mLayers(0).mStages;
    // Stage 1 gets no texture, so the stepping must stop in front of stage 2.
    for (SEfStage* stage : {&stages[0], &stages[2]}) {
        stage->mTexture = stage->mSeqFirst = &frames[0];
        stage->mSeqFrames = 2;
        stage->mSeqTime = 1;
    }
    mfStart();
    mfBeginBatch();
    // At 0.5 the sequence is in its first frame and at 1.5 in its second. The second fill must
    // step although the batch is already open.
    gAnimTime = 0.5f;
    mSpray.mfFillRB();
    gAnimTime = 1.5f;
    mSpray.mfFillRB();  // not the first of its batch
    EXPECT_EQ(stages[0].mTexture, &frames[1]);
    EXPECT_EQ(stages[2].mTexture, &frames[0]) << "behind an empty stage";
    // Puts the global clock back for the tests that follow.
    gAnimTime = 0;
}

TEST_F(Sprays, StringQuadsAlongTheirTrail) {
    // Quads start at the oldest point of the trail and are spaced by the spacing times the size of
    // 2. After three moves the trail runs from 10 to 30, so a spacing of 2 gives 10, 14, 18, 22,
    // 26, and a limit of 3 ends at 18. A step of 40 leaves only the first quad, and so does a
    // spacing of 0.
    const struct {
        int mMoves;
        float mSpacing;
        int mMost, mQuads;
        float mLastY;
    } cases[] = {{0, 2, 9, 1, 0}, {3, 2, 9, 5, 26}, {3, 2, 3, 3, 18}, {3, 20, 9, 1, 10}, {3, 0, 9, 1, 10}};
    mKind.mType = EPT_PolySegs;
    mKind.mStackSize = 2;
    for (const auto& c : cases) {
        mKind.mSegmOffs = c.mSpacing;
        mKind.mSegmsMax = c.mMost;
        mfStart(c.mMoves);
        mfFillNewBatch(mSpray);
        ASSERT_EQ(gRB.mNumVerts, 4 * c.mQuads);
        EXPECT_THAT(mfPositions().back(), IsAt(0, c.mLastY + 1, -1));
    }
}

TEST_F(Sprays, AnchorBeamsAtTheirSource) {
    mKind.mType = EPT_Beam;
    mObject.mOldOrigin = {1, 2, 3};
    const SParticle& beam = mfStart(1);
    // Without a source the beam starts at the object's old origin. Beams are in world space, as
    // their end at (100, 0, 0) shows.
    EXPECT_THAT(beam.mTrail[0], IsAt(1, 2, 3));

    CCObject source{};
    source.mOrigin = {10, 10, 10};
    mObject.mBeamSource = &source;
    mfRun(1);
    // The source's origin is shifted by (5, -2, -4).
    EXPECT_THAT(beam.mTrail[0], IsAt(15, 8, 6));
    EXPECT_THAT(beam.mCurPos, IsAt(100, 0, 0));
}

TEST_F(Sprays, SpillOverIntoFurtherBatches) {
    // A batch keeps one vertex free, and a quad takes four.
    const int perBatch = (gRB.mMaxVerts - 1) / 4;
    mInfo.mTotalParticles = mInfo.mEmits = perBatch + 3;
    mfStart();
    mfFillNewBatch(mSpray);
    ASSERT_EQ(mRenderer.mBatches.size(), 1u);
    // The full batch was drawn to make room. The last three quads, 12 vertices, are still in the
    // open one, while the statistics count all particles.
    EXPECT_EQ(mRenderer.mBatches[0].mfNumTris(), 2 * perBatch);
    EXPECT_EQ(gRB.mNumVerts, 12);
    EXPECT_EQ(gFrameStats.mNumParticles, perBatch + 3);
}

TEST_F(Sprays, AreCopiedWithPoolsOfTheirOwn) {
    mfStart();
    // Only what the copy allocates counts from here on. The inner block destroys it before the
    // leaks are checked.
    mfForgetAllocations();
    {
        const TElementPtr<CREParticleSpray> copy(static_cast<CREParticleSpray*>(mSpray.mfCopy()));
        EXPECT_EQ(copy->mInfo.mLive, nullptr);
        // gFrameCount has not moved on since the original ran, and yet the copy must emit, so it
        // cannot take over the original's record of its last frame.
        copy->mfCullObject(&mObject);
        ASSERT_EQ(copy->mInfo.mNumLive, 1);
        EXPECT_NE(copy->mInfo.mLive, mInfo.mLive);
        EXPECT_THAT(copy->mInfo.mLive->mVelocity, IsAt(0, 10, 0));
    }
    EXPECT_THAT(mfLeaks(), testing::IsEmpty());
}

TEST_F(Sprays, SurviveAnyCountsAndTheLackOfMemory) {
    mKind.mType = EPT_PolySegs;
    // Steps this small would string almost endless quads along the trail, so the limit on quads
    // has to hold. The plane at 15 is crossed in the second move, which brings the sparks into
    // play.
    mKind.mSegmOffs = 1e-30f;
    mInfo.mCollide = EPC_Plane;
    mInfo.mPlaneAxis = {0, -1, 0};
    mInfo.mPlaneOffs = {0, 15, 0};
    const auto exercise = [&] {
        mSpray.mfAllocParticles();
        for (int frame = 0; frame < 4; ++frame) {
            mfRun(1);
            mfFillNewBatch(mSpray);
        }
        // With INT_MIN left in mTotalParticles no count could pass, so mfAllocParticles has to
        // bring the field itself into range.
        EXPECT_LE(mInfo.mNumLive, mInfo.mTotalParticles);
    };
    // Each count in turn takes the extremes and is then left at 3, so a failure points to one
    // count.
    for (int* count : {&mInfo.mNumSparks, &mInfo.mEmits, &mInfo.mVarEmits, &mKind.mStackSize,
                       &mKind.mSegmsMax, &mKind.mLife, &mKind.mVarLife, &mInfo.mTotalParticles}) {
        for (int wild : {INT_MIN, 0, INT_MAX}) {
            *count = wild;
            exercise();
        }
        *count = 3;
    }
    // Every request fails from here on. The spray must then run and fill without any particles.
    mMemory.mfFailAfter(0);
    exercise();
    EXPECT_EQ(mInfo.mLive, nullptr);
}

}  // namespace

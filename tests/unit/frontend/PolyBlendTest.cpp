/*
 * Fills the shared batch from one polygon blend element at a time and checks the corners, indices,
 * texture coordinates, normals and colours that arrive in gRB. A templated fixture holds the
 * blend, one camera-facing orient and the current world object, so a test changes just the fields
 * it is about and fills again. The animated blends reuse that fixture and also read gAnimQuads,
 * which records the runs of indices drawn with each texture of a layer. World object, clock, view
 * and table are globals, so a test has to set them before the fill that reads them.
 */
#include "frontend/elements/PolyBlend.h"

#include "frontend/elements/AnimQuadTable.h"
#include "frontend/elements/ClientEffects.h"
#include "lumra/Texture.h"
#include "tests/unit/frontend/EffectTest.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

template <class Blend>
class TBlendTest : public CEffectTest {
protected:
    TBlendTest() {
        // Sizes count from the centre: 4 and 2 give corners at y = 4 and -4 and at z = 2 and -2.
        mParams.mWidth = 4;
        mParams.mHeight = 2;
        mParams.mNumOrients = 1;
        // With all slots pointing at mOrient, a test may raise mNumOrients without setting up
        // another orient.
        std::ranges::fill(mParams.mOrients, &mOrient);
        mObject.mOrigin = {100, 0, 0};
        gCurWorldObject = &mObject;
    }

    SOrient mOrient{.mOffset = {}, .mNormal = {}, .mRight = {}, .mUp = {}, .mFlags = ORF_FACE_CAMERA};
    Blend mBlend;
    // Writing here changes the blend itself. It stands after mBlend because members are
    // initialised in order of declaration.
    SPolyBlendParams& mParams = mBlend.mParams;
};

using Blends = TBlendTest<CREPolyBlend>;

TEST_F(Blends, FaceTheCameraWithTheTextureUpright) {
    mfFillNewBatch(mBlend);
    EXPECT_THAT(mfPositions(),
                ElementsAre(IsAt(100, 4, 2), IsAt(100, -4, 2), IsAt(100, -4, -2), IsAt(100, 4, -2)));
    // The two triangles share the diagonal between corners 0 and 2.
    EXPECT_THAT(std::vector(gRB.mIndices, gRB.mIndices + gRB.mNumIndices), ElementsAre(3, 0, 2, 2, 0, 1));
    // Corner 1 is the upper right one, at y = -4, so s has reached 1 while t, which grows
    // downwards, is still 0.
    EXPECT_EQ(gRB.mFillTexCoords[1].s, 1);
    EXPECT_EQ(gRB.mFillTexCoords[1].t, 0);
    EXPECT_THAT(gRB.mNormals[3].v, IsAt(-1, 0, 0));
}

TEST_F(Blends, TakeADefaultOrAScreenSize) {
    // A width of zero brings in the default of 10 for both sizes, although mHeight is still 2.
    mParams.mWidth = 0;
    mfFillNewBatch(mBlend);
    EXPECT_THAT(mfPositions()[0], IsAt(100, 10, 10));

    // A negative size grows with the distance, a tenth of it for each unit: 256 / 10 * 1 = 25.6
    // and 256 / 10 * 0.5 = 12.8.
    mParams.mWidth = -1;
    mParams.mHeight = -0.5f;
    mObject.mOrigin.x = 256;
    mfFillNewBatch(mBlend);
    EXPECT_THAT(mfPositions()[0], IsAt(256, 25.6f, 12.8f));
}

TEST_F(Blends, LieAlongTheirOrientsAndTakeACustomNormal) {
    SOrient floor{{0, 0, -7}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 0};
    // Takes over slot 1 and counts it, so mOrient makes vertices 0 to 3 and floor makes 4 to 7.
    mParams.mOrients[mParams.mNumOrients++] = &floor;
    mfFillNewBatch(mBlend);
    // Without ORF_FACE_CAMERA the orient's own axes place the corner: 100 + 4 along mRight, 2
    // along mUp and -7 from mOffset.
    EXPECT_THAT(mfPositions()[4], IsAt(104, 2, -7));
    // The batch gets the reverse of the orient's normal.
    EXPECT_THAT(gRB.mNormals[4].v, IsAt(0, 0, -1));
    // Index 6 opens the second quad: the same pattern that starts with 3, moved on by four
    // vertices.
    EXPECT_EQ(gRB.mIndices[6], 7u);

    // A custom normal from the effector replaces those of the orients and is stored without being
    // reversed.
    mEffector.eNormal = ENS_Custom;
    mEffector.mNormal = {0, 1, 0};
    mfFillNewBatch(mBlend);
    EXPECT_THAT(gRB.mNormals[7].v, IsAt(0, 1, 0));
}

TEST_F(Blends, StretchAsABeam) {
    // A beam runs from mOldOrigin to mOrigin. Here mWidth is half its breadth at the old end and
    // mHeight at the other, so it narrows from 4 to 2.
    mParams.mBeam = 1;
    mObject.mOldOrigin = {50, 0, 0};
    mfFillNewBatch(mBlend);
    EXPECT_THAT(mfPositions(),
                ElementsAre(IsAt(50, -4, 0), IsAt(50, 4, 0), IsAt(100, 2, 0), IsAt(100, -2, 0)));
}

TEST_F(Blends, FollowTheSunOrTheEye) {
    gSunPos = {1, 0, 3000};
    // A sky object is drawn at gSunPos, and its own origin plays no part: z is 3000 + 2.
    mObject.mFlags = OF_SKY;
    mfFillNewBatch(mBlend);
    EXPECT_THAT(mfPositions()[0], IsAt(1, 4, 3002));

    gFrameView.mOrigin = {5, 0, 0};
    // The eye's origin is added to the object's, and 2000 to the height: x = 100 + 5, z = 2000 +
    // 2.
    mObject.mFlags = OF_EYE_RELATIVE;
    mfFillNewBatch(mBlend);
    EXPECT_THAT(mfPositions()[0], IsAt(105, 4, 2002));
}

TEST_F(Blends, StayOnTheirSideOfAMirrorAndWindTheOtherWay) {
    gCamera.mMirrored = gCamera.mClipped = 1;
    // The object at x = 100 lies in front of the plane x = 50 and keeps its place; only left and
    // right change over, which turns the winding round.
    gCamera.mClipNormal = {1, 0, 0};
    gCamera.mClipDist = 50;
    mfFillNewBatch(mBlend);
    EXPECT_THAT(mfPositions()[0], IsAt(100, -4, 2));
}

TEST_F(Blends, TakeTheirColourFromTheStyleOrTheRamps) {
    // With neither style set, the colour comes from the light style; with an alpha ramp alone, it
    // comes from the object. The object's own alpha, 9 in two of the cases, does not show in any
    // result.
    const struct {
        const char* mName;
        EBlendStyle mColorStyle, mAlphaStyle;
        float mDuration, mAge;
        SColor8 mObjectColor, mExpected;
    } cases[] = {
        {"an overbright light style", EBS_None, EBS_None, 2, 1, {9, 9, 9, 9}, {127, 255, 0, 255}},
        {"colour ramp", EBS_Decay, EBS_None, 2, 0.502f, {9, 9, 9, 9}, {63, 63, 63, 255}},
        {"alpha ramp", EBS_None, EBS_Decay, 2, 1, {255, 0, 0, 9}, {255, 0, 0, 127}},
        {"black is white", EBS_None, EBS_Decay, 2, 0, {0, 0, 0, 0}, {255, 255, 255, 255}},
        {"past the end", EBS_Decay, EBS_Decay, 2, 5, {}, {252, 252, 252, 0}},
        {"no duration", EBS_Decay, EBS_Decay, 0, 0, {}, {252, 252, 252, 0}},
    };
    // 0.5 * 255 is cut to 127, and 2 is held at 255 instead of wrapping.
    mStyles[3].mColor = {0.5f, 2, 0};
    // The low bits pick style 3; the higher ones must not disturb the choice.
    mObject.mLightStyle = 0x7003;
    mObject.mSpawnTime = 10;
    mParams.mAlphaStart = 1;
    for (const auto& c : cases) {
        mParams.mColorStyle = c.mColorStyle;
        mParams.mAlphaStyle = c.mAlphaStyle;
        // A duration of zero counts as a ramp that is already over, which is why the last case
        // equals the one past the end.
        mParams.mColorTime = mParams.mAlphaTime = c.mDuration;
        mObject.mColor = c.mObjectColor;
        // Age is the clock less the spawn time. An age of 0.502 out of 2 is just past a quarter,
        // and 63 is a quarter of the final 252.
        gEventTime = 10 + c.mAge;
        mfFillNewBatch(mBlend);
        EXPECT_EQ(gRB.mSrcColors[3], c.mExpected) << c.mName;
    }
}

TEST_F(Blends, LiveForTheirColourTime) {
    mObject.mSpawnTime = 10;
    // Without a colour time the blend does not expire. With 2 it lives from 10 up to and including
    // 12.
    EXPECT_TRUE(mBlend.mfIsAlive(&mEffector, &mObject, 1000));
    mParams.mColorTime = 2;
    EXPECT_TRUE(mBlend.mfIsAlive(&mEffector, &mObject, 12));
    EXPECT_FALSE(mBlend.mfIsAlive(&mEffector, &mObject, 12.1f));
}

TEST_F(Blends, ComeFromTheFactoryAndCopyAsTheirOwnClass) {
    for (int type = ERE_None; type <= ERE_Branches; ++type) {
        const TElementPtr<CRendElement> element(CreateClientEffect(type));
        ASSERT_EQ(element != nullptr,
                  type == ERE_PolyBlend || type == ERE_AnimPolyBlend || type == ERE_ParticleSpray);
        if (!element || type == ERE_ParticleSpray) continue;

        const TElementPtr<CRendElement> copy(element->mfCopy());
        EXPECT_EQ(copy->mType, type);
        // 8 is the height a new blend starts with, so the copy has taken over the parameters too.
        EXPECT_EQ(static_cast<CREPolyBlend&>(*copy).mParams.mHeight, 8);
        mObject.mOrigin = {-500, 0, 0};
        EXPECT_EQ(copy->mfCullObject(&mObject), type == ERE_AnimPolyBlend)
            << "only animated blends are culled";
    }
    // With no further request granted, the factory has to answer with null.
    mMemory.mfFailAfter(0);
    EXPECT_EQ(CreateClientEffect(ERE_PolyBlend), nullptr);
}

class AnimBlends : public TBlendTest<CREAnimPolyBlend> {
protected:
    AnimBlends() {
        // The last frame keeps a null successor, so the chain ends there.
        for (size_t i = 0; i + 1 < mFrames.size(); ++i) mFrames[i].mNextInSequence = &mFrames[i + 1];
        SEfStage& stage = mEffector.mLayers(0).mStages[0];
        stage.mSeqFirst = mFrames.data();
        stage.mSeqFrames = int(mFrames.size());
        stage.mSeqTime = 1;
        gEventTime = 100;
        mfBeginBatch();
    }

    void mfFillAtFrame(int frame) {
        // The extra half puts the age in the middle of a frame, where rounding cannot tip it into
        // a neighbour. Frame 2 is an age of 2.5, spawned at 97.5.
        mObject.mSpawnTime = gEventTime - float(frame) - 0.5f;
        mBlend.mfFillRB();
    }

    /// First index and index count.
    static std::vector<std::pair<int, int>> mfRuns(int layer, int entry) {
        std::vector<std::pair<int, int>> runs;
        gAnimQuads.mfForEachRun(layer, entry, [&](int first, int count) { runs.emplace_back(first, count); });
        return runs;
    }

    std::vector<STexPic> mFrames = std::vector<STexPic>(40);
};

TEST_F(AnimBlends, OfDifferentAgesShareABatchLayerByLayer) {
    STexPic still{};
    SEfLayer layer{};
    layer.mStages[0].mTexture = &still;
    mEffector.mLayers.AddItem(layer);
    mfBeginBatch();
    // A quad takes 6 indices. The first two share frame 2 and merge into one run of 12, frame 0
    // takes 12 to 17, and the last quad opens a second run for frame 2 at 18. The still layer has
    // a single run of 24.
    for (int frame : {2, 2, 0, 2}) mfFillAtFrame(frame);

    ASSERT_EQ(gAnimQuads.mfNumTextures(0), 2);
    // Entries stand in the order in which textures are first used.
    EXPECT_EQ(gAnimQuads.mfTexture(0, 0), &mFrames[2]);
    EXPECT_THAT(mfRuns(0, 0), ElementsAre(Pair(0, 12), Pair(18, 6)));
    EXPECT_THAT(mfRuns(0, 1), ElementsAre(Pair(12, 6)));
    EXPECT_THAT(mfRuns(1, 0), ElementsAre(Pair(0, 24)));
}

TEST_F(AnimBlends, StartTheTableAnewWhenTheBatchOverflowsBetweenTwoOrients) {
    mParams.mNumOrients = 2;
    mfFillAtFrame(0);
    // Leaves room for the first orient's four vertices but not for the second's, so the overflow
    // falls in the middle of one fill. The new table must hold just the second orient, from index
    // 0.
    gRB.mNumVerts = gRB.mMaxVerts - 5;
    mfFillAtFrame(5);

    ASSERT_EQ(gAnimQuads.mfNumTextures(0), 1);
    EXPECT_EQ(gAnimQuads.mfTexture(0, 0), &mFrames[7]) << "the second orient runs two frames ahead";
    EXPECT_THAT(mfRuns(0, 0), ElementsAre(Pair(0, 6)));
}

TEST_F(AnimBlends, LeaveOutTexturesBeyondTheTable) {
    // The frames all differ, so this asks for one texture more than the table holds.
    for (int frame = 0; frame <= CAnimQuadTable::kMaxTextures; ++frame) mfFillAtFrame(frame);
    EXPECT_EQ(gAnimQuads.mfNumTextures(0), CAnimQuadTable::kMaxTextures);
    EXPECT_EQ(gAnimQuads.mfNumTextures(1), 0);
}

TEST_F(AnimBlends, LiveUntilTheSequenceHasPlayedOnce) {
    // As when another effector plays the same textures in a loop.
    mFrames.back().mNextInSequence = mFrames.data();
    mObject.mSpawnTime = 10;
    // The life is 40 frames of 1, from 10 up to but not including 50. Before its spawn time the
    // blend is not alive either.
    for (auto [time, alive] : {std::pair{8.0f, 0}, {10.0f, 1}, {49.9f, 1}, {50.0f, 0}})
        EXPECT_EQ(mBlend.mfIsAlive(&mEffector, &mObject, time), alive) << time;
}

}  // namespace

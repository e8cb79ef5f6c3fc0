/*
 * Compiles scripts that attach a client effect to an effector (poly blends, particle sprays,
 * trees, flares) and checks the fields that the keywords end up in. A test passes a script body to
 * mfEffect, or to mfCompile where it needs the effector itself, and reads the parameters straight
 * from the element. The other half of the checks is about bad input: faulty lists, unknown types,
 * missing coronas, endless nesting and refused memory must end in a default, a log message or no
 * effect.
 */
#include "frontend/elements/Flare.h"
#include "frontend/elements/ParticleSpray.h"
#include "frontend/elements/PolyBlend.h"
#include "frontend/elements/tree/Tree.h"
#include "tests/unit/effectors/EffectorTest.h"

namespace {

class ClientEffects : public CEffectorTest {
protected:
    // The cast is unchecked, so Element must be the type that the body creates, and the body must
    // create one; where it may not, use mfCompile and look at mClientEffect. Read the result
    // before the next compile, which deletes the effector it came from.
    template <class Element>
    Element& mfEffect(const std::string& body) {
        return *static_cast<Element*>(mfCompile(body).mClientEffect);
    }
};

TEST_F(ClientEffects, BlendKeywordsSetOnlyTheirOwnFields) {
    // Numbers in Orients follow the C prefixes: 010 is octal and means orient 8. ScalY comes after
    // Scale and changes the height alone, so 4 by 6 remains.
    const auto& blend = mfEffect<CREPolyBlend>(R"(
        Orient '8' {}
        ClientEffect 'polyblend' { Scale = 4 ScalY = 6 Orients (010 3) RGBStyle 'Decay' (0.5 0.25 2) Type = Beam Trace })");
    const SPolyBlendParams& p = blend.mParams;
    EXPECT_EQ(std::tuple(p.mWidth, p.mHeight, p.mBeam), std::tuple(4, 6, 1));
    EXPECT_EQ(std::tuple(p.mNumOrients, p.mOrients[0], p.mOrients[1]),
              std::tuple(2, &gOrients[8], &gOrients[3]));
    EXPECT_EQ(std::tuple(p.mColorStyle, p.mColorStart, p.mColorEnd, p.mColorTime),
              std::tuple(EBS_Decay, 0.5f, 0.25f, 2));
    EXPECT_EQ(p.mAlphaStyle, EBS_None);
    EXPECT_EQ(blend.mFlags, BLENDF_TRACE);

    // A style without a list of numbers fades from 1 to 0 in a time of 1.
    const SPolyBlendParams& bare =
        mfEffect<CREPolyBlend>("ClientEffect 'PolyBlend' { AlphaStyle 'Decay' }").mParams;
    EXPECT_EQ(std::tuple(bare.mAlphaStart, bare.mAlphaEnd, bare.mAlphaTime), std::tuple(1, 0, 1));
}

TEST_F(ClientEffects, AFaultyOrientListGivesTheFirstOrient) {
    // An empty list, none at all, an index past the declared 5 and a negative one. A single bad
    // index discards the whole list: (2 7) does not keep the 2. The log is cleared on each
    // compile, so the count of 1 is for this list alone.
    for (const std::string list : {"()", "", "(2 7)", "(-1)"}) {
        const auto& blend =
            mfEffect<CREPolyBlend>("Orient '5' {} ClientEffect 'PolyBlend' { Orients " + list + " }");
        EXPECT_EQ(blend.mParams.mNumOrients, 1) << list;
        EXPECT_EQ(blend.mParams.mOrients[0], &gOrients[0]) << list;
        EXPECT_EQ(blend.mFlags, BLENDF_FIRST_ORIENT) << list;
        EXPECT_EQ(mLog.mfCount("Can't declare"), 1) << list;
    }
    const char* tooMany = "ClientEffect 'PolyBlend' { Orients (1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1) }";
    // Entries past the sixteenth are dropped, and the list still counts.
    EXPECT_EQ(mfEffect<CREPolyBlend>(tooMany).mParams.mNumOrients, 16);
}

TEST_F(ClientEffects, AnAnimatedBlendMarksItsSequenceLayers) {
    const SEffector& ef = mfCompile(R"(
        ClientEffect 'AnimPolyBlend' {}
        Layer { Sequence { Maps 'a#1-2' Time = 1 } Blend 'ONE ONE' }
        Layer { Map 'b' Blend 'ONE ONE' })");
    EXPECT_EQ(ef.mfRenderFunc, mRenderer.mfGetDrawFunc(EDF_AnimBlend));
    // Both layers have the blend bits 0x22; 0x800000 is added just where the layer has a sequence.
    EXPECT_EQ(ef.mLayers(0).mState, 0x800022u);
    EXPECT_EQ(ef.mLayers(1).mState, 0x22u);
}

TEST_F(ClientEffects, SprayKeywordsReachTheirFields) {
    // The numbers within a group of fields differ, so a keyword that lands in its neighbor's field
    // shows. Life occurs twice: 1.5 belongs to the spray, 17 to its particles.
    const auto& spray = mfEffect<CREParticleSpray>(R"(ClientEffect 'ParticleSpray' {
        TotalParticles = 50 Emits = 3 VarEmits = 2 StartPos (1 0 0) VarStartPos (0 1 0) Life = 1.5 AllowMerge
        Particle {
            Yaw = 1 VarYaw = 2 Pitch = 3 VarPitch = 4 Speed = 5 VarSpeed = 6 Life = 17 VarLife = 8
            StartSize = 9 EndSize = 10 VarStartSize = 11 VarEndSize = 12 SegmOffs = 13 SegmsMax = 14 Squeeze = 15 StackSize = 4
            StartColor (0.1) VarStartColor (0.2) EndColor (0.3) VarEndColor (0.4) Force (0 0 -1) PolySegs
        }
        Collide 'Plane' { PlaneOffs (0 0 8) Sparks { VarEndSize = 1 Size = 3 Lines } }
    })");
    EXPECT_EQ(mLog.mfProblems(), "");
    const SParticleSprayInfo& info = spray.mInfo;
    EXPECT_EQ(spray.mFlags & REF_OBJECT_SPACE, 0);
    EXPECT_EQ(std::tuple(info.mTotalParticles, info.mEmits, info.mVarEmits, info.mStartPos.x,
                         info.mVarStartPos.y, info.mLife),
              std::tuple(50, 3, 2, 1, 1, 1.5f));

    const SParticleInfo& p = info.mParticle;
    EXPECT_EQ(
        std::tuple(p.mYaw, p.mVarYaw, p.mPitch, p.mVarPitch, p.mSpeed, p.mVarSpeed, p.mLife, p.mVarLife),
        std::tuple(1, 2, 3, 4, 5, 6, 17, 8));
    EXPECT_EQ(std::tuple(p.mStartSize, p.mEndSize, p.mVarStartSize, p.mVarEndSize, p.mSegmOffs, p.mSegmsMax,
                         p.mSqueeze, p.mStackSize),
              std::tuple(9, 10, 11, 12, 13, 14, 15, 4));
    EXPECT_EQ(
        std::tuple(p.mStartColor.r, p.mVarStartColor.r, p.mEndColor.r, p.mVarEndColor.r, p.mForce.z, p.mType),
        std::tuple(0.1f, 0.2f, 0.3f, 0.4f, -1, EPT_PolySegs));

    // The script names neither an axis nor a number of sparks, so (0, 0, -1) and 4 are what the
    // compiler fills in.
    EXPECT_EQ(std::tuple(info.mCollide, info.mPlaneAxis, info.mPlaneOffs, info.mNumSparks),
              std::tuple(EPC_Plane, Vec3(0, 0, -1), Vec3(0, 0, 8), 4));
    // Size sets both the start and the end size and clears the variation set before it, so the
    // order of the keywords matters.
    const SParticleInfo& sparks = info.mSparks;
    EXPECT_EQ(std::tuple(sparks.mStartSize, sparks.mEndSize, sparks.mVarEndSize, sparks.mType),
              std::tuple(3, 3, 0, EPT_Lines));
}

TEST_F(ClientEffects, OnlySoundMoveBlocksTakeAStage) {
    // Stages go to Whirl, Squeeze and the first two Waves, which makes four. Jump is unknown, the
    // block with just VarDir has no type, and the last Wave finds no room.
    const SParticleInfo& info = mfEffect<CREParticleSpray>(R"(ClientEffect 'ParticleSpray' { Particle {
        Move { Type 'Whirl' { WaveForm { Type = Sin Amp = 2 } } Dir (0 0 1) }
        Move { Type 'Jump' {} }
        Move { VarDir (1 0 0) }
        Move { Type 'Squeeze' {} } Move { Type 'Wave' {} } Move { Type 'Wave' {} }
        Move { Type 'Wave' {} }
    } })")
                                    .mInfo.mParticle;
    EXPECT_EQ(
        std::tuple(info.mNumMoves, info.mMoves[0].mType, info.mMoves[0].mWave.mAmp, info.mMoves[1].mType),
        std::tuple(4, EPM_Whirl, 2, EPM_Squeeze));
    // Directions add up across blocks whether or not the block takes a stage: Dir comes from the
    // first, VarDir from the third.
    EXPECT_EQ(info.mMoveDir + info.mVarMoveDir, Vec3(1, 0, 1));
    EXPECT_THAT(mLog.mfWarnings(), ElementsAre("Unknown move type 'Jump' in Effector 'Test' (skipping)\n",
                                               "MAX_PART_MOVE_STAGES hit in Effector 'Test'\n"));
}

TEST_F(ClientEffects, ATreeDrawsItsParametersFromRanges) {
    const auto& tree = mfEffect<CRETree>(R"(ClientEffect 'Tree' {
        EfBark 'bark' EfLeaves 'leaves' LeafSize (2 4) Twist = 3 Spread (wide) TreeDepth (12.9 12.9) })");
    EXPECT_THAT(tree.mfShape().mLeafSize, testing::AllOf(testing::Gt(2), testing::Lt(4)));
    // A range that can't be read leaves the spread at 0.5, and a depth of 12.9 is cut to 12.
    EXPECT_EQ(std::tuple(tree.mfShape().mTwist, tree.mfShape().mSpread, tree.mfShape().mTreeDepth),
              std::tuple(3, 0.5f, 12));
    // The tree has already loaded both effectors under these types, so asking for them again must
    // not add entries.
    const int count = gNumEffectors;
    mfEffector("bark", EET_Bark);
    mfEffector("leaves", EET_Leaves);
    EXPECT_EQ(gNumEffectors, count);
}

TEST_F(ClientEffects, AFlareNeedsACoronaWithAScript) {
    // With the swap on, the fixed color (0.2 0.4 0.6) is stored with red and blue exchanged.
    gSwapRB = 1;
    mOtherEffectors = Block("Corona", "");
    const SEffector& ef = mfCompile(R"(ClientEffect 'PolyBlend' {}
        Flare { Flare 'Corona' RgbStyle 'Fixed' (0.2 0.4 0.6) ColorScale = -1 Offset = 5 EmitType = Point NoLStyle NoBreakable })");
    // The flare comes after the poly blend and replaces it. The type is asserted before the cast
    // below relies on it.
    ASSERT_EQ(ef.mClientEffect->mType, ERE_FlareProp);
    const SFlareParams& flare = static_cast<CREFlareProp*>(ef.mClientEffect)->mParams;
    EXPECT_EQ(flare.mCorona, mfEffector("Corona", EET_ClientEffect));
    // The color scale of -1 does not survive; 1 takes its place.
    EXPECT_EQ(
        std::tuple(flare.mColorMode, flare.mFixedColor, flare.mColorScale, flare.mOffset, flare.mEmitType),
        std::tuple(EFC_Fixed, SColorF{0.6f, 0.4f, 0.2f, 1}, 1, 5, EFE_Point));
    EXPECT_EQ(ef.mFlags, EF_NOBREAKABLE);

    EXPECT_EQ(
        mfEffect<CREFlareProp>("Flare { Flare 'Corona' RgbStyle 'LightStyle' (12) }").mParams.mLightStyle,
        12);
    EXPECT_EQ(mfCompile("Flare { Flare 'NoScript' }").mClientEffect, nullptr);
}

TEST_F(ClientEffects, EffectorsThatNameEachOtherDoNotExhaustTheStack) {
    // A chain of 1000 effectors, each loading the next. Together with a flare that names its own
    // effector, this would recurse without end or very deeply if nothing stopped it.
    for (int i = 0; i < 1000; ++i)
        mOtherEffectors +=
            Block("Link" + std::to_string(i), "Flare { Flare 'Link" + std::to_string(i + 1) + "' }");
    mfCompile("Flare { Flare 'Test' Flare 'Link0' }");
    EXPECT_TRUE(mLog.mfContains("nested too deeply"));
    EXPECT_LT(gNumEffectors, 100);
}

TEST_F(ClientEffects, WithoutMemoryThereIsNoEffect) {
    // Just the allocations of the elements fail, so the script still compiles, and keywords such
    // as Trace meet an effect that isn't there.
    mMemory.mRefuse = [](const auto& request) { return request.mTag.starts_with("new CRE"); };
    for (const std::string kind : {"PolyBlend", "AnimPolyBlend", "ParticleSpray"})
        EXPECT_EQ(mfCompile("ClientEffect '" + kind + "' { Trace AllowMerge }").mClientEffect, nullptr)
            << kind;
    mMemory.mfStopFailing();
}

}  // namespace

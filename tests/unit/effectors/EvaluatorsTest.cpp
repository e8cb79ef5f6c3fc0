/*
 * Fills the global batch gRB with a few vertices, runs the evaluators for waves, deforms, texture
 * coordinates, colors and fog on it and compares the results with known numbers. Helpers such as
 * mfCoords and mfColor compile keywords, point gRB at the effector, call the evaluator and return
 * what it wrote for the first vertex. Clock, transform, current object and batch are globals: a
 * test sets them before the call, and they keep their values for the next one.
 */
#include "effectors/Evaluators.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "effectors/FrameState.h"
#include "effectors/RenderBuffer.h"
#include "effectors/RenderVariables.h"
#include "effectors/WaveTables.h"
#include "lumra/Level.h"
#include "lumra/RenderObject.h"
#include "tests/unit/effectors/EffectorTest.h"

namespace {

/// The tables have 1024 steps and the square roots are fast ones.
constexpr float kTolerance = 0.01f;

MATCHER_P2(IsNear, s, t, "") {
    *result_listener << "is (" << arg.s << ", " << arg.t << ")";
    return std::fabs(arg.s - s) < kTolerance && std::fabs(arg.t - t) < kTolerance;
}

/// A batch of vertices that face up, seen from 100 above the origin. The object stands at the origin.
class Evaluators : public CEffectorTest {
protected:
    Evaluators() {
        mRenderer.mfOpen();
        BuildSpecularTable(r_Shininess.mFloat);
        gTransform = {
            .mAxes = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, .mEye = {0, 0, 100}, .mLightDir = {0, 0, 1}};
        gRB.mFogNum = 0;
        mfFill({{0, 0, 0}});
    }

    // Texture coordinates, lightmap coordinates and colors differ, so a result tells which source
    // was read. mColors starts as 1, 2, 3, 4, which shows through where an evaluator writes
    // nothing. Evaluators overwrite positions and colors, so refill when a check needs fresh ones.
    void mfFill(std::initializer_list<Vec3> positions) {
        gRB.mNumVerts = 0;
        gRB.mFillTexCoords = gRB.mSrcTexCoords;
        for (const Vec3& position : positions) {
            const int i = gRB.mNumVerts++;
            gRB.mVerts[i] = {position, 0};
            gRB.mNormals[i] = {{0, 0, 1}, 0};
            gRB.mSrcTexCoords[i] = {1, 0.25f};
            gRB.mSrcLMTexCoords[i] = {0.125f, 0.75f};
            gRB.mSrcColors[i] = {200, 100, 51, 80};
            gRB.mColors[i] = {1, 2, 3, 4};
        }
    }

    /// A layer as the compiler leaves it when its coordinates are not written in place.
    SEfLayer& mfLayer(const std::string& keywords) {
        // Compiling deletes the effector of the call before, so gRB must be pointed at the new
        // one, and a layer reference from an earlier call is no longer valid.
        SEffector& ef = mfCompile("Layer { Map 'a' " + keywords + " } Layer { Map 'b' Blend 'ONE ONE' }");
        gRB.mEffector = &ef;
        return ef.mLayers(0);
    }

    STexCoord mfCoords(const std::string& keywords) {
        EvalTexCoords(&mfLayer(keywords));
        return gRB.mTexCoords[0][0];
    }

    SColor8 mfColor(const std::string& keywords) {
        EvalColors(&mfLayer(keywords));
        return gRB.mColors[0];
    }

    std::vector<int> mfAlphas(const std::string& keywords) {
        mfColor(keywords);
        std::vector<int> alphas;
        for (int i = 0; i < gRB.mNumVerts; ++i) alphas.push_back(gRB.mColors[i].a);
        return alphas;
    }

    // EvalDeforms moves gRB.mVerts in place: a second call without mfFill starts from the moved
    // vertices.
    void mfDeform(const std::string& params) {
        gRB.mEffector = &mfCompile("Params { " + params + " }");
        EvalDeforms();
    }

    /// Fog below z = 0, and a camera that looks down from `eyeHeight`.
    void mfEnterFog(float eyeHeight, float scale) {
        // The normal points down into the fog, so a vertex at z = -32 is 32 deep. gRB keeps a
        // pointer to mFog, so a test may still change the fog after this call.
        mFog = {.mColor = {255, 127, 0, 255},
                .mScale = scale,
                .mFogColor = {1, 0.5f, 0, 1},
                .mFogAxis = 1,
                .mNormal = {0, 0, -1}};
        gRB.mFog = &mFog;
        gRB.mFogNum = 1;
        gCamera.mOrigin = gTransform.mEye = {0, 0, eyeHeight};
        gCamera.mForward = {0, 0, -1};
        gTransform.mModelView[10] = 1;
    }

    CCObject mObject = {};
    SFogVolume mFog = {};
};

/// The entries of the dispatch copy that were called, by their number in the table.
std::vector<int> gCalledEntries;

// Args is deduced from the type of the entry it is assigned to, so one template fits entries with
// different parameters.
template <int N, class... Args>
void sRecordCall(Args...) {
    gCalledEntries.push_back(N);
}

// The numbers count the entries from 0. C++ wants designators in member order, so this list has to
// follow SEvalFuncs.
const SEvalFuncs kRecorders = {
    .tcGenEnvironment = sRecordCall<0>,
    .tcGenSphereMap = sRecordCall<1>,
    .tcGenSphereMapEnvironment = sRecordCall<2>,
    .tcTurbulence = sRecordCall<3>,
    .tcRotate = sRecordCall<4>,
    .tcScale = sRecordCall<5>,
    .tcScroll = sRecordCall<6>,
    .tcConstScroll = sRecordCall<7>,
    .tcStretch = sRecordCall<8>,
    .tcTransform = sRecordCall<9>,
    .alphaLightingSpecular = sRecordCall<10>,
    .alphaDynLightingSpecular = sRecordCall<11>,
    .alphaObject = sRecordCall<12>,
    .alphaOneMinusObject = sRecordCall<13>,
    .alphaWave = sRecordCall<14>,
    .alphaVertDecay = sRecordCall<15>,
    .alphaTimeDecay = sRecordCall<16>,
    .fogDensity = sRecordCall<17>,
    .rgbLightingDiffuse = sRecordCall<18>,
    .rgbDynLightingDiffuse = sRecordCall<19>,
    .rgbLightingDiffuseSpecular = sRecordCall<20>,
    .rgbFogBlend = sRecordCall<21>,
    .rgbFogAdd = sRecordCall<22>,
    .rgbFogModulate = sRecordCall<23>,
    .rgbObject = sRecordCall<24>,
    .rgbOneMinusObject = sRecordCall<25>,
    .rgbWave = sRecordCall<26>,
    .spare = sRecordCall<27>,
    .deformWave = sRecordCall<28>,
    .deformBulge = sRecordCall<29>,
    .deformSqueeze = sRecordCall<30>,
    .deformFromCenter = sRecordCall<31>,
    .fogAttenuateRGB = sRecordCall<32>,
    .fogAttenuateAlpha = sRecordCall<33>,
    .fogAttenuateRGBA = sRecordCall<34>,
};

/// Layer keywords, and the entries that evaluating such a layer calls, in order.
const std::pair<const char*, std::vector<int>> kLayerEntries[] = {
    {"tcGen = Environment", {0}},
    {"tcGen = SphereMap", {1}},
    {"tcGen = SphereMapEnvironment", {2}},
    {"tcMod { Turbulence { Scale = 0.5 Freq = 1 } Rotate { Angle = 45 } Scale { UScale = 2 } Scroll { "
     "UScroll = 1 } }",
     {3, 4, 5, 6}},
    {"tcMod { ConstScroll { UScroll = 1 } Stretch { Form = 2 Const = 1 } Transform { VecsU (1 0 0) } }",
     {7, 8, 9}},
    {"AlphaGen = LightingSpecular", {10}},
    {"AlphaGen = DynLightingSpecular", {11}},
    {"AlphaGen = Object", {12}},
    {"AlphaGen = OneMinusObject", {13}},
    {"AlphaGen 'Wave' { Type = Sin Amp = 1 }", {14}},
    {"AlphaGen 'VertDecay' (1 0 5)", {15}},
    {"AlphaGen 'TimeDecay' (1 0 5)", {16}},
    {"rgbGen = LightingDiffuse", {18}},
    {"rgbGen = DynLightingDiffuse", {19}},
    {"rgbGen = LightingDiffuseSpecular", {}},
    {"rgbGen = Object", {24}},
    {"rgbGen = OneMinusObject", {25}},
    {"rgbGen 'Wave' { Type = Sin Amp = 1 }", {26}},
};

constexpr const char* kEveryDeform =
    "DeformVertexes 'Wave' { Div = 4 DeformGen { Type = Sin Amp = 1 Freq = 1 } }"
    "DeformVertexes 'Bulge' { Div = 1 DeformGen { Type = Sin Amp = 1 } }"
    "DeformVertexes 'Squeeze' { DeformGen { Type = Sin Amp = 1 } }"
    "DeformVertexes 'FromCenter' { DeformGen { Type = SawTooth Amp = 1 Freq = 1 } }";

TEST_F(Evaluators, WavesHaveTheirShapes) {
    const std::pair<EWaveType, std::array<float, 4>> quarters[] = {
        {EWF_Sin, {0, 1, 0, -1}},
        {EWF_Square, {1, 1, -1, -1}},
        {EWF_Triangle, {0, 1, 1, 0}},
        {EWF_SawTooth, {0, 0.25f, 0.5f, 0.75f}},
        {EWF_InverseSawTooth, {1, 0.75f, 0.5f, 0.25f}},
        {EWF_Hill, {0, 0.707f, 1, 0.707f}},
        {EWF_InverseHill, {1, 0.293f, 0, 0.293f}},
    };
    for (const auto& [type, values] : quarters) {
        // Level 10, amplitude 2, phase 0.25, frequency 0.5. The position is phase plus time times
        // frequency: i = 0 sets the time to -0.5 and gives 0.25 - 0.25 = 0; i = 3 sets it to 1 and
        // gives 0.75.
        const SWaveForm wave = {type, 10, 2, 0.25f, 0.5f, 0};
        for (int i = 0; i < 4; ++i) {
            gAnimTime = (i - 1) * 0.5f;
            EXPECT_NEAR(EvalWaveForm(&wave), 10 + 2 * values[i], kTolerance) << type << " at quarter " << i;
        }
    }
    // The sine table closes its circle on the last step, not one step after it.
    EXPECT_NEAR(gSinTable[1023], 0, 1e-6);
    EXPECT_EQ(gTriangleTable[511], 1.0f / 256);
}

TEST_F(Evaluators, WavesWrapUnlessClamped) {
    // An amplitude of 1024 makes the result the table step itself: -0.25 wraps to 0.75, which is
    // step 768.
    SWaveForm saw = {EWF_SawTooth, 0, 1024, 0, 1, 0};
    EXPECT_EQ(EvalWaveForm2(&saw, -0.25f), 768);
    EXPECT_EQ(EvalWaveForm2(&saw, 4000000.25f), 256);
    EXPECT_EQ(EvalWaveForm2(&saw, NAN), 0);
    saw.mClamp = 1;
    // Clamped, a position below 0 takes the first step and one past the end takes the last, 1023.
    EXPECT_EQ(EvalWaveForm2(&saw, -0.25f), 0);
    EXPECT_EQ(EvalWaveForm2(&saw, 1e30f), 1023);
    // EvalWaveForm pays no heed to mClamp: 1.5 wraps to 0.5, step 512.
    gAnimTime = 1.5f;
    EXPECT_EQ(EvalWaveForm(&saw), 512);
}

TEST_F(Evaluators, UnknownTypesAreReportedAndSkipped) {
    SEfLayer& layer = mfLayer("tcMod { Scale {} ConstScroll { UScroll = 1 } }");
    // With an unknown generator nothing writes the coordinates, so they stay at 0. The unknown
    // first modifier is passed over, and the second still adds 1 to s.
    gRB.mTexCoords[0][0] = {0, 0};
    layer.mStages[0].eGenTC = 9;
    layer.mStages[0].mTexMods[0].eModType = 8;
    EvalTexCoords(&layer);
    EXPECT_THAT(gRB.mTexCoords[0][0], IsNear(1, 0));

    // The first has type 0, which is reported as unknown; the second is a Wave with a saw tooth,
    // which that deform turns down. Neither moves the vertex.
    gRB.mEffector->mDeforms.Resize(2);
    gRB.mEffector->mDeforms(1) = {EDT_Wave, {EWF_SawTooth, 1, 1, 0, 0, 0}, 0};
    EvalDeforms();
    EXPECT_EQ(gRB.mVerts[0].v, Vec3(0, 0, 0));

    SWaveForm wave = {};
    EXPECT_EQ(EvalWaveForm(&wave), 1);
    wave.eType = 9;
    EXPECT_EQ(EvalWaveForm2(&wave, 0), 1);
    EXPECT_THAT(mLog.mfErrors(),
                ElementsAre("ERROR: invalid eGenTC '9' specified for Effector\n",
                            "ERROR: unknown TexEval '8' in Effector 'Test'\n",
                            "Unknown deform type 0 in Effector 'Test'\n",
                            "ERROR: fWaveDeform_C called with invalid function '4' in Effector 'Test'\n",
                            "EvalWaveForm called with 'EWF_None' in Effector 'Test'\n",
                            "EvalWaveForm2: bad EWF '9' in Effector 'Test'\n"));
}

TEST_F(Evaluators, DeformsMoveAlongTheNormalButNotPinnedEdges) {
    // r_WaveScale doubles the amplitude of a Wave but not its level, and Squeeze ignores it: 1 + 3
    // = 4. In the first case x = 1 over Div = 4 is a quarter period, so 1 + 2 * 3 = 7, while the
    // origin gets the level alone. In the third, Div = 1.5 must count as 1: at 1 / 1.5 the square
    // wave is down and would give 1 - 6 = -5.
    const struct {
        std::string deform;
        float atOrigin, atX;
    } cases[] = {
        {"'Wave' { Div = 4 DeformGen { Type = Sin Level = 1 Amp = 3 Freq = 1 } }", 1, 7},
        {"'Wave' { Div = 8 DeformGen { Type = Triangle Amp = 3 Freq = 1 } }", 0, 3},
        {"'Wave' { Div = 1.5 DeformGen { Type = Square Level = 1 Amp = 3 Freq = 1 } }", 7, 7},
        {"'Wave' { DeformGen { Type = Square Level = 1 Amp = 3 Phase = 0.25 } }", 12, 12},
        {"'Bulge' { Div = 1 DeformGen { Type = Hill Amp = 0.5 } }", 1, 1},
        {"'Squeeze' { DeformGen { Type = Square Level = 1 Amp = 3 } }", 4, 4},
    };
    r_WaveScale.mFloat = 2;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.deform);
        mfFill({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}});
        // The last two vertices share a position, so this mark alone can make their results
        // differ.
        gRB.mVerts[2].word = 1;
        mfDeform("NoDeformEdges DeformVertexes " + test.deform);
        EXPECT_NEAR(gRB.mVerts[0].v.z, test.atOrigin, kTolerance);
        EXPECT_NEAR(gRB.mVerts[1].v.z, test.atX, kTolerance);
        EXPECT_EQ(gRB.mVerts[2].v.z, 0);

        mfDeform("DeformVertexes " + test.deform);
        EXPECT_NEAR(gRB.mVerts[2].v.z, test.atX, kTolerance);
    }
}

TEST_F(Evaluators, FromCenterGrowsWithTheObjectsAge) {
    const std::string deform =
        "NoDeformEdges DeformVertexes 'FromCenter' { DeformGen { Type = SawTooth Amp = 8 Freq = 1 } }";
    gDeformCenter = {1, 0, 0};
    gEventTime = 0.75f;
    mfFill({{1, 2, 0}, gDeformCenter});
    gRB.mVerts[0].word = 1;
    mfDeform(deform);
    // The saw tooth at 0.75 times 8 pushes the vertex 6 away from the center, from y = 2 to 8,
    // although it is marked as an edge. The vertex in the center has no direction to go.
    EXPECT_EQ(gRB.mVerts[0].v, Vec3(1, 8, 0));
    EXPECT_EQ(gRB.mVerts[1].v, gDeformCenter);

    gCurObject = &mObject;
    // With an object the time runs from its spawn: 0.75 - 0.5 = 0.25 adds 2 to the 8 left by the
    // first call.
    mObject.mSpawnTime = 0.5f;
    mfDeform(deform);
    EXPECT_EQ(gRB.mVerts[0].v, Vec3(1, 10, 0));
}

TEST_F(Evaluators, ModifiersApplyInOrder) {
    // The source is (1, 0.25) and the time 2. Scroll drops the whole part of 1 + 2.25. Rotate
    // turns 90 degrees about (0.5, 0.5): the offset (0.5, -0.25) becomes (-0.25, -0.5). Stretch
    // divides the offset by 1 + 1. Transform makes s from t * 4 and t from s * 2; the third
    // numbers, 5 and 7, go unused.
    const std::pair<std::string, STexCoord> cases[] = {
        {"", {1, 0.25f}},
        {"Scale { UScale = 2 VScale = 4 } ConstScroll { UScroll = 1 }", {3, 1}},
        {"ConstScroll { UScroll = 1 } Scale { UScale = 2 VScale = 4 }", {4, 1}},
        {"Scroll { UScroll = 1.125 VScroll = -0.125 }", {0.25f, 0}},
        {"Rotate { Angle = 45 }", {0.25f, 0}},
        {"Stretch { Form = 2 Const = 1 Scale = 1 }", {0.75f, 0.375f}},
        {"Transform { VecsU (0 2 5) VecsV (4 0 7) }", {1, 2}},
        {"Turbulence { Const = 9 Scale = 0.5 Freq = 0.125 }", {1, 0.75f}},
    };
    gAnimTime = 2;
    // Turbulence looks at the position. With y = 0, t is at a quarter period, 2 * 0.125, and moves
    // by 0.5, while s lands on a zero of the sine.
    mfFill({{128, 0, 128}});
    for (const auto& [modifiers, expected] : cases)
        EXPECT_THAT(mfCoords("tcMod { " + modifiers + " }"), IsNear(expected.s, expected.t)) << modifiers;
    EXPECT_TRUE(std::isfinite(mfCoords("tcMod { Stretch { Form = 1 } }").s));
}

TEST_F(Evaluators, CoordinatesAreGeneratedFromEyeAndNormal) {
    EXPECT_THAT(mfCoords("tcGen = Lightmap"), IsNear(0.125f, 0.75f));
    // The direction to the eye, (0, -0.6, 0.8), mirrors at the normal to (0, 0.6, 0.8), so s = 0.5
    // + 0.6 / 2 and t = 0.5 - 0.8 / 2.
    gTransform.mEye = {0, -30, 40};
    EXPECT_THAT(mfCoords("tcGen = Environment"), IsNear(0.8f, 0.1f));

    gRB.mNormals[0].v = {0.6f, 0.8f, 0};
    // These entries turn the normal to (0.8, -0.6) in view space; t counts against y, so it is 0.5
    // + 0.6 / 2.
    gTransform.mModelView[4] = 1;
    gTransform.mModelView[1] = -1;
    EXPECT_THAT(mfCoords("tcGen = SphereMap"), IsNear(0.9f, 0.8f));

    // Without an object the normal is used as it is. With one, the object's axes first turn (0.6,
    // 0.8) to (-0.8, 0.6), hence s = 0.5 - 0.4.
    EXPECT_THAT(mfCoords("tcGen = SphereMapEnvironment"), IsNear(0.8f, 0.9f));
    gCurObject = &mObject;
    mObject.mAxes[0] = {0, 1, 0};
    mObject.mAxes[1] = {-1, 0, 0};
    EXPECT_THAT(mfCoords("tcGen = SphereMapEnvironment"), IsNear(0.1f, 0.8f));
}

TEST_F(Evaluators, ColorsComeOutInThePlugInsOrder) {
    // The overbright scale of 0.5 halves client and wave colors, but neither alpha nor Fixed and
    // Object colors: 200 gives 100, and (255 - 200) / 2 is cut to 27. Waves are held between 0 and
    // 255. The alpha of 4 beside TimeDecay is the one that mfFill put into mColors.
    const std::pair<std::string, SColor8> cases[] = {
        {"", {255, 255, 255, 255}},
        {"rgbGen 'Fixed' (1 0 0.2 0.5)", {255, 0, 51, 127}},
        {"AlphaGen 'Fixed' (0.2)", {255, 255, 255, 51}},
        {"rgbGen = Object", {10, 20, 30, 255}},
        {"rgbGen = OneMinusObject AlphaGen = Object", {245, 235, 225, 40}},
        {"rgbGen = Object AlphaGen = OneMinusObject", {10, 20, 30, 215}},
        {"rgbGen = FromClient AlphaGen = FromClient", {100, 50, 25, 80}},
        {"rgbGen = OneMinusFromClient AlphaGen = FromClient", {27, 77, 102, 80}},
        {"rgbGen = OneMinusFromClient AlphaGen 'TimeDecay' (1 0 5)", {27, 77, 102, 4}},
        {"rgbGen 'Wave' { Type = Square Amp = 1 } AlphaGen 'Wave' { Type = Square Amp = 3 }",
         {127, 127, 127, 255}},
        {"rgbGen 'Wave' { Type = Square Amp = -1 } AlphaGen 'Wave' { Type = Square Amp = 0.2 }",
         {0, 0, 0, 51}},
    };
    gCurObject = &mObject;
    mObject.mColor = {10, 20, 30, 40};
    mRenderer.mOverbrightScale = 0.5f;
    for (const int swap : {0, 1}) {
        gSwapRB = swap;
        for (auto [keywords, expected] : cases) {
            mfFill({{0, 0, 0}});
            if (swap) std::swap(expected.r, expected.b);
            EXPECT_EQ(mfColor(keywords), expected) << keywords << (swap ? ", swapped" : "");
        }
    }

    mRenderer.mOverbrightScale = 1;
    // gSwapRB is still 1 from the loop, so red and blue come out exchanged.
    EXPECT_EQ(mfColor("rgbGen = FromClient"), (SColor8{51, 100, 200, 255}));
    // No mfFill comes between, so the color expected without an object is the one left by the
    // check above.
    gCurObject = nullptr;
    EXPECT_EQ(mfColor("rgbGen = Object AlphaGen = OneMinusObject"), (SColor8{51, 100, 200, 255}));
}

TEST_F(Evaluators, VertDecayFadesFromTheTopDown) {
    mfFill({{0, 0, 45}, {0, 0, 50}, {0, 0, -50}});
    // The highest vertex, z = 50, is the top. 45 lies 5 below, half of the range 10, and gets 1 -
    // 0.8 * 0.5 = 0.6, or 153. Past the range the end value 0.2, or 51, holds.
    EXPECT_THAT(mfAlphas("AlphaGen 'VertDecay' (1 0.2 10)"), ElementsAre(153, 255, 51));
    EXPECT_THAT(mfAlphas("AlphaGen 'VertDecay' (1 0.2 0)"), ElementsAre(51, 255, 51));
}

TEST_F(Evaluators, DiffuseLightAddsToTheAmbient) {
    gObjectLight = {{10, 20, 30}, {100, 200, 900}, {10, 20, 30, 255}};
    gRB.mNormals[0].v = {0.5f, 0, -0.5f};
    // The light counts by half: 10 + 50 and 20 + 100, while 30 + 450 is held to 255.
    EXPECT_EQ(mfColor("rgbGen = LightingDiffuse"), (SColor8{60, 120, 255, 255}));
    gCurObject = &mObject;
    // The product of this direction and the normal is -0.5, so just the ambient color is left.
    mObject.mLocalLightDir = {0, 0, 1};
    EXPECT_EQ(mfColor("rgbGen = DynLightingDiffuse"), gObjectLight.mAmbientColor);
}

TEST_F(Evaluators, HighlightsAppearWhereTheLightIsMirrored) {
    using testing::AllOf, testing::Gt, testing::Lt;
    BuildSpecularTable(2);
    // Seen straight on, at 45 degrees, from behind, with too long a normal, and from nowhere.
    mfFill({{0, 0, 0}, {100, 0, 0}, {0, 0, 200}, {0, 0, 0}, {NAN, 0, 0}});
    gRB.mNormals[3].v.z = 1.1f;
    // The exponent is 2, so 45 degrees gives 0.5, about 127. The normal of length 1.1 makes a
    // product above 1, which must not lead past the end of the table.
    EXPECT_THAT(mfAlphas("AlphaGen = LightingSpecular"),
                ElementsAre(Gt(250), AllOf(Gt(124), Lt(129)), 0, 255, 0));

    SDynLight lights[] = {
        {.mRadius = 200, .mLocalOrigin = {0, 0, 10}},
        {.mRadius = 99, .mLocalOrigin = {0, 0, 10}},
        {.mRadius = 0, .mLocalOrigin = {0, 0, 0}},
        {.mRadius = 9000, .mLocalOrigin = {0, 0, 10}, .mFlags = DLF_DETAIL},
    };
    gFrameView.mLights = lights;
    gFrameView.mNumLights = std::size(lights);
    mfFill({{0, 0, 0}});
    EXPECT_THAT(mfAlphas("AlphaGen = DynLightingSpecular"), ElementsAre(255));
    // Without this flag the fixed light is part of the sum. A result near 127 also shows that the
    // light of radius 9000 is left out for its DLF_DETAIL.
    gFrameView.mFlags = VF_DYNAMIC_SPECULAR_ONLY;
    EXPECT_THAT(mfAlphas("AlphaGen = DynLightingSpecular"), ElementsAre(AllOf(Gt(124), Lt(129))));
}

TEST_F(Evaluators, FogCoordinatesGiveDistanceAndThePartInTheFog) {
    constexpr float kNear = 1.0f / 512, kOutside = 1.0f / 32, kInside = 31.0f / 32;
    STexCoord coords[2];
    // The object stands 50 up, so its vertices lie 100 below and 10 above the surface.
    mfEnterFog(100, 0.001f);
    gTransform.mOrigin = {0, 0, 50};
    gTransform.mEye = {0, 0, 50};
    mfFill({{0, 0, -150}, {0, 0, -40}});
    // Eye and vertices are in object space. The eye stands at 50 + 50 = 100 and the first vertex
    // at -100, so half the line of sight is in the fog. The distances give s: 200 * 0.001 = 0.2
    // and 90 * 0.001 = 0.09.
    EvalFogTexCoords(coords);
    EXPECT_THAT(coords,
                ElementsAre(IsNear(0.2f + kNear, kInside / 2 + kOutside), IsNear(0.09f + kNear, kOutside)));

    // The eye is now at 50 - 60 = -10, in the fog, and a vertex is either in or out, with no share
    // between.
    gTransform.mEye = {0, 0, -60};
    EvalFogTexCoords(coords);
    EXPECT_EQ(std::pair(coords[0].t, coords[1].t), std::pair(kInside, kOutside));

    // With axis 0 there is no surface, so the upper vertex is inside too. The wave yields 25 and
    // rewrites the scale as 1 / (25 * 8).
    mFog.mFogAxis = 0;
    mFog.mFogGen = {EWF_Square, 0, 25, 0, 0, 0};
    EvalFogTexCoords(coords);
    EXPECT_EQ(coords[1].t, kInside);
    EXPECT_EQ(mFog.mScale, 1.0f / 200);

    EXPECT_EQ(FogDensityLookup(0, 1), 0);
    EXPECT_EQ(FogDensityLookup(1, 0), 0);
    EXPECT_EQ(FogDensityLookup(NAN, NAN), 0);
    // The fog is full an eighth past kNear. Halfway in both coordinates makes 0.5 * 0.5 = 0.25,
    // whose square root is 0.5.
    EXPECT_EQ(FogDensityLookup(kNear + 0.125f, kInside), 1);
    EXPECT_NEAR(FogDensityLookup(kNear + 0.0625f, 0.5f), 0.5f, kTolerance);
}

TEST_F(Evaluators, BlendedLayersFadeInFog) {
    // A quarter of the way to opaque, which the square root makes half.
    mfEnterFog(-8, 1.0f / 1024);
    // The eye is 8 deep, so 32.2 lies between: 32.2 / 1024 * 8 is just over 0.25. The blend mode
    // decides whether color, alpha or both fade; the opaque layer is left alone.
    mfFill({{0, 0, -40.2f}});
    EXPECT_EQ(mfColor("Blend 'ONE ONE'"), (SColor8{127, 127, 127, 255}));
    EXPECT_TRUE(gRB.mFogApplied);
    EXPECT_EQ(mfColor("Blend 'SRC_ALPHA ONE_MINUS_SRC_ALPHA'"), (SColor8{255, 255, 255, 127}));
    EXPECT_EQ(mfColor("Blend 'ONE ONE_MINUS_SRC_ALPHA'"), (SColor8{127, 127, 127, 127}));
    EXPECT_EQ(mfColor(""), (SColor8{255, 255, 255, 255}));
    EXPECT_FALSE(gRB.mFogApplied);
}

TEST_F(Evaluators, FogPerVertexThickensWithDepth) {
    const auto amounts = [] {
        EvalFogColors();
        return std::vector(gRB.mFogAmounts, gRB.mFogAmounts + gRB.mNumVerts);
    };
    mfFill({{0, 0, -32}, {0, 0, 8}, {0, 0, -1000}});
    mfEnterFog(-16, 1.0f / 1024);
    // The 7s show that EvalFogColors writes nothing while r_FogNoTess is not 0.
    std::fill_n(gRB.mFogAmounts, 3, 7.0f);
    EXPECT_THAT(amounts(), ElementsAre(7, 7, 7));
    r_FogNoTess.mInt = 0;
    EXPECT_THAT(amounts(), ElementsAre(0.375f, 0, 1));
    mfEnterFog(32, 0);
    // The scale passed in was 0; the wave's 64 has to supply one.
    mFog.mFogGen = {EWF_Square, 64, 0, 0, 0, 0};
    EXPECT_THAT(amounts(), ElementsAre(0.25f, 0, 1));

    // Amounts per vertex are used without the square root: 0.25 leaves 0.75 * 255 = 191, and
    // FogAdd takes a quarter of the fog color, 63 and 31.
    EXPECT_EQ(mfColor("Blend 'ONE ONE'"), (SColor8{191, 191, 191, 255}));
    const std::pair<ERGBGen, SColor8> fogLayers[] = {{ERGB_FogBlend, {255, 127, 0, 63}},
                                                     {ERGB_FogAdd, {63, 31, 0, 255}},
                                                     {ERGB_FogModulate, {191, 191, 191, 255}}};
    for (const auto& [generator, expected] : fogLayers) {
        // EAG_Portal calls no alpha evaluator, so the alpha compared is the fog generator's own.
        const SEfLayer layer = {.eRGBGen = generator, .eAlphaGen = EAG_Portal};
        EvalColors(&layer);
        EXPECT_EQ(gRB.mColors[0], expected) << generator;
    }
}

// A back end may put its own evaluators into the copy, so every dispatcher must call through it.
TEST_F(Evaluators, DispatchersCallTheNumberedEntriesOfTheCopy) {
    // The recorders are in place just for the call itself; the real table is back before anything
    // else is evaluated.
    const auto calls = [](auto evaluate) {
        gCalledEntries.clear();
        gEvalFuncs = kRecorders;
        evaluate();
        gEvalFuncs = EvalFuncTable;
        return gCalledEntries;
    };
    for (const auto& [keywords, entries] : kLayerEntries) {
        SEfLayer& layer = mfLayer(keywords);
        // Coordinates run before colors, as the lists expect. An empty list means that no call
        // went through the table, as with LightingDiffuseSpecular.
        EXPECT_EQ(calls([&] {
                      EvalTexCoords(&layer);
                      EvalColors(&layer);
                  }),
                  entries)
            << keywords;
    }
    mfDeform(kEveryDeform);
    EXPECT_EQ(calls([] { EvalDeforms(); }), (std::vector{28, 29, 30, 31}));

    mfEnterFog(-8, 1.0f / 1024);
    r_FogNoTess.mInt = 0;
    EXPECT_EQ(calls([] { EvalFogColors(); }), std::vector{17});
    const std::pair<ERGBGen, int> fogLayers[] = {
        {ERGB_FogBlend, 21}, {ERGB_FogAdd, 22}, {ERGB_FogModulate, 23}};
    for (const auto& [generator, entry] : fogLayers) {
        const SEfLayer layer = {.eRGBGen = generator, .eAlphaGen = EAG_Portal};
        EXPECT_EQ(calls([&] { EvalColors(&layer); }), std::vector{entry}) << generator;
    }
    const std::pair<EFogAdjust, int> attenuations[] = {{EFA_RGB, 32}, {EFA_Alpha, 33}, {EFA_RGBA, 34}};
    for (const auto& [adjust, entry] : attenuations) {
        SEfLayer layer = {.eRGBGen = ERGB_Fixed, .eAlphaGen = EAG_Portal};
        layer.eFogAdjust = adjust;
        EXPECT_EQ(calls([&] { EvalColors(&layer); }), std::vector{entry}) << adjust;
    }
}

TEST_F(Evaluators, EveryEntryRunsWithoutAllocating) {
    std::string body = "Params { " + std::string(kEveryDeform) + " }";
    for (const auto& [keywords, entries] : kLayerEntries)
        body += std::string("Layer { Map 'a' Blend 'ONE ONE' ") + keywords + " }";
    mRenderer.mFeatures = 0;
    SEffector& ef = mfCompile(body);
    // Each keyword line needs a layer of its own; one merged or dropped would go unmeasured.
    ASSERT_EQ(ef.mLayers.Num(), int(std::size(kLayerEntries)));
    gRB.mEffector = &ef;
    gCurObject = &mObject;
    SDynLight light = {.mRadius = 200, .mLocalOrigin = {0, 0, 10}};
    gFrameView.mLights = &light;
    gFrameView.mNumLights = 1;
    mfEnterFog(-8, 1.0f / 1024);
    mfFill({{0, 0, -40}, {10, 0, -30}, {0, 20, 5}});

    // Taken after compiling and filling, so that just the evaluators are measured.
    const size_t requests = mMemory.mfRequests();
    // At 0 EvalFogColors computes the amounts, at 1 it leaves them alone, so both ways of fogging
    // run.
    for (const int perVertexFog : {0, 1}) {
        r_FogNoTess.mInt = perVertexFog;
        EvalDeforms();
        EvalFogColors();
        for (const SEfLayer& layer : ef.mLayers) {
            EvalTexCoords(&layer);
            EvalColors(&layer);
        }
        const std::pair<ERGBGen, EFogAdjust> fogLayers[] = {
            {ERGB_FogBlend, EFA_RGB}, {ERGB_FogAdd, EFA_Alpha}, {ERGB_FogModulate, EFA_RGBA}};
        for (const auto& [generator, adjust] : fogLayers) {
            SEfLayer layer = {.eRGBGen = generator};
            layer.eFogAdjust = adjust;
            EvalColors(&layer);
        }
    }
    EXPECT_EQ(mMemory.mfRequests(), requests);
}

// Waves, highlights and fog read their tables; nothing is computed afresh per vertex.
TEST_F(Evaluators, ValuesComeFromTheTables) {
    // The tables are global, so they are saved here and copied back at the end. The checks between
    // are EXPECTs, which go on after a failure, so the copy is reached.
    const auto sine = std::to_array(gSinTable);
    const auto powers = std::to_array(gSpecularPowTable);
    const auto roots = std::to_array(gSqrtRamp);
    std::ranges::fill(gSinTable, 0.5f);
    std::ranges::fill(gSpecularPowTable, 0.25f);
    std::ranges::fill(gSqrtRamp, 0.75f);

    gAnimTime = 0.9f;
    const SWaveForm wave = {EWF_Sin, 1, 2, 0.3f, 0.7f, 0};
    // This is 1 + 2 * 0.5 at any time. The two results below are 0.25 * 255 and (1 - 0.75) * 255,
    // both 63.
    EXPECT_EQ(EvalWaveForm(&wave), 2);
    gTransform.mEye = {100, 0, 100};
    EXPECT_THAT(mfAlphas("AlphaGen = LightingSpecular"), ElementsAre(63));
    mfEnterFog(-8, 1.0f / 1024);
    mfFill({{0, 0, -40.2f}});
    EXPECT_EQ(mfColor("Blend 'ONE ONE'"), (SColor8{63, 63, 63, 255}));

    std::ranges::copy(sine, gSinTable);
    std::ranges::copy(powers, gSpecularPowTable);
    std::ranges::copy(roots, gSqrtRamp);
}

}  // namespace

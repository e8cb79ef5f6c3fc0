// What a layer's script makes of a polygon: blending, alpha tests, waves, modifiers and deforms.

#include <algorithm>
#include <array>
#include <cmath>

#include "content/MeshFile.h"
#include "host/DataFolder.h"
#include "lumra/Effector.h"
#include "lumra/Render3D.h"
#include "tests/plugin/draw/Stage.h"

namespace {

// Checks layer scripts by drawing them and comparing chosen pixels with colours worked out
// beforehand. Small helpers each turn one script feature into a sample, which is a script body
// with the colours expected on its square, and sSampler packs a list of samples into one picture
// case. A case writes its scripts and sets the time in prepare, then draws polygons that name
// those scripts, so the names must agree between the two steps. The last cases in the table do
// without the sampler and set up a screen picture, animated objects or models themselves.
constexpr float kDepth = 100;
constexpr SRect kWindow = {0, 0, kRigWidth, kRigHeight};

/// Effectors side by side, each on a square of its own, with colours expected at places in that square.
struct SSample {
    struct SSpot {
        float s, t;  ///< 0 to 1 across the square
        SRgb color;
    };

    std::string body;
    // May be empty: the body is then drawn but nothing on its square is checked, as with kGap.
    std::vector<SSpot> spots;
};

// Probes are computed at once from the fractions in each spot: on a 64 pixel square, s = 0.5 lands
// 32 pixels from its left edge. The script writing and the drawing are stored as lambdas and run
// later.
SPictureCase sSampler(const char* name, float time, const std::vector<SSample>& samples, int side = 64,
                      SColor8 color = {255, 255, 255, 255}, SColor8 background = {0, 0, 0, 255}) {
    const auto square = [side](int i) {
        // Squares run in reading order, with i % perRow as the column and i / perRow as the row. A
        // caller must keep the number of samples low enough for the rows to fit the window's
        // height.
        const int perRow = kRigWidth / side;
        return SRect{i % perRow * side, i / perRow * side, side, side};
    };
    // The ground takes index 0, so sample i ends up at scripts[i + 1]; the drawing loop undoes
    // this with square(i - 1).
    std::vector<SScript> scripts = {{"ground", "Layer ( Map = $Whiteimage rgbGen = FromClient )"}};
    SPictureCase row = {.name = name, .tolerance = 3};
    for (int i = 0; i < int(samples.size()); i++) {
        scripts.push_back({"sample" + std::to_string(i), samples[i].body});
        for (const SSample::SSpot& spot : samples[i].spots)
            row.probes.push_back(
                {square(i).x + int(spot.s * side), square(i).y + int(spot.t * side), spot.color});
    }
    // Captures by value, since the lambdas run after this function has returned and its locals are
    // gone.
    row.prepare = [=](CRig& rig) {
        WriteProps(scripts);
        rig.mTime = time;
    };
    row.draw = [=](CRig& rig) {
        // Fills the window at twice the samples' depth, so that a blend has a known colour below
        // it and a discarded pixel shows the background.
        AddPoly(rig, "ground", kWindow, 2 * kDepth, background);
        for (int i = 1; i < int(scripts.size()); i++)
            AddPoly(rig, scripts[i].name, square(i - 1), kDepth, color);
        rig.mfRenderView();
    };
    row.agreement = EAgreement::HalfAPixelApart;
    return row;
}

// Pairs each of the 9 source factors with each of the 8 destination factors, 72 samples in all,
// and computes the expected colour from the blend equation instead of listing it by hand.
SPictureCase sEveryBlend() {
    constexpr SColor8 kSource = {200, 100, 50, 64};
    constexpr SColor8 kBelow = {40, 120, 200, 255};
    struct SFactor {
        const char* name;
        // Takes one channel of each colour scaled to 0..1. The lambdas must capture nothing to
        // convert to this pointer; kAlpha can still be read inside them because it is a constant
        // expression.
        float (*value)(float source, float below);
    };
    constexpr float kAlpha = kSource.a / 255.0f;
    // These factors are valid on both sides. Destination alpha counts as full, so DST_ALPHA acts
    // like ONE and ONE_MINUS_DST_ALPHA like ZERO.
    const std::vector<SFactor> common = {{"ZERO", [](float, float) { return 0.0f; }},
                                         {"ONE", [](float, float) { return 1.0f; }},
                                         {"SRC_ALPHA", [](float, float) { return kAlpha; }},
                                         {"ONE_MINUS_SRC_ALPHA", [](float, float) { return 1 - kAlpha; }},
                                         {"DST_ALPHA", [](float, float) { return 1.0f; }},
                                         {"ONE_MINUS_DST_ALPHA", [](float, float) { return 0.0f; }}};
    std::vector<SFactor> sources = common, destinations = common;
    // A source may scale by the destination's colour, and a destination by the source's, but not
    // by its own. SRC_ALPHA_SATURATE is the lesser of source alpha and 1 - destination alpha,
    // which is 0 over full alpha.
    sources.insert(sources.end(), {{"DST_COLOR", [](float, float below) { return below; }},
                                   {"ONE_MINUS_DST_COLOR", [](float, float below) { return 1 - below; }},
                                   {"SRC_ALPHA_SATURATE", [](float, float) { return 0.0f; }}});
    destinations.insert(destinations.end(),
                        {{"SRC_COLOR", [](float source, float) { return source; }},
                         {"ONE_MINUS_SRC_COLOR", [](float source, float) { return 1 - source; }}});

    std::vector<SSample> samples;
    for (const SFactor& from : sources) {
        for (const SFactor& onto : destinations) {
            // Works on 0..255 channels and scales only the factors' arguments. For red under
            // SRC_ALPHA ONE_MINUS_SRC_ALPHA, 200 x 0.251 + 40 x 0.749 gives 80.
            const auto mix = [&](float s, float d) {
                return int(
                    std::min(255.0f, s * from.value(s / 255, d / 255) + d * onto.value(s / 255, d / 255)));
            };
            samples.push_back(
                {std::string("Layer ( Map = $Whiteimage rgbGen = FromClient AlphaGen = FromClient Blend ( ") +
                     from.name + " " + onto.name + " ) )",
                 {{0.5f,
                   0.5f,
                   {mix(kSource.r, kBelow.r), mix(kSource.g, kBelow.g), mix(kSource.b, kBelow.b)}}}});
        }
    }
    return sSampler("EveryBlend", 1, samples, 26, kSource, kBelow);
}

/// `passes` is for the columns of alpha 0, 64, 192 and 255.
SSample sAlphaTest(const std::string& function, std::array<bool, 4> passes) {
    SSample sample = {"Layer ( Map = Sw/alphas AlphaFunc = " + function + " )"};
    // Probes the middle of each column, at 0.125, 0.375, 0.625 and 0.875, away from the edges
    // where filtering could mix two alphas. A column that fails the test shows the black ground.
    for (int i = 0; i < 4; i++)
        sample.spots.push_back({(i + 0.5f) / 4, 0.5f, passes[i] ? kWhiteRgb : kBlackRgb});
    return sample;
}

SSample sWave(const std::string& type, float value) {
    // `value` is the bare wave before Level and Amp apply: 1 gives 191, 0 gives 127 and -1 gives
    // 63.
    const int grey = int(255 * (0.5f + 0.25f * value));
    return {
        "Layer ( Map = $Whiteimage rgbGen 'Wave' ( Type = " + type + " Level = 0.5 Amp = 0.25 Freq = 1 ) )",
        {{0.5f, 0.5f, {grey, grey, grey}}}};
}

/// The four fields, changed by `keywords`, with the colours then expected in the corners in reading order.
SSample sFields(const std::string& keywords, std::array<SRgb, 4> corners) {
    // The probes sit 0.15 from the edges, well inside their quarters, so a small error in a
    // texture coordinate does not change the field that is hit.
    return {"Layer ( Map = Sw/fields " + keywords + " )",
            {{0.15f, 0.15f, corners[0]},
             {0.85f, 0.15f, corners[1]},
             {0.15f, 0.85f, corners[2]},
             {0.85f, 0.85f, corners[3]}}};
}

/// A white square that a deform moves to the right; `shift` is the part of its width that it leaves.
SSample sDeform(const std::string& type, const std::string& wave, float shift) {
    // The custom normal points along -y, which is to the right on the screen. The two probes
    // straddle the expected left edge: for a shift of 0.5 they are black at 0.45 and white at
    // 0.55.
    return {"Params ( Normal 'Custom' ( 0 -1 0 ) DeformVertexes '" + type + "' ( Div = 1000000 DeformGen ( " +
                wave + " ) ) ) Layer ( Map = $Whiteimage )",
            {{shift - 0.05f, 0.5f, kBlackRgb}, {shift + 0.05f, 0.5f, kWhiteRgb}}};
}

/// Tan texels, combined with the vertex colour (100, 100, 100, 64). Ossel modulates for most of these.
SPictureCase sColorOperations() {
    // Tan (200, 100, 40) times 100 / 255. An operation listed with this value is expected to look
    // just like Modulate. BlendDiffuseAlpha weighs the texel by the vertex alpha: for red, 200 x
    // 0.251 + 100 x 0.749 is 125.
    constexpr SRgb kProduct = {78, 39, 16};
    const std::pair<const char*, SRgb> operations[] = {
        {"Modulate", kProduct},         {"Modulate2X", {157, 78, 31}},
        {"Modulate4X", {255, 157, 63}}, {"Add", {255, 200, 140}},
        {"AddSigned", kProduct},        {"AddSigned2X", kProduct},
        {"SelectArg1", kTan},           {"BlendDiffuseAlpha", {125, 100, 85}}};
    std::vector<SSample> samples;
    for (const auto& [name, color] : operations) {
        samples.push_back(
            {std::string("Layer ( Map = Sw/tan rgbGen = FromClient AlphaGen = FromClient TexColorOp = ") +
                 name + " )",
             {{0.5f, 0.5f, color}}});
    }
    SPictureCase row = sSampler("ColorOperations", 1, samples, 64, {100, 100, 100, 64});
    row.backEnds = {EBackEnd::Dravik};
    return row;
}

// Leaves the destination as it is and so draws nothing visible. It takes up the square to the
// right of a deformed one, which at a shift of 0.5 covers half of it and would whiten a
// neighbour's black probe. Being built at start-up, it must stay above kPictures, which copies it.
const SSample kGap = {"Layer ( Map = $Whiteimage Blend ( ZERO ONE ) )"};

// At 0.25 s this is half a texture, which swaps left and right; at 0.5 s it is a whole one, which
// wraps back to the start.
const char* const kScroll = "tcMod ( Scroll ( UScroll = 2 VScroll = 0 ) )";
// Half a turn at 0.25 s swaps opposite corners, and a full turn at 0.5 s restores them.
const char* const kRotate = "tcMod ( Rotate ( Angle = 720 ) )";
// The coordinates scale about the centre by the wave's reciprocal. At 0.25 s the wave is 0.5 and
// the factor 2, so 0.15 becomes -0.2 and wraps to 0.8, in the opposite field; at 0.5 s the factor
// is 1.
const char* const kStretch = "tcMod ( Stretch ( Form = 4 Const = 0 Scale = 2 Freq = 1 ) )";  // a sawtooth
// Does not depend on time, so both modifier cases expect the same swapped rows.
const char* const kShift = "tcMod ( ConstScroll ( UScroll = 0 VScroll = 0.5 ) )";
// The sine peaks at 0.25 s, giving 12 + 8 = 20 units or 0.5 of the width; at 0.75 s it gives 12 -
// 8 = 4 units or 0.1.
const char* const kSwell = "Type = Sin Level = 12 Amp = 8 Freq = 1";  // a square is 40 units wide

/// A tan texture, joined with the polygon's colour.
SSample sColorOp(const std::string& operation, const SRgb& color) {
    return {"Layer ( Map = Sw/tan rgbGen = FromClient alphaGen = FromClient TexColorOp = " + operation + " )",
            {{0.5f, 0.5f, color}}};
}

// Each time is chosen by its phase at Freq = 1, as whole seconds drop out. At 1.125 s the phase is
// an eighth: Sin gives 0.707, SawTooth 0.125 and Hill, half a sine per period, 0.383. In
// SeveralLayers the later layers blend over the earlier ones: white at alpha 64 over blue gives
// (64, 64, 255), and multiplying by tan leaves (50, 25, 40).
const CPictureTable kPictures(
    "Layers",
    {
        sEveryBlend(),
        sColorOperations(),
        sSampler("AlphaTests", 1,
                 {sAlphaTest("GT0", {false, true, true, true}),
                  sAlphaTest("LT128", {true, true, false, false}),
                  sAlphaTest("GE128", {false, false, true, true})}),
        sSampler("WavesEarly", 1.125f,
                 {sWave("Sin", 0.707f), sWave("Square", 1), sWave("Triangle", 0.5f),
                  sWave("SawTooth", 0.125f), sWave("InverseSawTooth", 0.875f), sWave("Hill", 0.383f),
                  sWave("InverseHill", 0.617f)}),
        sSampler("WavesLate", 2.75f,
                 {sWave("Sin", -1), sWave("Square", -1), sWave("Triangle", 0), sWave("SawTooth", 0.75f),
                  sWave("InverseSawTooth", 0.25f), sWave("Hill", 0.707f), sWave("InverseHill", 0.293f)}),
        sSampler("ModifiersEarly", 0.25f,
                 {sFields("", {kRed, kGreen, kBlue, kYellow}),
                  sFields(kScroll, {kGreen, kRed, kYellow, kBlue}),
                  sFields(kRotate, {kYellow, kBlue, kGreen, kRed}),
                  sFields(kStretch, {kYellow, kBlue, kGreen, kRed}),
                  sFields(kShift, {kBlue, kYellow, kRed, kGreen}),
                  sFields("tcMod ( Scale ( UScale = 0.4 VScale = 1 ) )", {kRed, kRed, kBlue, kBlue}),
                  sFields("tcMod ( Transform ( VecsU ( 0 1 0 ) VecsV ( 1 0 0 ) ) )",
                          {kRed, kBlue, kGreen, kYellow}),
                  sFields("tcMod ( Turbulence ( Start = -0.065 Scale = 0.5 Freq = 1 ) )",
                          {kYellow, kBlue, kGreen, kRed})}),
        sSampler("ModifiersLate", 0.5f,
                 {sFields(kScroll, {kRed, kGreen, kBlue, kYellow}),
                  sFields(kRotate, {kRed, kGreen, kBlue, kYellow}),
                  sFields(kStretch, {kRed, kGreen, kBlue, kYellow}),
                  sFields(kShift, {kBlue, kYellow, kRed, kGreen})}),
        sSampler("DeformsEarly", 0.25f,
                 {sDeform("Wave", kSwell, 0.5f), kGap, sDeform("Bulge", kSwell, 0.5f), kGap,
                  sDeform("Squeeze", kSwell, 0.5f)}),
        sSampler("DeformsLate", 0.75f,
                 {sDeform("Wave", kSwell, 0.1f), kGap, sDeform("Bulge", kSwell, 0.1f), kGap,
                  sDeform("Squeeze", kSwell, 0.1f)}),
        sSampler("ColorOperations", 1,
                 {sColorOp("Modulate", {100, 0, 40}), sColorOp("Add", {255, 100, 255}),
                  sColorOp("BlendDiffuseAlpha", {146, 25, 201})},
                 64, {128, 0, 255, 64}),
        sSampler("SeveralLayers", 1,
                 {{"Layer ( Map = Sw/tan ) Layer ( Map = Sw/fields Blend ( DST_COLOR ZERO ) )",
                   {{0.25f, 0.25f, {200, 0, 0}}, {0.75f, 0.75f, {200, 100, 0}}}},
                  {"Layer ( Map = Sw/dark ) Layer ( Map = Sw/fields Blend ( ONE ONE ) )",
                   {{0.25f, 0.25f, {255, 64, 64}}, {0.25f, 0.75f, {64, 64, 255}}}},
                  {"Layer ( Map = Sw/blue ) Layer ( Map = Sw/alphas Blend ( SRC_ALPHA ONE_MINUS_SRC_ALPHA ) )"
                   "Layer ( Map = Sw/tan Blend ( DST_COLOR ZERO ) )",
                   {{0.1f, 0.5f, {0, 0, 40}}, {0.4f, 0.5f, {50, 25, 40}}, {0.9f, 0.5f, kTan}}},
                  {"Params ( Cull = Back ) Layer ( Map = Sw/red )", {{0.5f, 0.5f, kBlackRgb}}},
                  {"Params ( Cull = None ) Layer ( Map = Sw/red )", {{0.5f, 0.5f, kRed}}}}),

        {.name = "TwoTexturesOnTheScreenAfterAView",
         .prepare =
             [](CRig&) {
                 WriteProps({{"merged",
                              "Layer ( Map = Sw/tan ) Layer ( Map = Sw/fields Blend ( DST_COLOR ZERO ) )"}});
             },
         .draw =
             [](CRig& rig) {
                 constexpr SColorF kWhite = {1, 1, 1, 1};
                 // The view comes first so that the picture lands on top of it. The first two
                 // probes are a quarter and three quarters into the 64 pixel square, over red and
                 // yellow; the third is 4 pixels to its left and must stay black.
                 rig.mfRenderView();
                 rig.mfRenderer().mfDrawEfForName("merged", 200, 20, 64, 64, &kWhite);
             },
         .probes = {{216, 36, {200, 0, 0}}, {248, 68, {200, 100, 0}}, {196, 36, kBlackRgb}}},

        {.name = "AnimatedBlendsShowTheirOwnFrames",
         .prepare =
             [](CRig& rig) {
                 WriteProps({{"puff",
                              "Params ( Cull = None ) ClientEffect 'AnimPolyBlend' ( Scale = 10 Orients = 0 )"
                              "Layer ( Sequence ( Maps = Sw/frame#0-1 Time = 1 Loop ) )"}});
                 content::CLevelBuilder level;
                 level.AddRoom(kRoom, "Sw/tan");
                 WriteStage(level);
                 // Against spawn times of 10, 9 and 8 the ages are 0.5, 1.5 and 2.5 s. At one
                 // second per frame of a looping pair, that shows frames 0, 1 and 0, hence red,
                 // green, red.
                 rig.mTime = 10.5f;
             },
         .load =
             [](CRig& rig) {
                 LoadStage(rig);
                 // One effector is shared by all three objects, so the frame has to follow from
                 // each object's own spawn time.
                 SEffector* puff = rig.mfRenderer().mfEfForName("puff", LIGHTMAP_NONE, EET_ClientEffect, 0);
                 for (int i = 0; i < 3; i++) {
                     CCObject& object = rig.mView.mfAddObject({{kDepth, 50 - 50.0f * i, 0}});
                     object.mEffector = puff;
                     object.mSpawnTime = 10.0f - i;
                 }
             },
         .probes = {{80, 120, kRed}, {160, 120, kGreen}, {240, 120, kRed}}},

        // Object colours are red first in both plug-ins; each writes them in its own vertex order.
        {.name = "ObjectColorsAreTheSameInBoth",
         .prepare =
             [](CRig&) {
                 WriteProps({{"tinted", "Layer ( Map = $Whiteimage rgbGen = Object )"},
                             {"inverted", "Layer ( Map = $Whiteimage rgbGen = OneMinusObject )"}});
                 // The loop variable is a std::string because "Models/" + skin would not compile
                 // for two character pointers. Each box is named after the script it wears.
                 for (const std::string skin : {"tinted", "inverted"})
                     host::SaveFile("Models/" + skin + ".lmm",
                                    content::BoxMesh({{-10, -10, -10}, {10, 10, 10}}, skin).Build());
                 content::CLevelBuilder level;
                 level.AddRoom(kRoom, "Sw/tan");
                 WriteStage(level);
             },
         .load =
             [](CRig& rig) {
                 LoadStage(rig);
                 const char* const models[] = {"tinted.lmm", "inverted.lmm"};
                 for (int i = 0; i < 2; i++) {
                     CCObject& crate =
                         rig.mView.mfAddObject({{kDepth, 30 - 60.0f * i, 0}}, rig.mfModelIndex(models[i]));
                     // Three unequal channels, so that swapping red and blue would miss the
                     // probes. The inverted box expects 255 minus each: (35, 215, 135).
                     crate.mColor = {220, 40, 120, 255};
                 }
             },
         .probes = {{112, 120, {220, 40, 120}}, {208, 120, {35, 215, 135}}}},
    });

}  // namespace

/*
 * Turns the scripts of the water procedures into settings and drops. Each mfLoad empties the drop
 * list, has ParseProcedureBlock apply the keyword table of its class, and then calls mfPostLoad,
 * which relies on the parsed settings. A Drop keyword takes a second path: mfCompileDrop looks up
 * the kind and parses the drop's own block with kDropKeywords, and sReadDrop appends the result.
 */
#include "engine_link/Guard.h"
#include "foundation/NamedValue.h"
#include "foundation/ScalarMath.h"
#include "lumra/Render3D.h"
#include "lumra/WaterProcedure.h"
#include "procedures/ProcedureScript.h"

static constexpr TNamedValue<EDropKind> kDropKinds[] = {
    {"FixedDepth", EDK_FixedDepth},
    {"PhaseSpot", EDK_PhaseSpot},
    {"ShallowSpot", EDK_ShallowSpot},
    {"HalfAmpl", EDK_HalfAmpl},
    {"RandomMover", EDK_RandomMover},
    {"FixedRandomSpot", EDK_FixedRandomSpot},
    {"Whirly", EDK_Whirly},
    {"HorizontalLine", EDK_HorizontalLine},
    {"VerticalLine", EDK_VerticalLine},
    {"DiagonalLine1", EDK_DiagonalLine1},
    {"DiagonalLine2", EDK_DiagonalLine2},
    {"HorizontalOsc", EDK_HorizontalOsc},
    {"VerticalOsc", EDK_VerticalOsc},
    {"DiagonalOsc1", EDK_DiagonalOsc1},
    {"DiagonalOsc2", EDK_DiagonalOsc2},
    {"RainDrops", EDK_RainDrops},
    {"AreaClamp", EDK_AreaClamp},
    {"LeakyTap", EDK_LeakyTap},
    {"DrippyTap", EDK_DrippyTap},
};

// Keeps 8 fractional bits, so 1.5 becomes 384. Values from 0 to just under 256 fit the 16 bits.
static uint16_t sFixedPoint(const SArgument& argument) {
    return uint16_t(TruncToInt(argument.Float() * 256));
}

// X and Y are stored halved to fit a byte: 200 becomes 100, and 511, the largest that fits,
// becomes 255. Radius is accepted without an argument and changes nothing.
static constexpr TProcKeyword<SWaterDrop> kDropKeywords[] = {
    {"X", [](auto& drop, auto& a) { drop.mX = uint8_t(a.Int() / 2); }},
    {"Y", [](auto& drop, auto& a) { drop.mY = uint8_t(a.Int() / 2); }},
    {"SizeX", [](auto& drop, auto& a) { drop.mSizeX = a.Byte(); }},
    {"SizeY", [](auto& drop, auto& a) { drop.mSizeY = a.Byte(); }},
    {"Size", [](auto& drop, auto& a) { drop.mSizeX = drop.mSizeY = a.Byte(); }},
    {"Radius", [](auto&, auto&) {}, kNoArgument},
    {"Depth", [](auto& drop, auto& a) { drop.mDepth = a.Byte(); }},
    {"Speed", [](auto& drop, auto& a) { drop.mSpeed = sFixedPoint(a); }},
    {"Phase", [](auto& drop, auto& a) { drop.mPhase = sFixedPoint(a); }},
};

// An unknown kind is logged and gives false; the drop is then left reset and its parameters
// unparsed.
bool CWaterBaseProcedure::mfCompileDrop(const char* kind, char* parameters, SWaterDrop* drop) try {
    *drop = {};
    const TNamedValue<EDropKind>* known = FindByName(kDropKinds, kind);
    if (!known) {
        gLog->mfMessage(LOG_WARNING, "unknown Drop type (%s) in Procedure '%s' for Effector '%s'\n", kind,
                        mfTypeName(), mName);
        return false;
    }
    drop->mKind = known->value;
    ParseProcedureBlock(parameters, kDropKeywords, *drop, *this, kMissingDropArgument);
    return true;
} catch (...) {
    ReportAndRethrow("CWaterProcedure::mfCompileDrop");
}

/// A drop must follow USize and VSize, or it lies outside the grid.
template <class Water>
static void sReadDrop(Water& water, const SArgument& argument) {
    SWaterDrop drop;
    // A drop of unknown kind is not appended, so it takes no place in the list.
    if (water.mfCompileDrop(argument.text, argument.block, &drop)) water.mfAppendDrop(drop);
}

// A template, like sReadDrop, because the two keyword tables are typed by different classes and
// share these handlers.
template <class Water>
static void sReadAmplitude(Water& water, const SArgument& argument) {
    water.mWaveAmplitude = argument.Byte();
}

static constexpr TProcKeyword<CWaterProcedure> kWaterKeywords[] = {
    {"USize", ReadUSize},         {"VSize", ReadVSize},
    {"Drop", sReadDrop},          {"WaveAmplitude", sReadAmplitude},
    {"FrameRate", ReadFrameRate},
};

// Without either bump feature in the renderer the keyword has no effect, and mBindOnly stays as it
// was.
static void sReadBumpOnly(CWaterPhongProcedure& water, const SArgument&) {
    if (gRenderer->mFeatures & (RFT_BUMP_DOT3 | RFT_BUMP_ENV)) water.mBindOnly = 1;
}

// Refraction without an argument has empty text and turns the effect on; "Refraction 0" turns it
// off.
static constexpr TProcKeyword<CWaterPhongProcedure> kPhongKeywords[] = {
    {"USize", ReadUSize},
    {"VSize", ReadVSize},
    {"Drop", sReadDrop},
    {"WaveAmplitude", sReadAmplitude},
    {"FrameRate", ReadFrameRate},
    {"BumpMapLight", [](auto& water, auto& a) { water.mLight = a.Byte(); }},
    {"BumpMapAngle", [](auto& water, auto& a) { water.mAngle = a.Byte(); }},
    {"PhongRange", [](auto& water, auto& a) { water.mPhongRange = a.Byte(); }},
    {"PhongSize", [](auto& water, auto& a) { water.mPhongSize = a.Byte(); }},
    {"Refraction", [](auto& water, auto& a) { water.mRefraction = !*a.text || a.Int() != 0; }, kNoArgument},
    {"BumpOnly", sReadBumpOnly, kNoArgument},
};

void CWaterProcedure::mfLoad(char* script) try {
    // Drop keywords append, so without this a second load would add to the drops of the first.
    mNumDrops = 0;
    ParseProcedureBlock(script, kWaterKeywords, *this, *this);
    mfPostLoad();
} catch (...) {
    ReportAndRethrow("CWaterProcedure::mfLoad");
}

void CWaterPhongProcedure::mfLoad(char* script) try {
    mNumDrops = 0;
    ParseProcedureBlock(script, kPhongKeywords, *this, *this);
    // Must follow the parsing: the response table is computed here from the light and phong
    // settings.
    mfPostLoad();
} catch (...) {
    ReportAndRethrow("CWaterPhongProcedure::mfLoad");
}

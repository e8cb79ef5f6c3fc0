/*
 * Turns a sparks script into live sparks: mfLoad empties the list, runs the keyword table over the
 * text, and ends in mfPostLoad, which acts on the settings just read. A Spark keyword hands its
 * kind and its block to mfCompileSpark, which fills one spark through a second table and appends
 * it. mNumActive rises by one just when that succeeds, so during a load it matches the length of
 * mSparks.
 */
#include <algorithm>

#include "engine_link/Guard.h"
#include "engine_link/Refusal.h"
#include "foundation/NamedValue.h"
#include "lumra/SparksProcedure.h"
#include "procedures/ProcedureLimits.h"
#include "procedures/ProcedureScript.h"

static constexpr TNamedValue<ESparkKind> kSparkKinds[] = {
    {"Burn", ESK_Burn},
    {"Sparkle", ESK_Sparkle},
    {"Pulse", ESK_Pulse},
    {"Signal", ESK_Signal},
    {"Blaze", ESK_Blaze},
    {"OzHasSpoken", ESK_OzHasSpoken},
    {"Cone", ESK_Cone},
    {"BlazeRight", ESK_BlazeRight},
    {"BlazeLeft", ESK_BlazeLeft},
    {"Cylinder", ESK_Cylinder},
    {"Cylinder3D", ESK_Cylinder3D},
    {"Lissajous", ESK_Lissajous},
    {"Jugglers", ESK_Jugglers},
    {"Emit", ESK_Emit},
    {"Fountain", ESK_Fountain},
    {"Flocks", ESK_Flocks},
    {"Eels", ESK_Eels},
    {"Organic", ESK_Organic},
    {"WanderOrganic", ESK_WanderOrganic},
    {"RandomCloud", ESK_RandomCloud},
    {"CustomCloud", ESK_CustomCloud},
    {"LocalCloud", ESK_LocalCloud},
    {"Stars", ESK_Stars},
    {"LineLightning", ESK_LineLightning},
    {"RampLightning", ESK_RampLightning},
    {"SphereLightning", ESK_SphereLightning},
    {"Wheel", ESK_Wheel},
    {"Gametes", ESK_Gametes},
    {"Sprinkler", ESK_Sprinkler},
};

template <uint8_t SSpark::*Field>
static void sReadByte(SSpark& spark, const SArgument& argument) {
    spark.*Field = argument.Byte();
}

static constexpr TProcKeyword<SSpark> kSparkKeywords[] = {
    {"X", sReadByte<&SSpark::x>},
    {"Y", sReadByte<&SSpark::y>},
    {"Heat", sReadByte<&SSpark::heat>},
    {"A", sReadByte<&SSpark::a>, "HorSpeed"},
    {"B", sReadByte<&SSpark::b>, "VertSpeed"},
    {"C", sReadByte<&SSpark::c>},
    {"D", sReadByte<&SSpark::d>},
};

bool CSparksProcedure::mfCompileSpark(const char* kind, char* parameters) try {
    const TNamedValue<ESparkKind>* known = FindByName(kSparkKinds, kind);
    if (!known) {
        gLog->mfMessage(LOG_WARNING, "Unknown Spark name '%s' (Ignoring)\n", kind);
        return false;
    }
    // Bytes that the block doesn't name stay 0.
    SSpark spark = {};
    spark.kind = known->value;
    ParseProcedureBlock(parameters, kSparkKeywords, spark, *this, kMissingSparkArgument);
    // False when the list can't grow, and the caller then counts no spark.
    return CatchRefusal(SProcedureLoad(*this).mText, [&] { mSparks.Add(spark); });
} catch (...) {
    ReportAndRethrow("CSparksProcedure::mfCompileSpark");
}

/// Scripts rely on a negative value giving 4, not 0.
static int sUpTo(int most, const SArgument& argument) {
    // The limit applies to the rest: a heat of 300 becomes 255, and 0 stays 0.
    return argument.Int() < 0 ? 4 : std::min(argument.Int(), most);
}

static constexpr TProcKeyword<CSparksProcedure> kSparksKeywords[] = {
    {"USize", ReadUSize},
    {"VSize", ReadVSize},
    {"Spark", [](auto& sparks, auto& a) { sparks.mNumActive += sparks.mfCompileSpark(a.text, a.block); }},
    {"Heat", [](auto& sparks, auto& a) { sparks.mHeat = uint8_t(sUpTo(255, a)); }},
    {"Rising", [](auto& sparks, auto&) { sparks.mRising = 1; }, kNoArgument},
    {"FrameRate", ReadFrameRate},
    {"LimitSparks", [](auto& sparks, auto& a) { sparks.mLimit = sUpTo(2048, a); }, "SparksLimit"},
    {"BumpOnly", [](auto& sparks, auto&) { sparks.mBindOnly = 1; }, kNoArgument},
};

void CSparksProcedure::mfLoad(char* script) try {
    mSparks.Free();
    mNumActive = 0;
    // Set without looking for stars: the first mfRefreshStars scans the list and keeps the flag
    // only if it finds one. With 0 it would return at once, and scripted stars would stay dark.
    mHasStars = 1;
    ParseProcedureBlock(script, kSparksKeywords, *this, *this);
    // Has to follow the parse, since it builds the cooling table from mHeat and cuts the list to
    // mLimit. A script with 100 sparks and a limit of 64 keeps the first 64.
    mfPostLoad();
} catch (...) {
    ReportAndRethrow("CSparksProcedure::mfLoad");
}

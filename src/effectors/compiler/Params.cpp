// The Params block: what holds for the effector as a whole.

#include <algorithm>

#include "effectors/TextureRequests.h"
#include "effectors/compiler/Statements.h"
#include "lumra/LightMaterial.h"

namespace {

// Reads the Params block by passing each statement to the handler listed for its keyword, which
// writes to the effector being compiled. Sky statements write to the one sky state in
// gEffectorSystem as well, so values from a later effector replace those of an earlier one. They
// also copy the result to the effector's edit info when it has one. Lightning, deforms and wave
// forms are handed on to other compilers of CEffector.
constexpr TNamedValue<ESort> kSortNames[] = {
    {"Portal", ES_Portal},         {"Sky", ES_Sky},
    {"Opaque", ES_Opaque},         {"Decal", ES_Decal},
    {"SeeThrough", ES_SeeThrough}, {"Banner", ES_Banner},
    {"UnderWater", ES_UnderWater}, {"Water", ES_Water},
    {"Additive", ES_Additive},     {"Nearest", ES_Nearest},
    {"FogOnly", ES_FogOnly},
};

// Separate from kCullSides because sCull looks the two tables up with different functions,
// ReadWord here and ReadWordStart there.
constexpr TNamedValue<ECull> kNoCullNames[] = {
    {"None", ECULL_None}, {"TwoSided", ECULL_None}, {"Disable", ECULL_None}};
constexpr TNamedValue<ECull> kCullSides[] = {{"Back", ECULL_Back}, {"Front", ECULL_Front}};

constexpr TNamedValue<ENormalSource> kNormalNames[] = {
    {"Custom", ENS_Custom}, {"Wave", ENS_Wave}, {"Edge", ENS_Edge}, {"InvEdge", ENS_InvEdge}};
constexpr TNamedValue<ENormalSource> kNormalSides[] = {{"Front", ENS_Front}, {"Back", ENS_Back}};

constexpr TNamedValue<EBumpEval> kBumpEvalNames[] = {
    {"Lumra", EBE_Lumra}, {"Eye", EBE_Eye}, {"Wave", EBE_Wave}};

// The host relies on these numbers. Without a hangar, they fall one short of EAX's from the tenth on.
constexpr const char* kSoundEnvironments[] = {
    "GENERIC",     "PADDEDCELL", "ROOM",      "BATHROOM",        "LIVINGROOM", "STONEROOM",     "AUDITORIUM",
    "CONCERTHALL", "CAVE",       "ARENA",     "CARPETEDHALLWAY", "HALLWAY",    "STONECORRIDOR", "ALLEY",
    "FOREST",      "CITY",       "MOUNTAINS", "QUARRY",          "PLAIN",      "PARKINGLOT",    "SEWERPIPE",
    "UNDERWATER",  "DRUGGED",    "DIZZY",     "PSYCHOTIC",
};

// Callers pass only the effector's name, for the second %s; the first is left to RequiredArgument.
constexpr const char* kMissingName = "missing %s name in Effector '%s'\n";

// Ignores the statement's value, so "NoSpots 0" sets the flag just as "NoSpots" does. With the
// flag as a template argument, each keyword gets a plain function pointer.
template <EEffectorFlag Flag>
void sFlag(SEffector& ef, const SStatement&) {
    ef.mFlags |= Flag;
}

void sMaterial(SEffector& ef, const SStatement& s) {
    if (const char* name = RequiredArgument(s, kMissingName, ef.mName)) ef.mMaterial = gfGetMaterial(name, 1);
}

void sLightMaterial(SEffector& ef, const SStatement& s) {
    if (const char* name = RequiredArgument(s, kMissingName, ef.mName))
        ef.mLightMaterial = SLightMaterial::mfGet(name);
}

void sLightning(SEffector& ef, const SStatement& s) {
    // Without an argument the lightning compiler doesn't run, so its defaults aren't written
    // either and the shared lightning settings stay as they were.
    if (RequiredArgument(s, kMissingName, ef.mName)) CEffector::mfCompileLightning(&ef, s.data);
}

constexpr TKeyword<SEffector> kFogKeywords[] = {
    {"Color", [](SEffector& ef, const SStatement& s) { ef.mFogColor = ReadVertexColor(Argument(s)); }},
    {"Density", ReadField<&SEffector::mFogDensity>},
    {"Axis", ReadField<&SEffector::mFogAxis>},
};

void sTessSize(SEffector& ef, const SStatement& s) {
    ef.mRenderFlags |= ERH_TESSSIZE;
    // Only the edit info receives the size; for an effector without one, the render flag is all
    // that this statement leaves.
    if (SEfEditInfo* info = CEffector::mfGetEditInfo(&ef)) Read(Argument(s), info->mTessSize);
}

// A side's place in kSides is its index in mBoxTextures, so the order of the names matters. The
// base name "day" puts "day_rt" in slot 0 and "day_dn" in slot 5.
void sLoadSkyBox(SSkyState& sky, const char* baseName) {
    constexpr const char* kSides[] = {"rt", "bk", "lf", "ft", "up", "dn"};
    for (size_t side = 0; side < std::size(kSides); ++side) {
        const char* name = FormatString("%s_%s", baseName, kSides[side]);
        sky.mBoxTextures[side] =
            gRenderer->mfLoadTexture(name, TF_SKY | TF_TRUECOLOR | kWithoutMips, ETT_Fog);
    }
}

// Besides loading the box, this puts the tessellation point, smooth zones, layer mask and colours
// back to defaults. A SkyBox handled after SkyTessPoint, SkyBorderColor or the like therefore
// overwrites what they set.
void sSkyBox(SEffector& ef, const SStatement& s) {
    const char* name = RequiredArgument(s, ef);
    if (!name) return;
    ef.mFlags |= EF_SKY;
    SSkyState& sky = gEffectorSystem.mSky;
    sLoadSkyBox(sky, name);

    sky.mTessPoint = {0, 0, 0};
    sky.mSmoothZone0 = 2048;
    sky.mSmoothZone1 = 16384;
    sky.mSmoothLayersMask = 1;
    const SColorF white = ReadVertexColor(nullptr);
    sky.mBorderColor = sky.mPointColors[0] = sky.mCornerColors[0] = white;
    sky.mSmoothCornerColors0[0] = sky.mSmoothCornerColors1[0] = white;

    SEfEditInfo* info = CEffector::mfGetEditInfo(&ef);
    if (!info) return;
    CopyText(info->mSkyBoxName, name);
    info->mSkyColors[0] = {white, white, white, white};
    info->mSkyTessPoint = sky.mTessPoint;
    info->mSkyBorderColor = sky.mBorderColor;
    info->mSkySmoothZone0 = sky.mSmoothZone0;
    info->mSkySmoothZone1 = sky.mSmoothZone1;
    info->mSkySmoothLayersMask = sky.mSmoothLayersMask;
}

/// Reads a member of the sky state, and shows it to the editor.
template <auto Member, auto EditMember>
void sSkyValue(SEffector& ef, const SStatement& s) {
    const char* text = RequiredArgument(s, ef);
    if (!text) return;
    auto& value = gEffectorSystem.mSky.*Member;
    // The variable is declared with auto&, so decltype gives a reference type. Compared with plain
    // SColorF, the test would be false for colours too, and they would go to Read instead of
    // ReadVertexColor.
    if constexpr (std::is_same_v<decltype(value), SColorF&>) {
        value = ReadVertexColor(text);
    } else {
        Read(text, value);
    }
    if (SEfEditInfo* info = CEffector::mfGetEditInfo(&ef)) info->*EditMember = value;
}

// EF_CULL is set before the word is looked at, so it stays set even when the word only earns a
// warning. A missing word means front; otherwise the words for no culling are tried before the
// sides.
void sCull(SEffector& ef, const SStatement& s) {
    ef.mFlags |= EF_CULL;
    const char* word = RequiredArgument(s, ef);
    if (!word) {
        ef.eCull = ECULL_Front;
    } else if (!ReadWord(word, kNoCullNames, ef.eCull) && !ReadWordStart(word, kCullSides, ef.eCull)) {
        Warn("invalid Cull parm '%s' in Effector '%s'\n", word, ef.mName);
    }
}

void sSort(SEffector& ef, const SStatement& s) {
    const char* word = Argument(s);
    if (!word || ReadWord(word, kSortNames, ef.eSort)) return;
    // Only text that starts with a digit goes on to ParseInt, so "-1" is reported here as a bad
    // value, not below as out of range.
    if (*word < '0' || *word > '9') return Warn("Bad Sort value '%s' in Effector '%s'\n", word, ef.mName);

    // Numbers count on from Banner.
    const int number = ParseInt(word);
    // Zero is Banner itself and the largest number allowed lands on Nearest. Checking before the
    // addition keeps a huge number from ever reaching the enum.
    if (number < 0 || number > ES_Nearest - ES_Banner)
        return Warn("Sort value '%s' out of range in Effector '%s'\n", word, ef.mName);
    ef.eSort = ES_Banner + number;
}

void sDetail(SEffector& ef, const SStatement& s) {
    const char* name = RequiredArgument(s, ef);
    if (!name) return;
    ef.mDetail = LoadOptionalTexture(name, TF_DETAIL, ETT_Base);
    // A texture that fails to load clears the flag again, so EF_DETAIL matches mDetail after this
    // statement even when an earlier Detail had succeeded.
    ef.mFlags = ef.mDetail ? ef.mFlags | EF_DETAIL : ef.mFlags & ~EF_DETAIL;
}

void sNormal(SEffector& ef, const SStatement& s) {
    const char* word = Argument(s);
    // Front and Back need nothing more, so they end here, and so does a word that neither table
    // knows. Only the names in kNormalNames go on to the parameters.
    if (ReadWordStart(word, kNormalSides, ef.eNormal) || !ReadWord(word, kNormalNames, ef.eNormal)) return;
    // A custom normal for which ParseVec3 reads no component becomes the X axis.
    if (ef.eNormal == ENS_Custom && ParseVec3(Parameters(s), ef.mNormal) == 0) ef.mNormal = {1, 0, 0};
    if (ef.eNormal == ENS_Wave) CEffector::mfCompileWaveForm(&ef.mNormalWave, Parameters(s));
}

void sBumpEval(SEffector& ef, const SStatement& s) {
    const char* word = RequiredArgument(s, ef);
    if (!word) ef.eBumpEval = EBE_None;
    // Wave is the only source with parameters. Its wave form goes into mBumpWave, apart from the
    // mNormalWave of sNormal, so one effector can use both.
    if (ReadWord(word, kBumpEvalNames, ef.eBumpEval) && ef.eBumpEval == EBE_Wave)
        CEffector::mfCompileWaveForm(&ef.mBumpWave, Parameters(s));
}

void sSndEnvironment(SEffector& ef, const SStatement& s) {
    const char* word = Argument(s);
    if (!word) return;
    const auto found =
        std::ranges::find_if(kSoundEnvironments, [&](const char* name) { return EqualNoCase(name, word); });
    if (found == std::end(kSoundEnvironments))
        return Warn("Bad SndEnvironment value '%s' in Effector '%s'\n", word, ef.mName);
    // The position in the table is the number stored: "generic" gives 0 and "Cave" gives 8.
    // Inserting or removing a name would shift the numbers of those after it.
    ef.eSndEnvironment = static_cast<int>(found - kSoundEnvironments);
}

// Portal and Sort write the same field, so the one handled last decides. The FogOnly keyword sets
// a flag, whereas "Sort FogOnly" changes eSort.
constexpr TKeyword<SEffector> kParamsKeywords[] = {
    {"NoMipmaps", sFlag<EF_NOMIPMAPS>},
    {"NoSpots", sFlag<EF_NOSPOTS>},
    {"Material", sMaterial},
    {"PolygonOffset", sFlag<EF_POLYGONOFFSET>},
    {"FogParms", [](SEffector& ef, const SStatement& s) { ParseBlock(s.data, kFogKeywords, ef); }},
    {"FogGen", [](SEffector& ef, const SStatement& s) { CEffector::mfCompileWaveForm(&ef.mFogGen, s.data); }},
    {"Portal", SetField<&SEffector::eSort, ES_Portal>},
    {"Lightning", sLightning},
    {"DeformVertexes",
     [](SEffector& ef, const SStatement& s) { CEffector::mfCompileDeform(&ef, s.name, s.data); }},
    {"NoDeformEdges", sFlag<EF_NODEFORMEDGES>},
    {"TessSize", sTessSize},
    {"SkyBox", sSkyBox},
    {"SkyTessPoint", sSkyValue<&SSkyState::mTessPoint, &SEfEditInfo::mSkyTessPoint>},
    {"SkySmoothZone0", sSkyValue<&SSkyState::mSmoothZone0, &SEfEditInfo::mSkySmoothZone0>},
    {"SkySmoothZone1", sSkyValue<&SSkyState::mSmoothZone1, &SEfEditInfo::mSkySmoothZone1>},
    {"SkyBorderColor", sSkyValue<&SSkyState::mBorderColor, &SEfEditInfo::mSkyBorderColor>},
    {"SkySmoothLayersMask", sSkyValue<&SSkyState::mSmoothLayersMask, &SEfEditInfo::mSkySmoothLayersMask>},
    {"Cull", sCull},
    {"FogOnly", sFlag<EF_FOGONLY>},
    {"Sort", sSort},
    {"Detail", sDetail},
    {"NoDetail", sFlag<EF_NODETAIL>},
    {"Normal", sNormal},
    {"BumpEval", sBumpEval},
    {"BumpScale", ReadField<&SEffector::mBumpScale>},
    {"BumpOffset", ReadField<&SEffector::mBumpOffset>},
    {"SndEnvironment", sSndEnvironment},
    {"LightMaterial", sLightMaterial},
};

}  // namespace

void CEffector::mfCompileParams(SEffector* ef, char* text) try {
    // The handlers take the effector by reference, so ef must not be null here.
    ParseBlock(text, kParamsKeywords, *ef);
} catch (...) {
    ReportAndRethrow("CEffector::mfCompileParams");
}

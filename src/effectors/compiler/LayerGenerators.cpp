// The keywords of a Layer block that say where its colours and texture coordinates come from.

#include <algorithm>

#include "effectors/compiler/LayerBlock.h"
#include "foundation/ScalarMath.h"

namespace {

// Handles the rgbGen, AlphaGen and TexGen statements of a Layer block. Each entry point looks up
// the first word in its table, stores the generator found in the layer or its first stage, and for
// some generators goes on to read the parameters that follow the name. Wave fills a wave form,
// Fixed the layer's constant colour, and the decays their own record. Some lighting generators
// also raise flags on the whole effector. A missing or unknown name is reported and changes
// nothing.
constexpr TNamedValue<ERGBGen> kRGBGens[] = {
    {"Wave", ERGB_Wave},
    {"Identity", ERGB_Identity},
    {"Object", ERGB_Object},
    {"OneMinusObject", ERGB_OneMinusObject},
    {"FromClient", ERGB_FromClient},
    {"OneMinusFromClient", ERGB_OneMinusFromClient},
    {"LightingDiffuse", ERGB_LightingDiffuse},
    {"DynLightingDiffuse", ERGB_DynLightingDiffuse},
    {"LightingDiffuseSpecular", ERGB_LightingDiffuseSpecular},
    {"Fixed", ERGB_Fixed},
};

constexpr TNamedValue<EAlphaGen> kAlphaGens[] = {
    {"Wave", EAG_Wave},
    {"Identity", EAG_Identity},
    {"Object", EAG_Object},
    {"OneMinusObject", EAG_OneMinusObject},
    {"FromClient", EAG_FromClient},
    {"OneMinusFromClient", EAG_OneMinusFromClient},
    {"LightingSpecular", EAG_LightingSpecular},
    {"DynLightingSpecular", EAG_DynLightingSpecular},
    {"Portal", EAG_Portal},
    {"Fixed", EAG_Fixed},
    {"VertDecay", EAG_VertDecay},
    {"TimeDecay", EAG_TimeDecay},
};

constexpr TNamedValue<EGenTC> kTexGens[] = {
    {"Environment", ETC_Environment},
    {"SphereMap", ETC_SphereMap},
    {"SphereMapEnvironment", ETC_SphereMapEnvironment},
    {"Lightmap", ETC_Lightmap},
    {"Texture", ETC_Base},
    {"Base", ETC_Base},
};

constexpr const char* kMissingAlphaValue = "missing AlphaGen %s value in Effector '%s' (use 1.0)\n";
constexpr uint8_t kFull = 255;

// Maps 0..1 to 0..255: 1.0 gives 255, and 0.5 reaches ClampToByte as 127.5.
uint8_t sToByte(float fraction) {
    return ClampToByte(fraction * kFull);
}

/// The generator that the statement names; NULL, after a report, when it names none.
template <class Value, size_t N>
const TNamedValue<Value>* sFindGenerator(const SLayerBlock& block, const SStatement& s, const char* keyword,
                                         const TNamedValue<Value> (&table)[N]) {
    // The lookup runs before the argument is checked, so FindByName has to accept NULL here.
    const TNamedValue<Value>* generator = FindByName(table, Argument(s));
    if (!Argument(s)) {
        Warn(kMissingParameters, keyword, block.mfName());
    } else if (!generator) {
        Warn("unknown %s parameter '%s' in Effector '%s'\n", keyword, Argument(s), block.mfName());
    }
    return generator;
}

// A given value overwrites all four components, alpha included, so an AlphaGen Fixed holds only
// when it comes after this statement. When the value is missing, only red, green and blue are set
// and alpha is kept.
void sReadFixedColor(const SLayerBlock& block, const char* text) {
    SColor8& fixed = block.mLayer.mColor;
    if (!text) {
        Warn("missing RgbGen Fixed value in Effector '%s' (use 1.0)\n", block.mfName());
        fixed.r = fixed.g = fixed.b = kFull;
        return;
    }
    const SColorF color = ReadVertexColor(text);
    fixed = {sToByte(color.r), sToByte(color.g), sToByte(color.b), sToByte(color.a)};
}

// Shares mColor with rgbGen Fixed but touches only its alpha. Without a value the layer is fully
// opaque in alpha, 255.
void sReadFixedAlpha(const SLayerBlock& block, const char* text) {
    if (!text) Warn(kMissingAlphaValue, "Fixed", block.mfName());
    block.mLayer.mColor.a = text ? sToByte(ParseFloat(text)) : kFull;
}

/// Start alpha, end alpha and a count.
void sReadDecay(const SLayerBlock& block, const char* form, const char* text) {
    if (!text) {
        Warn(kMissingAlphaValue, form, block.mfName());
        // CompileAlphaGen has already stored the decay generator, so it is replaced here.
        // Otherwise the layer would decay with values that no statement gave.
        block.mLayer.eAlphaGen = EAG_Identity;
        return;
    }
    SEfDecay& decay = block.mLayer.mDecay;
    // TakeWord moves text past the word it returns, so the three reads must stay in this order. "1
    // 0 500" gives start 255, end 0 and count 500.
    decay.mStart = sToByte(ParseFloat(TakeWord(text).data()));
    decay.mEnd = sToByte(ParseFloat(TakeWord(text).data()));
    // Clamped before the cast, which would otherwise wrap: 70000 becomes 65535 and -5 becomes 0.
    decay.mCount = static_cast<uint16_t>(std::clamp(ParseInt(text), 0, UINT16_MAX));
}

/// A Wave without its block would be an error in every batch drawn, so it is skipped here, once.
bool sHasWave(const SLayerBlock& block, const SStatement& s) {
    if (!Parameters(s)) Warn(kMissingParameters, s.keyword, block.mfName());
    return Parameters(s) != nullptr;
}

}  // namespace

void CompileRGBGen(SLayerBlock& block, const SStatement& s) {
    const auto* generator = sFindGenerator(block, s, "rgbGen", kRGBGens);
    // The wave check comes before the assignment, so a Wave without parameters leaves the
    // generator that the layer had.
    if (!generator || (generator->value == ERGB_Wave && !sHasWave(block, s))) return;
    block.mLayer.eRGBGen = generator->value;
    switch (generator->value) {
        case ERGB_Wave: CEffector::mfCompileWaveForm(&block.mLayer.mRGBWave, Parameters(s)); break;
        case ERGB_Fixed: sReadFixedColor(block, Parameters(s)); break;
        // The flag belongs to the effector, not the layer, and is only ever added here: a later
        // rgbGen in the same block changes the generator but leaves the flag set.
        case ERGB_LightingDiffuse: block.mEffector.mFlags |= EF_LIGHTING; break;
        case ERGB_DynLightingDiffuse: block.mEffector.mFlags |= EF_LIGHTING | EF_DYNLIGHTING; break;
        default: break;
    }
}

void CompileAlphaGen(SLayerBlock& block, const SStatement& s) {
    const auto* generator = sFindGenerator(block, s, "AlphaGen", kAlphaGens);
    if (!generator || (generator->value == EAG_Wave && !sHasWave(block, s))) return;
    block.mLayer.eAlphaGen = generator->value;
    switch (generator->value) {
        case EAG_Wave: CEffector::mfCompileWaveForm(&block.mLayer.mAlphaWave, Parameters(s)); break;
        case EAG_Fixed: sReadFixedAlpha(block, Parameters(s)); break;
        case EAG_VertDecay:
        // Both decays share one record and one format. The name from the table goes along only for
        // the report.
        case EAG_TimeDecay: sReadDecay(block, generator->name, Parameters(s)); break;
        case EAG_DynLightingSpecular: block.mEffector.mFlags |= EF_DYNLIGHTING; break;
        default: break;
    }
}

// Serves tcGen as well, but reports name the keyword TexGen in both cases. The result goes into
// the first stage, not the layer, and no generator here takes parameters.
void CompileTexGen(SLayerBlock& block, const SStatement& s) {
    if (const auto* generator = sFindGenerator(block, s, "TexGen", kTexGens))
        block.mfStage().eGenTC = generator->value;
}

// The Layer block: one pass of an effector.

#include "effectors/ProcedureLink.h"
#include "effectors/compiler/LayerBlock.h"
#include "lumra/Texture.h"

namespace {

// Turns the text of one Layer block into a filled SEfLayer. mfCompileLayer makes the layer and
// lets ParseBlock call the handler of each keyword. A handler writes straight into the layer, its
// first stage or the effector, or collects its value in the SLayerBlock when the result depends on
// several keywords. After the whole block is read, the collected blend, depth, alpha and clamp
// bits are joined into two state words. LoadLayerTexture comes last, since it takes load flags and
// a texture type from the first of these words.
constexpr TNamedValue<uint32_t> kSourceFactors[] = {
    {"ZERO", GS_SRC_ZERO},
    {"ONE", GS_SRC_ONE},
    {"DST_COLOR", GS_SRC_DST_COLOR},
    {"ONE_MINUS_DST_COLOR", GS_SRC_ONE_MINUS_DST_COLOR},
    {"SRC_ALPHA", GS_SRC_SRC_ALPHA},
    {"ONE_MINUS_SRC_ALPHA", GS_SRC_ONE_MINUS_SRC_ALPHA},
    {"DST_ALPHA", GS_SRC_DST_ALPHA},
    {"ONE_MINUS_DST_ALPHA", GS_SRC_ONE_MINUS_DST_ALPHA},
    {"SRC_ALPHA_SATURATE", GS_SRC_ALPHA_SATURATE},
};

// Source and destination factors have constants of their own because both are ORed into one state
// word. The same name, such as ONE, must therefore be looked up in the table for its position in
// the Blend statement.
constexpr TNamedValue<uint32_t> kDestinationFactors[] = {
    {"ZERO", GS_DST_ZERO},           {"ONE", GS_DST_ONE},
    {"SRC_COLOR", GS_DST_SRC_COLOR}, {"ONE_MINUS_SRC_COLOR", GS_DST_ONE_MINUS_SRC_COLOR},
    {"SRC_ALPHA", GS_DST_SRC_ALPHA}, {"ONE_MINUS_SRC_ALPHA", GS_DST_ONE_MINUS_SRC_ALPHA},
    {"DST_ALPHA", GS_DST_DST_ALPHA}, {"ONE_MINUS_DST_ALPHA", GS_DST_ONE_MINUS_DST_ALPHA},
};

// LEqual is zero: it adds no bit to the state word and equals the default of mDepthFunc, so naming
// it matters only after an earlier Equal.
constexpr TNamedValue<uint32_t> kDepthFuncs[] = {{"LEqual", 0}, {"Equal", GS_DEPTH_EQUAL}};

constexpr TNamedValue<uint32_t> kAlphaFuncs[] = {
    {"GT0", GS_ALPHA_GT0}, {"LT128", GS_ALPHA_LT128}, {"GE128", GS_ALPHA_GE128}};

constexpr TNamedValue<EStageTexType> kTexTypes[] = {{"Base", EST_Base}, {"Bump", EST_Bump}, {"Env", EST_Env}};

constexpr TNamedValue<uint32_t> kBumpChannels[] = {
    {"Green", TF_HEIGHT_GREEN},         {"Red", TF_HEIGHT_RED},     {"Blue", TF_HEIGHT_BLUE},
    {"Intensity", TF_HEIGHT_INTENSITY}, {"Alpha", TF_HEIGHT_ALPHA},
};

constexpr TNamedValue<EColorOp> kColorOps[] = {
    {"BlendDiffuseAlpha", ECO_BlendDiffuseAlpha},
    {"Modulate", ECO_Modulate},
    {"Modulate4X", ECO_Modulate4X},
    {"Modulate2X", ECO_Modulate2X},
    {"Add", ECO_Add},
    {"AddSigned", ECO_AddSigned},
    {"AddSigned2X", ECO_AddSigned2X},
    {"BumpEnvMap", ECO_BumpEnvMap},
    {"SelectArg1", ECO_SelectArg1},
};

// RequiredArgument itself fills the first %s, with the keyword, so only the values after it are
// passed. A NULL result means that the argument is missing, and the handlers then leave their
// field alone.
const char* sRequiredArgument(const SLayerBlock& block, const SStatement& s) {
    return RequiredArgument(s, "missing %s argument for layer %d in Effector '%s'\n", block.mIndex,
                            block.mfName());
}

void sMap(SLayerBlock& block, const SStatement& s) {
    if (const char* name = sRequiredArgument(block, s)) CopyText(block.mMap, name);
}

void sTexType(SLayerBlock& block, const SStatement& s) {
    const char* word = sRequiredArgument(block, s);
    if (!word || ReadWordStart(word, kTexTypes, block.mTexType)) return;
    Warn("unknown TexType argument (%s) for layer %d in Effector '%s'\n", word, block.mIndex, block.mfName());
    // Resets the type instead of keeping one from an earlier TexType. Anything but Base makes
    // LoadLayerTexture ask for bump support, and the layer is dropped without it.
    block.mTexType = EST_Base;
}

// The member pointer picks the blend, so Blend and NoPortalBlend share this code and never touch
// each other's factors or depth bits.
template <SLayerBlend SLayerBlock::*Member>
void sBlend(SLayerBlock& block, const SStatement& s) {
    SLayerBlend& blend = block.*Member;
    CEffector::mfCompileBlend(ArgumentText(s), &block.mEffector, &blend.mSource, &blend.mDestination);
    // A blended layer stops writing depth unless told otherwise. DepthMask must therefore follow
    // Blend to switch writing on again, and a NoDepthTest that came before Blend is lost as well.
    if (Argument(s)) blend.mDepthBits = 0;
}

void sDepthFunc(SLayerBlock& block, const SStatement& s) {
    if (!ReadWord(Argument(s), kDepthFuncs, block.mDepthFunc))
        Warn("unknown DepthFunc name '%s' in Effector '%s'\n", ArgumentText(s), block.mfName());
}

void sAlphaFunc(SLayerBlock& block, const SStatement& s) {
    if (!ReadWord(Argument(s), kAlphaFuncs, block.mAlphaTest))
        Warn("invalid AlphaFunc name '%s' in Effector '%s'\n", ArgumentText(s), block.mfName());
}

void sTexMod(SLayerBlock& block, const SStatement& s) {
    CEffector::mfCompileTexModificate(&block.mEffector, &block.mfStage(), s.data);
}

void sDepthMask(SLayerBlock& block, const SStatement& s) {
    // Clearing the bit first makes a false argument switch writing off, while a bare DepthMask
    // counts as true. Other depth bits stay, and only mBlend is changed, not mNoPortalBlend.
    block.mBlend.mDepthBits &= ~GS_DEPTH_WRITE;
    if (!Argument(s) || ParseBool(Argument(s))) block.mBlend.mDepthBits |= GS_DEPTH_WRITE;
}

void sNoDepthTest(SLayerBlock& block, const SStatement&) {
    // An assignment, not an OR: depth writing goes off together with the test, and only a later
    // DepthMask adds it back.
    block.mBlend.mDepthBits = GS_NO_DEPTH_TEST;
}

void sSequence(SLayerBlock& block, const SStatement& s) {
    CEffector::mfCompileSequence(&block.mEffector, &block.mLayer, s.data);
}

void sProcedure(SLayerBlock& block, const SStatement& s) {
    // The procedure decides the route in LoadLayerTexture: while it is NULL, the map is loaded as
    // an ordinary texture.
    if (const char* name = sRequiredArgument(block, s)) block.mfStage().mProcedure = FindProcedure(name);
}

void sBumpDetect(SLayerBlock& block, const SStatement& s) {
    const char* word = sRequiredArgument(block, s);
    if (!word || ReadWord(word, kBumpChannels, block.mBumpChannel)) return;
    Warn("invalid BumpDetect argument '%s' in Effector '%s'\n", word, block.mfName());
    block.mBumpChannel = TF_HEIGHT_INTENSITY;
}

void sTexColorOp(SLayerBlock& block, const SStatement& s) {
    const char* word = RequiredArgument(s, kMissingParameters, block.mfName());
    if (word && !ReadWord(word, kColorOps, block.mfStage().eColorOp))
        Warn("unknown TexColorOp parameter '%s' for TexColorOp in Effector '%s' (Skipping)\n", word,
             block.mfName());
}

template <float SEfLayer::*Member>
void sClouds(SLayerBlock& block, const SStatement& s) {
    Read(sRequiredArgument(block, s), block.mLayer.*Member);
}

// Colors names an array in the global sky state, not in the layer, so a later effector that sets
// the same slot replaces the colour.
template <auto Colors, SColorF SSkyLayerColors::*EditMember>
void sSkyColor(SLayerBlock& block, const SStatement& s) {
    const char* text = RequiredArgument(s, block.mEffector);
    // The layer index is also the slot in the sky arrays, so colours for layers from
    // MAX_SKY_LAYERS on are ignored.
    if (!text || block.mIndex >= MAX_SKY_LAYERS) return;
    const SColorF color = ReadVertexColor(text);
    (gEffectorSystem.mSky.*Colors)[block.mIndex] = color;
    if (SEfEditInfo* info = CEffector::mfGetEditInfo(&block.mEffector))
        info->mSkyColors[block.mIndex].*EditMember = color;
}

void sForceOpaque(SLayerBlock& block, const SStatement&) {
    block.mEffector.mRenderFlags |= ERH_FORCE_OPAQUE;
    block.mfStage().mForceOpaque = 1;
}

constexpr TKeyword<SLayerBlock> kLayerKeywords[] = {
    {"Map", sMap},
    {"TexType", sTexType},
    {"Blend", sBlend<&SLayerBlock::mBlend>},
    {"NoPortalBlend", sBlend<&SLayerBlock::mNoPortalBlend>},
    {"DepthFunc", sDepthFunc},
    {"AlphaFunc", sAlphaFunc},
    {"ClampTexCoords", SetField<&SLayerBlock::mClamp, GS_CLAMP>},
    {"rgbGen", CompileRGBGen},
    {"AlphaGen", CompileAlphaGen},
    {"TexGen", CompileTexGen},
    {"tcGen", CompileTexGen},
    {"TexCoordMod", sTexMod},
    {"tcMod", sTexMod},
    {"DepthMask", sDepthMask},
    {"NoDepthTest", sNoDepthTest},
    {"Sequence", sSequence},
    {"Procedure", sProcedure},
    {"NoMipmaps", SetField<&SLayerBlock::mNoMipmaps, true>},
    {"BumpDetect", sBumpDetect},
    {"TexColorOp", sTexColorOp},
    {"CloudsDepth", sClouds<&SEfLayer::mCloudsDepth>},
    {"CloudsSize", sClouds<&SEfLayer::mCloudsSize>},
    {"CloudsSpeed", sClouds<&SEfLayer::mCloudsSpeed>},
    {"SkyPointColor", sSkyColor<&SSkyState::mPointColors, &SSkyLayerColors::mPoint>},
    {"SkyCornerColor", sSkyColor<&SSkyState::mCornerColors, &SSkyLayerColors::mCorner>},
    {"SkySmoothCornerColor0", sSkyColor<&SSkyState::mSmoothCornerColors0, &SSkyLayerColors::mSmoothCorner0>},
    {"SkySmoothCornerColor1", sSkyColor<&SSkyState::mSmoothCornerColors1, &SSkyLayerColors::mSmoothCorner1>},
    {"ForceOpaque", sForceOpaque},
};

// Takes the blend by value, so the reset below leaves the block alone. For ONE ZERO the reset
// clears both factors and brings back GS_DEPTH_WRITE, while clamp, depth function and alpha test
// still apply. SRC_ALPHA ONE is kept and gives GS_SRC_SRC_ALPHA | GS_DST_ONE with the depth bits
// and those three.
uint32_t sStateWord(const SLayerBlock& block, SLayerBlend blend) {
    // ONE ZERO replaces what lies behind: that is an opaque layer, whatever was said about depth.
    if (blend.mSource == GS_SRC_ONE && blend.mDestination == GS_DST_ZERO) blend = {};
    return blend.mSource | blend.mDestination | blend.mDepthBits | block.mClamp | block.mDepthFunc |
           block.mAlphaTest;
}

}  // namespace

bool CEffector::mfCompileLayer(SEffector* ef, int index, char* text) try {
    ef->mLayers.Resize(index + 1);
    // This reference is kept in the block during parsing, so no handler may resize mLayers.
    SEfLayer& layer = ef->mLayers(index);
    layer.mState = GS_DEPTH_WRITE;

    SLayerBlock block = {*ef, layer, index};
    ParseBlock(text, kLayerKeywords, block);
    layer.mState = sStateWord(block, block.mBlend);
    // Without a NoPortalBlend statement this is an opaque word that writes depth, with the same
    // clamp, depth function and alpha test as mState.
    layer.mStateNoPortal = sStateWord(block, block.mNoPortalBlend);
    return LoadLayerTexture(block);
} catch (...) {
    // The handler has no return statement, so this call must not come back: running off its end
    // would be undefined in a function that returns a value.
    ReportAndRethrow("CEffector::mfCompileLayer");
}

void CEffector::mfCompileBlend(const char* text, SEffector* ef, uint32_t* source, uint32_t* destination) try {
    char first[32], second[32];
    const char* rest = text;
    CopyText(first, TakeWord(rest));
    CopyText(second, TakeWord(rest));
    // An empty second word covers an empty text too. Both outputs then keep the values they had.
    if (!*second) return Warn("invalid Blend name '%s' in Effector '%s'\n", text, ef->mName);

    if (!ReadWord(first, kSourceFactors, *source)) {
        // The substitute can change the kind of layer: "FOO ZERO" becomes ONE ZERO, which
        // sStateWord turns into an opaque layer.
        Warn("unknown SRC BlendMode '%s' in Effector '%s', substituting ONE\n", first, ef->mName);
        *source = GS_SRC_ONE;
    }
    if (!ReadWord(second, kDestinationFactors, *destination)) {
        Warn("unknown DST BlendMode '%s' in Effector '%s', substituting ONE\n", second, ef->mName);
        *destination = GS_DST_ONE;
    }
} catch (...) {
    ReportAndRethrow("CEffector::mfCompileBlend");
}

// The ClientEffect block and its kinds, but for the particle spray; and the Flare block.

#include "effectors/ClientEffectLink.h"
#include "effectors/compiler/Statements.h"
#include "foundation/Random.h"
#include "lumra/RendElement.h"

namespace {

/// A new element whose block is being read.
template <class Params>
struct TEffectBlock {
    // References only: the block lives on the stack of sCompileEffect while the text is read and
    // owns neither the effector nor the element.
    SEffector& mEffector;
    CRendElement& mElement;
    Params& mParams;
};

/// Makes the element the effector's client effect, in place of any other, and reads its block. False when
/// the host refused the element, which its maker has reported: the effector goes on without one.
template <class Params, size_t N>
bool sCompileEffect(SEffector& ef, TNewEffect<Params> effect, char* text,
                    const TKeyword<TEffectBlock<Params>> (&keywords)[N]) {
    // The element is attached before its block is read. If reading throws, sCompileClientEffect
    // finds it on the effector and deletes it; held only in a local, it would be lost. The
    // previous effect is deleted even if the host refused the new one.
    if (ef.mClientEffect) ef.mClientEffect->mfDelete(kFreeMemory);
    ef.mClientEffect = effect.mElement;
    if (!effect.mElement) return false;
    TEffectBlock<Params> block = {ef, *effect.mElement, *effect.mParams};
    ParseBlock(text, keywords, block);
    return true;
}

// Blended polygons

using SBlendBlock = TEffectBlock<SPolyBlendParams>;

// Reads the same argument into each member named in the template list: "Scale" with 8 sets both
// width and height to 8, "ScalX" only the width.
template <float SPolyBlendParams::*... Extents>
void sBlendSize(SBlendBlock& block, const SStatement& s) {
    (Read(Argument(s), block.mParams.*Extents), ...);
}

void sBlendOrients(SBlendBlock& block, const SStatement& s) {
    SPolyBlendParams& blend = block.mParams;
    CEffector::mfParseOrients(&block.mEffector, &blend.mNumOrients, blend.mOrients, s.data);
    if (blend.mOrients[0] == &gOrients[0]) block.mElement.mFlags |= BLENDF_FIRST_ORIENT;
}

// Shared by colour and alpha. A word other than "Decay" leaves style and values as they were.
void sReadDecay(const SEffector& ef, const SStatement& s, EBlendStyle& style, float& start, float& end,
                float& time) {
    if (!EqualNoCase(ArgumentText(s), "Decay"))
        return Warn("unknown RgbStyle parameter '%s' in Effector '%s' (CREPolyBlend)\n", ArgumentText(s),
                    ef.mName);
    style = EBS_Decay;
    // Filled with the current values first, so an entry that ParseFloats does not write keeps what
    // it had. Without parameters the result is a start of 1, an end of 0 and a time of 1.
    float values[] = {start, end, time};
    if (Parameters(s)) {
        ParseFloats(Parameters(s), values);
    } else {
        Warn("missing RgbStyle Decay value in Effector '%s' (skipped) (CREPolyBlend)\n", ef.mName);
        values[0] = values[2] = 1;
        values[1] = 0;
    }
    start = values[0];
    end = values[1];
    time = values[2];
}

void sColorStyle(SBlendBlock& block, const SStatement& s) {
    SPolyBlendParams& blend = block.mParams;
    sReadDecay(block.mEffector, s, blend.mColorStyle, blend.mColorStart, blend.mColorEnd, blend.mColorTime);
}

void sAlphaStyle(SBlendBlock& block, const SStatement& s) {
    SPolyBlendParams& blend = block.mParams;
    sReadDecay(block.mEffector, s, blend.mAlphaStyle, blend.mAlphaStart, blend.mAlphaEnd, blend.mAlphaTime);
}

void sBlendType(SBlendBlock& block, const SStatement& s) {
    if (EqualNoCase(ArgumentText(s), "Beam")) {
        block.mParams.mBeam = 1;
    } else {
        Warn("unknown Type parameter '%s' in Effector '%s' (CREPolyBlend)\n", ArgumentText(s),
             block.mEffector.mName);
    }
}

constexpr TKeyword<SBlendBlock> kAnimBlendKeywords[] = {
    {"Trace", [](SBlendBlock& block, const SStatement&) { block.mElement.mFlags |= BLENDF_TRACE; }},
    {"Scale", sBlendSize<&SPolyBlendParams::mWidth, &SPolyBlendParams::mHeight>},
    {"ScalX", sBlendSize<&SPolyBlendParams::mWidth>},
    {"ScalY", sBlendSize<&SPolyBlendParams::mHeight>},
    {"Orients", sBlendOrients},
    {"RGBStyle", sColorStyle},
    {"AlphaStyle", sAlphaStyle},
};

// Takes over the seven shared keywords by index and adds Type, which animated blends do not have.
// A keyword added to the list above is not picked up here until it gets an entry of its own.
constexpr TKeyword<SBlendBlock> kBlendKeywords[] = {
    kAnimBlendKeywords[0], kAnimBlendKeywords[1], kAnimBlendKeywords[2], kAnimBlendKeywords[3],
    kAnimBlendKeywords[4], kAnimBlendKeywords[5], kAnimBlendKeywords[6], {"Type", sBlendType},
};

// Trees

template <void (*Set)(CRendElement*, SEffector*), EEffectorType Type>
void sTreeEffector(CRendElement& tree, const SStatement& s) {
    // Without an argument the tree keeps the effector it has. The template argument Type asks for
    // a bark or a leaves effector, to match the setter.
    if (Argument(s)) Set(&tree, gEffectorSystem.mfForName(Argument(s), LIGHTMAP_NONE, Type, 0));
}

/// Draws the parameter from a range.
template <ETreeParam Param>
void sTreeRange(CRendElement& tree, const SStatement& s) {
    // The value is drawn once, while the script is compiled, so everything that uses this effector
    // gets the same tree. For the range 0.2 to 0.6, a roll of 0 gives 0.2, a roll halfway gives
    // 0.4 and kRand15Max gives 0.6. The range starts as 0.5 to 0.5, which would yield exactly 0.5.
    if (!Argument(s)) return;
    SRange range = {0.5f, 0.5f};
    Read(Argument(s), range);
    SetTreeParam(&tree, Param, range.mMin + (range.mMax - range.mMin) * Rand15() * (1.0f / kRand15Max));
}

constexpr TKeyword<CRendElement> kTreeKeywords[] = {
    {"EfBark", sTreeEffector<SetTreeBark, EET_Bark>}, {"EfLeaves", sTreeEffector<SetTreeLeaves, EET_Leaves>},
    {"LeafSize", sTreeRange<ETreeParam::LeafSize>},   {"BranchSize", sTreeRange<ETreeParam::BranchSize>},
    {"Fullness", sTreeRange<ETreeParam::Fullness>},   {"Depth", sTreeRange<ETreeParam::Depth>},
    {"Spread", sTreeRange<ETreeParam::Spread>},       {"Balance", sTreeRange<ETreeParam::Balance>},
    {"Twist", sTreeRange<ETreeParam::Twist>},         {"Scale", sTreeRange<ETreeParam::Scale>},
    {"Character", sTreeRange<ETreeParam::Character>}, {"TreeDepth", sTreeRange<ETreeParam::TreeDepth>},
};

// Flare prototypes

using SFlarePropBlock = TEffectBlock<SFlareParams>;

constexpr TNamedValue<EFlareColorMode> kFlareColorModes[] = {
    {"Poly", EFC_Poly}, {"Identity", EFC_Identity}, {"LightStyle", EFC_LightStyle}, {"Fixed", EFC_Fixed}};
constexpr TNamedValue<EFlareEmitType> kFlareEmitTypes[] = {{"Poly", EFE_Poly}, {"Point", EFE_Point}};

const char* sFlareArgument(const SFlarePropBlock& block, const SStatement& s) {
    return RequiredArgument(s, "missing %s argument for Light Stage in Effector '%s'\n",
                            block.mEffector.mName);
}

void sCorona(SFlarePropBlock& block, const SStatement& s) {
    const char* name =
        RequiredArgument(s, "missing %s argument for Flare Stage in Effector '%s'\n", block.mEffector.mName);
    if (!name) return;
    SEffector* corona = gEffectorSystem.mfForName(name, LIGHTMAP_NONE, EET_ClientEffect, 0);
    // A default or fallback effector is what the lookup can give in place of a real one. It counts
    // as no corona here, and mfClEfCompileFlareProp then drops the whole flare.
    block.mParams.mCorona = corona && !(corona->mFlags & (EF_DEFAULT | EF_FALLBACK)) ? corona : nullptr;
}

void sFlareColor(SFlarePropBlock& block, const SStatement& s) {
    SFlareParams& flare = block.mParams;
    const char* word = sFlareArgument(block, s);
    if (!word) return;
    // An unknown word selects Identity instead of keeping the earlier mode. LightStyle and Fixed
    // take a further value, read below; the other modes ignore whatever follows.
    if (!ReadWord(word, kFlareColorModes, flare.mColorMode)) flare.mColorMode = EFC_Identity;

    const char* value = Parameters(s);
    if (flare.mColorMode == EFC_LightStyle) {
        if (!value)
            Warn("missing RgbStyle LightStyle value in Effector '%s' (use 0)\n", block.mEffector.mName);
        flare.mLightStyle = ParseInt(value);
    } else if (flare.mColorMode == EFC_Fixed) {
        if (!value) Warn("missing RgbStyle Fixed value in Effector '%s' (use 1.0)\n", block.mEffector.mName);
        flare.mFixedColor = ReadVertexColor(value);
    }
}

template <float SFlareParams::*Member>
void sFlareNumber(SFlarePropBlock& block, const SStatement& s) {
    Read(sFlareArgument(block, s), block.mParams.*Member);
}

void sEmitType(SFlarePropBlock& block, const SStatement& s) {
    ReadWord(sFlareArgument(block, s), kFlareEmitTypes, block.mParams.mEmitType);
}

constexpr TKeyword<SFlarePropBlock> kFlarePropKeywords[] = {
    {"Flare", sCorona},
    {"RgbStyle", sFlareColor},
    {"ColorScale", sFlareNumber<&SFlareParams::mColorScale>},
    {"Offset", sFlareNumber<&SFlareParams::mOffset>},
    {"EmitType", sEmitType},
    {"NoBreakable",
     [](SFlarePropBlock& block, const SStatement&) { block.mEffector.mFlags |= EF_NOBREAKABLE; }},
    {"NoLStyle", nullptr},
};

// Maps the name behind ClientEffect to the function that reads its block. Flare prototypes are not
// listed, since they have a statement of their own.
constexpr TNamedValue<void (*)(SEffector*, char*)> kEffectKinds[] = {
    {"PolyBlend", CEffector::mfClEfCompilePolyBlend},
    {"AnimPolyBlend", CEffector::mfClEfCompileAnimPolyBlend},
    {"ParticleSpray", CEffector::mfClEfCompileParticleSpray},
    {"Tree", CEffector::mfClEfCompileTree},
};

}  // namespace

// A missing or unknown kind only warns and leaves the effector untouched.
void CEffector::mfClEfCompile(SEffector* ef, char* text, const char* kind) try {
    if (!kind) return Warn("missing parameter in ClientEffect for Effector '%s' (skipping)\n", ef->mName);
    const auto* compiler = FindByName(kEffectKinds, kind);
    if (!compiler) return Warn("unknown ClientEffect (%s) in Effector '%s' (skipping)\n", kind, ef->mName);
    compiler->value(ef, text);
} catch (...) {
    ReportAndRethrow("CEffector::mfClEfCompile");
}

void CEffector::mfClEfCompilePolyBlend(SEffector* ef, char* text) try {
    sCompileEffect(*ef, NewPolyBlend(), text, kBlendKeywords);
} catch (...) {
    ReportAndRethrow("CEffector::mfClEfCompilePolyBlend");
}

void CEffector::mfClEfCompileAnimPolyBlend(SEffector* ef, char* text) try {
    sCompileEffect(*ef, NewAnimPolyBlend(), text, kAnimBlendKeywords);
} catch (...) {
    ReportAndRethrow("CEffector::mfClEfCompileAnimPolyBlend");
}

// Overwrites mClientEffect without deleting what was there, so it must be empty on entry;
// sClientEffect ensures that by refusing a second effect. The tree is attached before its block is
// read, so that it can be deleted if reading fails. BuildTree must come last, after the keywords
// have set the parameters.
void CEffector::mfClEfCompileTree(SEffector* ef, char* text) try {
    CRendElement* tree = ef->mClientEffect = NewTree();
    // Its maker has reported a refusal.
    if (!tree) return;
    ParseBlock(text, kTreeKeywords, *tree);
    BuildTree(tree);
} catch (...) {
    ReportAndRethrow("CEffector::mfClEfCompileTree");
}

void CEffector::mfClEfCompileFlareProp(SEffector* ef, char* text) try {
    // Kept in a local because mParams is needed again after the block has been read.
    const TNewEffect<SFlareParams> flare = NewFlareProp();
    if (!sCompileEffect(*ef, flare, text, kFlarePropKeywords)) return;
    // Written as "not greater than 0" so that NaN is caught too: 0, -2 and NaN all become 1, while
    // 0.5 stays.
    if (!(flare.mParams->mColorScale > 0)) flare.mParams->mColorScale = 1;
    // A flare without a usable corona has nothing to show, so the effector ends up with no client
    // effect, even if it had one before the Flare block.
    if (!flare.mParams->mCorona) std::exchange(ef->mClientEffect, nullptr)->mfDelete(kFreeMemory);
} catch (...) {
    ReportAndRethrow("CEffector::mfClEfCompileFlareProp");
}

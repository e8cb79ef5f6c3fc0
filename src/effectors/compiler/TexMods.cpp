// The tcMod block: up to four modifiers of a stage's texture coordinates.

#include <algorithm>

#include "effectors/compiler/Statements.h"

namespace {

// ReadField takes a direct member of its target, so a member of the nested mWave needs this
// adapter.
template <float SWaveForm::*Member>
void sWaveField(SEfTexMod& modifier, const SStatement& s) {
    Read(Argument(s), modifier.mWave.*Member);
}

// Scale and scroll keep their U and V values in the same mUV pair, and Rotate keeps its angle in
// the first of them. What the numbers mean therefore depends on eModType.
template <int Axis>
void sPairField(SEfTexMod& modifier, const SStatement& s) {
    Read(Argument(s), modifier.mUV[Axis]);
}

constexpr TKeyword<SEfTexMod> kTurbulenceKeywords[] = {
    {"Const", sWaveField<&SWaveForm::mLevel>},
    {"Scale", sWaveField<&SWaveForm::mAmp>},
    {"Start", sWaveField<&SWaveForm::mPhase>},
    {"Freq", sWaveField<&SWaveForm::mFreq>},
};

// Form plus the four turbulence rows, which are taken by index. A row added to kTurbulenceKeywords
// is not picked up here, and one removed there breaks these references.
constexpr TKeyword<SEfTexMod> kStretchKeywords[] = {
    {"Form", [](SEfTexMod& modifier, const SStatement& s) { Read(Argument(s), modifier.mWave.eType); }},
    kTurbulenceKeywords[0],
    kTurbulenceKeywords[1],
    kTurbulenceKeywords[2],
    kTurbulenceKeywords[3],
};

constexpr TKeyword<SEfTexMod> kScaleKeywords[] = {{"UScale", sPairField<0>}, {"VScale", sPairField<1>}};
constexpr TKeyword<SEfTexMod> kScrollKeywords[] = {{"UScroll", sPairField<0>}, {"VScroll", sPairField<1>}};
// A rotation has no members of its own: the angle goes to mUV[0] and Time to the wave's frequency.
constexpr TKeyword<SEfTexMod> kRotateKeywords[] = {{"Angle", sPairField<0>},
                                                   {"Time", sWaveField<&SWaveForm::mFreq>}};
constexpr TKeyword<SEfTexMod> kTransformKeywords[] = {
    {"VecsU", ReadField<&SEfTexMod::mVecsU>},
    {"VecsV", ReadField<&SEfTexMod::mVecsV>},
};

/// Reads the block of one kind of modifier. A keyword without a value fails it and leaves the record as it
/// was.
template <size_t N>
bool sCompile(SEfTexMod& modifier, const SEffector& ef, char* text, const char* kind, int type,
              const TKeyword<SEfTexMod> (&keywords)[N]) {
    // Works on a copy, so a block that fails halfway does not leave some of its values in the
    // stage.
    SEfTexMod result = modifier;
    bool complete = true;
    ForEachStatement(text, keywords, [&](const TKeyword<SEfTexMod>& keyword, const SStatement& s) {
        // Overwritten by each statement, not accumulated. The result is right because the lambda
        // returns false at the first keyword without a value and so ends the walk there.
        complete = Argument(s) != nullptr;
        keyword.handler(result, s);
        return complete;
    });
    if (!complete) {
        Warn("missing TexMod %s parm in Effector '%s'\n", kind, ef.mName);
        return false;
    }
    // The type is written last and on success alone. As mfCompileTexModificate takes a slot with
    // ETM_None for free, this is what marks the slot as used. An empty block counts as complete
    // and uses up a slot too.
    modifier = result;
    modifier.eModType = type;
    return true;
}

// mfCompileTCScroll takes the type as a fourth parameter. Binding it here gives both kinds of
// scroll the signature that kModifierKinds requires.
template <ETexModType Type>
bool sCompileScroll(SEfTexMod* modifier, SEffector* ef, char* text) {
    return CEffector::mfCompileTCScroll(modifier, ef, text, Type);
}

using FCompileModifier = bool (*)(SEfTexMod*, SEffector*, char*);

constexpr TNamedValue<FCompileModifier> kModifierKinds[] = {
    {"Turbulence", CEffector::mfCompileTCTurbulence}, {"Scale", CEffector::mfCompileTCScale},
    {"Scroll", sCompileScroll<ETM_Scroll>},           {"ConstScroll", sCompileScroll<ETM_ConstScroll>},
    {"Stretch", CEffector::mfCompileTCStretch},       {"Transform", CEffector::mfCompileTCTransform},
    {"Rotate", CEffector::mfCompileTCRotate},
};

}  // namespace

// Fills the stage's free modifier slots in the order of the script. Each kind is looked up by name
// and its block handed to the matching mfCompileTC function, which writes straight into the slot.
void CEffector::mfCompileTexModificate(SEffector* ef, SEfStage* stage, char* text) try {
    SEfTexMod* const end = std::end(stage->mTexMods);
    // Starts at the first free slot, so a further tcMod block adds to what earlier ones gave. With
    // two slots filled, next points at the third and two more modifiers fit.
    SEfTexMod* next = std::ranges::find(stage->mTexMods, ETM_None, &SEfTexMod::eModType);
    const auto hasRoom = [&] {
        if (next == end) Warn("too many TexMod stages in Effector '%s'\n", ef->mName);
        return next != end;
    };
    // Asked before the walk, so a stage that is full already warns once and its block is not read
    // at all.
    if (!hasRoom()) return;

    ForEachStatement(text, kModifierKinds,
                     [&](const TNamedValue<FCompileModifier>& kind, const SStatement& s) {
                         // Tested before the room is, so a kind without a block is reported and
                         // skipped without costing a slot or stopping the others.
                         if (!s.data) {
                             Warn("missing TexMod %s parms in Effector '%s'\n", kind.name, ef->mName);
                             return true;
                         }
                         // Needed again because next moves during the walk: it may be at the end
                         // by now, where writing would run past the array. The rest of the block
                         // is dropped.
                         if (!hasRoom()) return false;
                         // After a failure next stays put, and the following modifier reuses the
                         // slot, so the used slots have no gaps.
                         if (kind.value(next, ef, s.data)) ++next;
                         return true;
                     });
} catch (...) {
    ReportAndRethrow("CEffector::mfCompileTexModificate");
}

bool CEffector::mfCompileTCTurbulence(SEfTexMod* modifier, SEffector* ef, char* text) try {
    return sCompile(*modifier, *ef, text, "Turbulence", ETM_Turbulence, kTurbulenceKeywords);
} catch (...) {
    ReportAndRethrow("CEffector::mfCompileTCTurbulence");
}

bool CEffector::mfCompileTCScale(SEfTexMod* modifier, SEffector* ef, char* text) try {
    return sCompile(*modifier, *ef, text, "Scale", ETM_Scale, kScaleKeywords);
} catch (...) {
    ReportAndRethrow("CEffector::mfCompileTCScale");
}

// The type tells Scroll from ConstScroll. The keywords are the same, and warnings say "Scroll" for
// both.
bool CEffector::mfCompileTCScroll(SEfTexMod* modifier, SEffector* ef, char* text, int type) try {
    return sCompile(*modifier, *ef, text, "Scroll", type, kScrollKeywords);
} catch (...) {
    ReportAndRethrow("CEffector::mfCompileTCScroll");
}

bool CEffector::mfCompileTCStretch(SEfTexMod* modifier, SEffector* ef, char* text) try {
    return sCompile(*modifier, *ef, text, "Stretch", ETM_Stretch, kStretchKeywords);
} catch (...) {
    ReportAndRethrow("CEffector::mfCompileTCStretch");
}

bool CEffector::mfCompileTCTransform(SEfTexMod* modifier, SEffector* ef, char* text) try {
    return sCompile(*modifier, *ef, text, "Transform", ETM_Transform, kTransformKeywords);
} catch (...) {
    ReportAndRethrow("CEffector::mfCompileTCTransform");
}

bool CEffector::mfCompileTCRotate(SEfTexMod* modifier, SEffector* ef, char* text) try {
    return sCompile(*modifier, *ef, text, "Rotate", ETM_Rotate, kRotateKeywords);
} catch (...) {
    ReportAndRethrow("CEffector::mfCompileTCRotate");
}

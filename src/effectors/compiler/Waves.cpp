// Wave forms, and the vertex deforms that they drive.

#include "effectors/compiler/Statements.h"

namespace {

// The "Inv" spellings are aliases that give the same values as the "Inverse" ones.
constexpr TNamedValue<EWaveType> kWaveNames[] = {
    {"Sin", EWF_Sin},
    {"Square", EWF_Square},
    {"Triangle", EWF_Triangle},
    {"SawTooth", EWF_SawTooth},
    {"InverseSawTooth", EWF_InverseSawTooth},
    {"InvSawTooth", EWF_InverseSawTooth},
    {"Hill", EWF_Hill},
    {"InverseHill", EWF_InverseHill},
    {"InvHill", EWF_InverseHill},
};

// An unknown name turns the wave off without a warning, while a missing one leaves the type as it
// was.
void sWaveType(SWaveForm& wave, const SStatement& s) {
    if (Argument(s) && !ReadWord(Argument(s), kWaveNames, wave.eType)) wave.eType = EWF_None;
}

constexpr TKeyword<SWaveForm> kWaveKeywords[] = {
    {"Type", sWaveType},
    {"Level", ReadField<&SWaveForm::mLevel>},
    {"Amp", ReadField<&SWaveForm::mAmp>},
    {"Phase", ReadField<&SWaveForm::mPhase>},
    {"Freq", ReadField<&SWaveForm::mFreq>},
    {"Clamp", SetField<&SWaveForm::mClamp, 1>},
};

constexpr TNamedValue<EDeformType> kDeformNames[] = {
    {"Bulge", EDT_Bulge}, {"Wave", EDT_Wave}, {"Squeeze", EDT_Squeeze}, {"FromCenter", EDT_FromCenter}};

// Lets the handlers write into the caller's deform and name the effector in warnings. It holds
// references, so it must not outlive either.
struct SDeformBlock {
    const SEffector& mEffector;
    SEfDeform& mDeform;
};

// Stores the reciprocal, so that evaluators can multiply: `Div = 4` gives 0.25. Zero has no
// reciprocal and gets 100 along with a warning.
void sDiv(SDeformBlock& block, const SStatement& s) {
    constexpr float kDivisorForZero = 100;
    if (!Argument(s)) return;
    const float div = ParseFloat(Argument(s));
    block.mDeform.mDivisor = div != 0 ? 1 / div : kDivisorForZero;
    if (div == 0)
        Warn("illegal div value (0) in DeformVertexes command for Effector '%s'\n", block.mEffector.mName);
}

void sDeformGen(SDeformBlock& block, const SStatement& s) {
    CEffector::mfCompileWaveForm(&block.mDeform.mWave, s.data);
}

constexpr TKeyword<SDeformBlock> kDeformKeywords[] = {{"Div", sDiv}, {"DeformGen", sDeformGen}};

}  // namespace

// Members that the text does not mention keep their values, and without a text nothing changes.
void CEffector::mfCompileWaveForm(SWaveForm* wave, char* text) try {
    if (!text) return;
    // The Clamp keyword can set the flag but not clear it, so it is reset before each parse.
    wave->mClamp = 0;
    ParseBlock(text, kWaveKeywords, *wave);
} catch (...) {
    ReportAndRethrow("CEffector::mfCompileWaveForm");
}

void CEffector::mfCompileDeform(SEffector* ef, const char* typeName, char* text) try {
    SEfDeform deform = {};
    // A missing or unknown type ends here, before the list has grown, so no entry without a valid
    // type is added.
    if (!ReadWord(typeName, kDeformNames, deform.eType))
        return Warn("Unknown deform type %s in Effector '%s' (skipping)\n", typeName ? typeName : "",
                    ef->mName);

    SDeformBlock block = {*ef, deform};
    ParseBlock(text, kDeformKeywords, block);
    // The entry is appended once the whole block has been read, so an exception while parsing
    // leaves the list as it was.
    const int index = ef->mDeforms.Num();
    ef->mDeforms.Resize(index + 1);
    ef->mDeforms(index) = deform;
} catch (...) {
    ReportAndRethrow("CEffector::mfCompileDeform");
}

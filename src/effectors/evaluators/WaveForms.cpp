/*
 * Turns a wave description into a single number for a given time. Time times frequency plus phase
 * counts periods, WaveIndex makes a table index of that, and the entry is multiplied by the
 * amplitude and raised by the level. A missing or unknown wave type is logged and gives a plain 1,
 * without amplitude or level.
 */
#include <algorithm>

#include "effectors/WaveTables.h"
#include "effectors/evaluators/VertexEvaluators.h"

namespace {

double sPeriods(const SWaveForm& wave, float time) {
    return static_cast<double>(time) * wave.mFreq + wave.mPhase;
}

float sValueAt(const SWaveForm& wave, int index, const char* caller) {
    const auto scaled = [&](float unit) { return unit * wave.mAmp + wave.mLevel; };
    switch (wave.eType) {
        case EWF_Sin: return scaled(gSinTable[index]);
        case EWF_Square: return scaled(gSquareTable[index]);
        case EWF_Triangle: return scaled(gTriangleTable[index]);
        case EWF_SawTooth: return scaled(gSawToothTable[index]);
        case EWF_InverseSawTooth: return scaled(gInvSawToothTable[index]);
        case EWF_Hill: return scaled(gHillTable[index]);
        case EWF_InverseHill: return scaled(1 - gHillTable[index]);
        case EWF_None:
            gLog->mfError("%s called with 'EWF_None' in Effector '%s'\n", caller, BatchEffectorName());
            return 1;
        default:
            gLog->mfError("%s: bad EWF '%d' in Effector '%s'\n", caller, wave.eType, BatchEffectorName());
            return 1;
    }
}

}  // namespace

float EvalWaveForm(const SWaveForm* wave) {
    return sValueAt(*wave, WaveIndex(sPeriods(*wave, gAnimTime)), "EvalWaveForm");
}

float EvalWaveForm2(const SWaveForm* wave, float time) {
    // A clamped wave holds its last entry, since 1.0 would already be one past the table. With
    // frequency 0.5 and phase 0.25, time 1 gives 0.75, but time 2 gives 1.25 and is held.
    constexpr double kLastEntry = static_cast<double>(kWaveTableMask) / kWaveTableSize;
    double periods = sPeriods(*wave, time);
    if (wave->mClamp) periods = std::clamp(periods, 0.0, kLastEntry);
    return sValueAt(*wave, WaveIndex(periods), "EvalWaveForm2");
}

#include "effectors/WaveTables.h"

#include <cmath>
#include <numbers>

#include "effectors/Evaluators.h"
#include "foundation/Random.h"

namespace {

void sBuildWaves() {
    constexpr int kHalf = kWaveTableSize / 2;
    constexpr int kQuarter = kWaveTableSize / 4;
    for (int i = 0; i < kWaveTableSize; ++i) {
        // The smooth waves end on the value they start with; the ramps stop one step short of it.
        const double halfTurns = std::numbers::pi * i / (kWaveTableSize - 1);
        const float ramp = static_cast<float>(i) / kWaveTableSize;
        gSinTable[i] = static_cast<float>(std::sin(2 * halfTurns));
        gCosTable[i] = static_cast<float>(std::cos(2 * halfTurns));
        gHillTable[i] = static_cast<float>(std::sin(halfTurns));
        gSquareTable[i] = i < kHalf ? 1.0f : -1.0f;
        gSawToothTable[i] = ramp;
        gInvSawToothTable[i] = 1 - ramp;
        // Scripts rely on the triangle staying positive, although it then jumps in the middle.
        gTriangleTable[i] = i < kQuarter ? 4 * ramp : 1 - gTriangleTable[i - (i < kHalf ? kQuarter : kHalf)];
    }
}

void sBuildNoise() {
    for (int i = 0; i < kNoiseTableSize; ++i) {
        gNoiseTable[i] = 2.0f * Rand15() / kRand15Max - 1;
        gNoiseBytes[i] = static_cast<uint8_t>(Rand15() * 255 / kRand15Max);
    }
}

}  // namespace

void BuildEvaluatorTables() {
    sBuildWaves();
    sBuildNoise();
    for (int i = 0; i < kSqrtRampSize; ++i) gSqrtRamp[i] = std::sqrt(i / float{kSqrtRampSize - 1});
    gEvalFuncs = EvalFuncTable;
}

void BuildSpecularTable(float shininess) {
    for (int i = 0; i < kSpecularTableSize; ++i)
        gSpecularPowTable[i] = std::pow(i / float{kSpecularTableSize}, shininess);
}

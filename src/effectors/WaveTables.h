#pragma once

// The lookup tables that keep trigonometry and powers out of the per-vertex loops.

#include <cstdint>

#include "foundation/ScalarMath.h"

inline constexpr int kWaveTableSize = 1024;
inline constexpr int kWaveTableMask = kWaveTableSize - 1;
inline constexpr int kNoiseTableSize = 256;
inline constexpr int kSqrtRampSize = 256;
inline constexpr int kSpecularTableSize = 16384;

// One period each.
inline float gSinTable[kWaveTableSize];
inline float gCosTable[kWaveTableSize];
inline float gHillTable[kWaveTableSize];
inline float gSquareTable[kWaveTableSize];
inline float gSawToothTable[kWaveTableSize];
inline float gInvSawToothTable[kWaveTableSize];
inline float gTriangleTable[kWaveTableSize];

/// Random values, -1 to 1 and 0 to 255.
inline float gNoiseTable[kNoiseTableSize];
inline uint8_t gNoiseBytes[kNoiseTableSize];

/// Entry i is the square root of i / 255: the density curve of fog.
inline float gSqrtRamp[kSqrtRampSize];

/// Entry i is i / 16384 raised to the shininess.
inline float gSpecularPowTable[kSpecularTableSize];

/// Fills the wave, noise and square-root tables, and copies EvalFuncTable into the dispatch copy.
/// The render-buffer allocation calls it. Draws 512 random numbers.
void BuildEvaluatorTables();

/// Fills gSpecularPowTable. The frame lock calls it whenever `r_Shininess` is modified.
void BuildSpecularTable(float shininess);

/// The entry of a wave table for a position given in periods. Wraps, also for negative and huge positions.
inline int WaveIndex(double periods) {
    return TruncToInt(periods * kWaveTableSize) & kWaveTableMask;
}

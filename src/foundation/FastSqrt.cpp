/*
 * Precomputes the mantissas that FastSqrt looks up, so BuildSqrtTable has to run before FastSqrt
 * is used.
 */
#include "foundation/FastSqrt.h"

#include <cmath>

uint32_t gSqrtTable[kSqrtTableSize];
int gSqrtTableBuilt;

static uint32_t sRootMantissa(float value) {
    constexpr uint32_t kMantissaBits = 0x007FFFFF;
    return std::bit_cast<uint32_t>(std::sqrt(value)) & kMantissaBits;
}

void BuildSqrtTable() {
    if (gSqrtTableBuilt) return;
    // The exponent's lowest bit is clear in 2..4 and set in 1..2.
    constexpr int kHalf = kSqrtTableSize / 2;
    for (int i = 0; i < kHalf; ++i) {
        const float mantissa = 1 + float(i) / kHalf;
        // Index 0 serves 2.0 and holds the mantissa of 1.414; index kHalf serves 1.0 and holds 0.
        gSqrtTable[i] = sRootMantissa(2 * mantissa);
        gSqrtTable[kHalf + i] = sRootMantissa(mantissa);
    }
    gSqrtTableBuilt = 1;
}

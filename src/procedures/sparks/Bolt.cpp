#include <cstdlib>
#include <utility>

#include "procedures/ProcTables.h"
#include "procedures/sparks/SparkRules.h"

uint8_t EncodeBoltComponent(int value) {
    return uint8_t((std::abs(value) & ~1) | (value < 0));
}

static int sSign(uint8_t component) {
    return component & 1 ? -1 : 1;
}

void DrawBolt(CSparksProcedure& sparks, uint8_t x, uint8_t y, uint8_t vectorX, uint8_t vectorY, int fromHeat,
              int toHeat) {
    constexpr int kHeatShift = 23, kAcrossShift = 6;  // of the two fixed-point values

    // Draw downwards, or when nearly level to the right.
    if (sSign(2 * vectorY >= vectorX ? vectorY : vectorX) < 0) {
        x += sSign(vectorX) * vectorX;
        y += sSign(vectorY) * vectorY;
        vectorX ^= 1;
        vectorY ^= 1;
        std::swap(fromHeat, toHeat);
    }

    const bool alongX = vectorX >= vectorY;
    const uint8_t major = alongX ? vectorX : vectorY, minor = alongX ? vectorY : vectorX;
    const int numJumps = major | 1;
    uint8_t jumps[256];
    int sumOfJumps = 0;
    for (int i = 0; i < numJumps; ++i) sumOfJumps += jumps[i] = ProcRandomByte();

    // The random jumps all go one way; a steady drift takes their sum back, so that the bolt meets its end.
    const int drift = (sSign(minor) * minor * (1 << kAcrossShift) - sumOfJumps) / numJumps;
    const int heatStep = (toHeat - fromHeat) * (1 << kHeatShift) / numJumps;
    uint8_t along = alongX ? x : y;
    int across = (alongX ? y : x) << kAcrossShift;
    int heat = fromHeat << kHeatShift;
    for (int i = 0; i < major; ++i) {
        across += jumps[i] + drift;
        heat += heatStep;
        uint8_t& texel = alongX ? sparks.mfTexel(along, across >> kAcrossShift)
                                : sparks.mfTexel(across >> kAcrossShift, along);
        texel = uint8_t(heat >> kHeatShift);
        along += sSign(major);
    }
}

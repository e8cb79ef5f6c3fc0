/*
 * Hashes pairs of integers into repeatable chances and sums them, octave by octave, into one
 * tiling noise field. Noise builds that field on its first call and keeps it, so that later calls
 * cost one read.
 */
#include "content/sample/Paint.h"

namespace content::sample {
namespace {

void sAddOctave(std::vector<float>& field, int cell, float weight) {
    const int cells = kNoisePeriod / cell;
    std::vector<float> eased(cell), knots(cells + 1);
    for (int i = 0; i < cell; i++) eased[i] = Ramp(0, cell, i);
    // Indices wrap so that the far edge meets the near one. Adding `cells` gives each octave its
    // own draws: 4 to 7, then 8 to 15.
    const auto lattice = [&](int i, int j) { return 2 * Chance(i % cells + cells, j % cells) - 1; };

    float* out = field.data();
    for (int y = 0; y < kNoisePeriod; y++) {
        for (int i = 0; i <= cells; i++)
            knots[i] = weight * Mix(lattice(i, y / cell), lattice(i, y / cell + 1), eased[y % cell]);
        for (int i = 0; i < cells; i++)
            for (float share : eased) *out++ += Mix(knots[i], knots[i + 1], share);
    }
}

std::vector<float> sMakeNoise() {
    constexpr float kPersistence = 0.6f;
    std::vector<float> field(kNoisePeriod * kNoisePeriod);
    float weight = 0.8f;
    for (int cell = kNoisePeriod / 4; cell >= 2; cell /= 2, weight *= kPersistence)
        sAddOctave(field, cell, weight);
    return field;
}

}  // namespace

float Chance(int a, int b) {
    // The 1 keeps the pair 0, 0 from hashing to 0.
    uint32_t bits = uint32_t(a) * 0x9E3779B1u + uint32_t(b) * 0x85EBCA77u + 1;
    bits = (bits ^ bits >> 15) * 0x2C1B3C6Du;
    bits = (bits ^ bits >> 13) * 0x297A2D39u;
    return float(int(bits >> 16)) * (1.0f / 0xFFFF);
}

float Noise(int x, int y) {
    static const std::vector<float> field = sMakeNoise();
    // The mask needs a period that is a power of two, and wraps negatives too: -1 becomes 255.
    return field[(y & (kNoisePeriod - 1)) * kNoisePeriod + (x & (kNoisePeriod - 1))];
}

}  // namespace content::sample

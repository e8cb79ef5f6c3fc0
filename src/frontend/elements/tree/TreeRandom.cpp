#include "frontend/elements/tree/TreeRandom.h"

#include <cmath>

double RandPM(double* seed) {
    constexpr double kMultiplier = 16807;
    constexpr double kModulus = 2147483647;
    *seed = std::fmod(*seed * kMultiplier, kModulus);
    return *seed / kModulus;
}

STreeRandom::STreeRandom() : mValue(static_cast<float>(RandPM(&gTreeSeed))) {}

STreeRandom* STreeRandom::mfChild(int which) {
    if (!mChildren[which]) mChildren[which].reset(new STreeRandom);
    return mChildren[which].get();
}

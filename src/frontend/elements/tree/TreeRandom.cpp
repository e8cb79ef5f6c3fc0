/*
 * Draws values from the shared seed and extends a branch's random tree only where a child is asked
 * for.
 */
#include "frontend/elements/tree/TreeRandom.h"

#include <cmath>

#include "engine_link/Memory.h"
#include "engine_link/Refusal.h"

double RandPM(double* seed) {
    // For whole seeds below the modulus the product stays under 2^46, which a double holds
    // exactly. A seed of 0 would stay 0.
    constexpr double kMultiplier = 16807;
    constexpr double kModulus = 2147483647;
    *seed = std::fmod(*seed * kMultiplier, kModulus);
    return *seed / kModulus;
}

STreeRandom::STreeRandom() : mValue(static_cast<float>(RandPM(&gTreeSeed))) {}

STreeRandom* STreeRandom::mfChild(int which) {
    if (!mChildren[which]) mChildren[which].reset(NewTagged<STreeRandom>("new"));
    if (!mChildren[which]) ThrowMemoryRefused(sizeof(STreeRandom), "new");
    return mChildren[which].get();
}

void STreeRandom::SDeleter::operator()(STreeRandom* random) const {
    DeleteTagged(random);
}

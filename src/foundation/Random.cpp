/*
 * Wraps the C runtime's shared generator, keeping the low 15 bits.
 */
#include "foundation/Random.h"

#include <cstdlib>

int Rand15() {
    return std::rand() & kRand15Max;
}

void SeedRandom(unsigned seed) {
    std::srand(seed);
}

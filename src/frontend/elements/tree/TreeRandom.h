#pragma once

#include <memory>

/// Shared by all trees and never reset, so a tree's shape depends on the trees that were built before it.
inline double gTreeSeed = 1.0;

/// Park and Miller's minimal standard generator: advances the seed and returns a value in [0, 1).
double RandPM(double* seed);

/// The random value of one branch. Children are drawn on first request and then kept, so that a tree keeps
/// its character when it is grown again with other parameters.
struct STreeRandom {
    /// Draws from gTreeSeed.
    STreeRandom();

    /// Child 0 or 1. When the host refuses the memory for it, throws SMemoryRefused before drawing a value.
    STreeRandom* mfChild(int which);

    struct SDeleter {
        void operator()(STreeRandom* random) const;
    };

    float mValue;
    std::unique_ptr<STreeRandom, SDeleter> mChildren[2];
};

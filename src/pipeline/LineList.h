#pragma once

#include "lumra/ParticleSpray.h"

inline bool IsDrawnAsLines(const SParticleSprayInfo& spray) {
    return spray.mParticle.mType == EPT_Lines;
}

/// Calls `emit(position, color)` for each live particle: twice for a line, from where the particle was
/// last shown, else once for a point.
template <class Emit>
void ForEachLineListVertex(const SParticleSprayInfo& spray, Emit&& emit) {
    const bool lines = IsDrawnAsLines(spray);
    for (const SParticle* particle = spray.mLive; particle; particle = particle->mNext) {
        if (lines) emit(particle->mTrail[0], particle->mPrevColor);
        emit(particle->mCurPos, particle->mColor);
    }
}

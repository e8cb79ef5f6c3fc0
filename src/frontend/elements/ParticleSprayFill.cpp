// Draws a spray; ParticleSpray.cpp simulates it.

#include <algorithm>

#include "effectors/FrameState.h"
#include "engine_link/Services.h"
#include "foundation/FastSqrt.h"
#include "frontend/FrameStats.h"
#include "frontend/StatusPage.h"
#include "frontend/elements/EffectQuad.h"
#include "frontend/elements/FillSteps.h"
#include "frontend/elements/ParticleSpray.h"
#include "lumra/Render3D.h"
#include "lumra/RenderObject.h"

namespace {

/// The centres of one particle's quads.
struct SQuadRow {
    Vec3 mStart;
    Vec3 mStep{0, 0, 0};
    int mCount = 1;
};

// Points and polygons get a single quad at the current position. A trail starts at the last entry
// of mTrail and runs towards the current position.
SQuadRow sQuadRow(const SParticle& particle, const SParticleInfo& info) {
    if (info.mType != EPT_PolySegs && info.mType != EPT_Beam) return {particle.mCurPos};

    const Vec3 start = particle.mTrail[info.mStackSize - 1];
    const Vec3 span = particle.mCurPos - start;
    const float spacing = info.mSegmOffs * particle.mSize;
    // Quads lie one spacing apart. A span of 10 with a spacing of 2 gives 5 steps, so five quads
    // advance by a fifth of the span and the last one stops one step short of the current
    // position. A spacing of 0 gives 0 steps and so a single quad.
    const float steps = spacing > 0 ? FastSqrt(Dot(span, span)) / spacing : 0;
    // Written as a negation so that a NaN also ends up as the single quad.
    if (!(steps > 1)) return {start};
    // The limit is applied while the count is still a float, so a huge count cannot overflow the
    // int. It cuts the count but not the step: a limited trail covers only its first part.
    return {start, span * (1 / steps),
            static_cast<int>(std::min(steps + 0.5f, static_cast<float>(info.mSegmsMax)))};
}

}  // namespace

void CREParticleSpray::mfFillRB() {
    ++gFrameStats.mSprays.mNumRendered;
    switch (mInfo.mParticle.mType) {
        case EPT_Points:
        case EPT_Lines: gRenderer->mfDrawLineList(&mInfo, mFlags); break;
        case EPT_PolySegs:
        case EPT_Polygons:
        case EPT_Beam: mfFillQuads(); break;
    }

    // The flag that sets the space of the particles also picks the object whose life is judged.
    CCObject* const object = mFlags & REF_OBJECT_SPACE ? gCurObject : gCurWorldObject;
    if (object && mfHasEnded(*object)) object->mEnded = 1;
}

void CREParticleSpray::mfFillQuads() const {
    // Every time, not only for the first element of a batch.
    StepLayerSequences(gRB.mEffector->mLayers);

    const Vec3 across = ToAxes(EffectQuadLeft(), gTransform.mAxes);
    const Vec3 up = ToAxes(gCamera.mUp, gTransform.mAxes);
    // Half the sum and half the difference of the axes are half diagonals. The centre plus and
    // minus both, scaled by mSize, gives the four corners.
    const Vec3 toFirstCorner = (across + up) * 0.5f;
    const Vec3 toSecondCorner = (up - across) * 0.5f;

    SElementStats& stats = gFrameStats.mSprays;
    for (const SParticle* particle = mInfo.mLive; particle; particle = particle->mNext) {
        ++gFrameStats.mNumParticles;
        const Vec3 first = toFirstCorner * particle->mSize;
        const Vec3 second = toSecondCorner * particle->mSize;
        const SColor8 color = PackEffectColor(particle->mColor);

        const SQuadRow row = sQuadRow(*particle, mfDescription(*particle));
        Vec3 center = row.mStart;
        for (int i = 0; i < row.mCount; ++i, center += row.mStep) {
            // Room is asked for quad by quad, so a long trail need not fit as a whole. A refusal
            // drops the rest of the spray, and the unfinished row stays out of the vertex counts.
            if (!gRenderer->mfRB_CheckOverflow(kQuadVerts, kQuadTris)) return;
            WriteEffectQuad({center + first, center + second, center - first, center - second}, color);
            gRB.mNumVerts += kQuadVerts;
        }
        stats.mNumVerts += row.mCount * kQuadVerts;
        stats.mNumIndices += row.mCount * kQuadIndices;
    }
}

bool CREParticleSpray::mfHasEnded(const CCObject& object) const {
    // A positive life runs from the object's spawn: with a life of 5, an object spawned at 10 ends
    // at 15. A negative life ends once no particle is live, and a life of 0 never ends here.
    if (mInfo.mLife > 0) return gEventTime - object.mSpawnTime >= mInfo.mLife;
    return mInfo.mLife < 0 && !mInfo.mLive;
}

void CREParticleSpray::mfPrintStatus() {
    const SElementStats& stats = gFrameStats.mSprays;
    PrintStatusLine("Num Indices: %i\n", stats.mNumIndices);
    PrintStatusLine("Num Verts: %i\n", stats.mNumVerts);
    PrintStatusLine("Num Render Particles: %i\n", gFrameStats.mNumParticles);
    PrintStatusLine("Num Render Particle Sprays: %i\n", stats.mNumRendered);
    PrintStatusLine("Num Occluding Particle Sprays: %i\n", stats.mNumOccluded);
    PrintStatusLine("\nParticles status info:\n");
}

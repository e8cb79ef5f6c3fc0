// The evaluators that move vertices.

#include "effectors/RenderVariables.h"
#include "effectors/WaveTables.h"
#include "effectors/evaluators/VertexEvaluators.h"
#include "foundation/FastSqrt.h"
#include "lumra/RenderObject.h"

namespace {

/// Moves vertex i along its normal by `distance(i)`, unless it lies on an edge that the effector pins.
template <class Distance>
void sDisplace(Distance distance) {
    const bool pinEdges = gRB.mEffector->mFlags & EF_NODEFORMEDGES;
    const std::span<SRBVector> verts = PerVertex(gRB.mVerts);
    const SRBVector* normals = gRB.mNormals;
    for (size_t i = 0; i < verts.size(); ++i) {
        if (!pinEdges || !verts[i].word) verts[i].v += normals[i].v * distance(i);
    }
}

void sDisplaceAll(float distance) {
    sDisplace([=](size_t) { return distance; });
}

/// A wave that travels over the surface: `offset(i)`, scaled by the divisor, shifts the phase at vertex i.
template <class Offset>
void sRipple(const SEfDeform& deform, const float* table, Offset offset) {
    const SWaveForm& wave = deform.mWave;
    const double now = static_cast<double>(gAnimTime) * wave.mFreq + wave.mPhase;
    const float divisor = deform.mDivisor;
    const float amplitude = wave.mAmp * r_WaveScale.mFloat;
    const float level = wave.mLevel;
    sDisplace([=](size_t i) { return table[WaveIndex(offset(i) * divisor + now)] * amplitude + level; });
}

float sCoordinateSum(size_t vertex) {
    const Vec3& position = gRB.mVerts[vertex].v;
    return position.x + position.y + position.z;
}

}  // namespace

void EvalDeforms() {
    for (const SEfDeform& deform : gRB.mEffector->mDeforms) {
        switch (deform.eType) {
            case EDT_Wave: gEvalFuncs.deformWave(&deform); break;
            case EDT_Bulge: gEvalFuncs.deformBulge(&deform); break;
            case EDT_Squeeze: gEvalFuncs.deformSqueeze(&deform); break;
            case EDT_FromCenter: gEvalFuncs.deformFromCenter(&deform); break;
            default:
                gLog->mfError("Unknown deform type %d in Effector '%s'\n", deform.eType, BatchEffectorName());
        }
    }
}

void fWaveDeform_C(const SEfDeform* deform) {
    const SWaveForm& wave = deform->mWave;
    if (wave.eType != EWF_Sin && wave.eType != EWF_Square && wave.eType != EWF_Triangle) {
        gLog->mfError("ERROR: fWaveDeform_C called with invalid function '%d' in Effector '%s'\n", wave.eType,
                      BatchEffectorName());
    } else if (wave.mFreq == 0) {
        // Scripts rely on a standing wave reading the sine whatever its type, and on its level being scaled.
        sDisplaceAll((gSinTable[WaveIndex(wave.mPhase)] + wave.mLevel) * r_WaveScale.mFloat * wave.mAmp);
    } else if (wave.eType == EWF_Square) {
        sRipple(*deform, gSquareTable, [](size_t) { return 0.0f; });
    } else {
        sRipple(*deform, wave.eType == EWF_Sin ? gSinTable : gTriangleTable,
                [](size_t i) { return sCoordinateSum(i); });
    }
}

void fBulgeDeform_C(const SEfDeform* deform) {
    // Where the elements wrote: a single-layer effector has its coordinates in the stage's array.
    const STexCoord* coords = gRB.mFillTexCoords;
    sRipple(*deform, gSinTable, [=](size_t i) { return sCoordinateSum(i) + coords[i].s + coords[i].t; });
}

void fSqueezeDeform_C(const SEfDeform* deform) {
    sDisplaceAll(EvalWaveForm(&deform->mWave));
}

void fFromCenterDeform_C(const SEfDeform* deform) {
    const float age = gEventTime - (gCurObject ? gCurObject->mSpawnTime : 0);
    const float distance = EvalWaveForm2(&deform->mWave, age);
    const Vec3 center = gDeformCenter;
    for (SRBVector& vertex : PerVertex(gRB.mVerts)) {
        const Vec3 outward = vertex.v - center;
        const float length = FastSqrt(Dot(outward, outward));
        if (length != 0) vertex.v += outward * (distance / length);
    }
}

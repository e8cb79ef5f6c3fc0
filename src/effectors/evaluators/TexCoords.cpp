// The evaluators that generate and modify texture coordinates.

#include <algorithm>
#include <cmath>

#include "effectors/WaveTables.h"
#include "effectors/evaluators/VertexEvaluators.h"
#include "foundation/VectorMath.h"
#include "lumra/RenderObject.h"

namespace {

// Fills one stage's coordinates as the starting point for its modifiers. ETC_InPlace, and an
// unknown generator after its report, leave the array as it was, so the modifiers then work on
// whatever it already held.
void sGenerate(int generator, STexCoord* coords) {
    switch (generator) {
        case ETC_None: std::ranges::fill(PerVertex(coords), STexCoord{0, 0}); break;
        case ETC_Lightmap: std::ranges::copy(PerVertex(gRB.mSrcLMTexCoords), coords); break;
        case ETC_Base: std::ranges::copy(PerVertex(gRB.mSrcTexCoords), coords); break;
        case ETC_Environment: gEvalFuncs.tcGenEnvironment(coords); break;
        case ETC_SphereMap: gEvalFuncs.tcGenSphereMap(coords); break;
        case ETC_SphereMapEnvironment: gEvalFuncs.tcGenSphereMapEnvironment(coords); break;
        case ETC_InPlace: break;
        default: gLog->mfError("ERROR: invalid eGenTC '%d' specified for Effector\n", generator);
    }
}

void sModify(const SEfTexMod& modifier, STexCoord* coords) {
    switch (modifier.eModType) {
        case ETM_Transform: gEvalFuncs.tcTransform(&modifier, coords); break;
        case ETM_Turbulence: gEvalFuncs.tcTurbulence(&modifier.mWave, coords); break;
        case ETM_Scroll: gEvalFuncs.tcScroll(modifier.mUV, coords); break;
        case ETM_ConstScroll: gEvalFuncs.tcConstScroll(modifier.mUV, coords); break;
        case ETM_Scale: gEvalFuncs.tcScale(modifier.mUV, coords); break;
        case ETM_Stretch: gEvalFuncs.tcStretch(&modifier.mWave, coords); break;
        case ETM_Rotate: gEvalFuncs.tcRotate(modifier.mUV[0], coords); break;
        default:
            gLog->mfError("ERROR: unknown TexEval '%d' in Effector '%s'\n", modifier.eModType,
                          BatchEffectorName());
    }
}

/// Maps the normal's components along two axes from -1..1 to 0..1.
void sProjectNormals(const Vec3 sAxis, const Vec3 tAxis, STexCoord* coords) {
    for (const SRBVector& normal : PerVertex(gRB.mNormals))
        *coords++ = {(Dot(normal.v, sAxis) + 1) * 0.5f, (Dot(normal.v, tAxis) + 1) * 0.5f};
}

/// (s, t) becomes s u + t v + offset.
void sApplyAffine(const STexCoord u, const STexCoord v, const STexCoord offset, STexCoord* coords) {
    // Each new pair is complete before it is stored, so the new t is still computed from the old
    // s.
    for (STexCoord& coord : PerVertex(coords))
        coord = {coord.s * u.s + coord.t * v.s + offset.s, coord.s * u.t + coord.t * v.t + offset.t};
}

/// Whole repeats are dropped, so that coordinates stay small and precise however long the texture has
/// scrolled.
float sScrollOffset(float speed) {
    // Multiplied in double, because a float would lose the fraction as the distance grows. The
    // result lies above -1 and at most 0: a distance of 2.25 gives 2.25 - 3 = -0.75, which a
    // repeating texture shows just like 0.25.
    const double distance = static_cast<double>(gAnimTime) * speed;
    return static_cast<float>(distance - std::ceil(distance));
}

}  // namespace

void EvalTexCoords(const SEfLayer* layer) {
    for (int index = 0; index < MAX_STAGES; ++index) {
        const SEfStage& stage = layer->mStages[index];
        if (!stage.mTexture) continue;
        sGenerate(stage.eGenTC, gRB.mTexCoords[index]);
        // Modifiers run in list order, each on the result of the one before, and the first
        // ETM_None ends the list. Order matters: for s = 0.25, scaling by 2 and then shifting by
        // 0.5 gives 1, while the reverse gives 1.5.
        for (const SEfTexMod& modifier : stage.mTexMods) {
            if (modifier.eModType == ETM_None) break;
            sModify(modifier, gRB.mTexCoords[index]);
        }
    }
}

void fTCGenEnvironment_C(STexCoord* coords) {
    const Vec3 eye = gTransform.mEye;
    const SRBVector* normal = gRB.mNormals;
    for (const SRBVector& vertex : PerVertex(gRB.mVerts)) {
        const Vec3 toEye = FastNormalized(eye - vertex.v);
        // Reflects the direction to the eye about the normal; only y and z of the result are used.
        // A reflection along +y gives (1, 0.5), and one along +z gives (0.5, 0).
        const Vec3 reflected = normal->v * (2 * Dot(toEye, normal->v)) - toEye;
        *coords++ = {(reflected.y + 1) * 0.5f, 0.5f - reflected.z * 0.5f};
        ++normal;
    }
}

void fTCGenSphereMap_C(STexCoord* coords) {
    // Elements 0, 4, 8 and 1, 5, 9 are the first two rows of a matrix stored by columns, so the
    // dot products turn the normal into view space. The second row is negated to make t run
    // downwards. Nothing is normalised here, so a scale in the matrix would push coordinates
    // outside 0..1.
    const float* m = gTransform.mModelView;
    sProjectNormals({m[0], m[4], m[8]}, {-m[1], -m[5], -m[9]}, coords);
}

void fTCGenSphereMapEnvironment_C(STexCoord* coords) {
    constexpr Vec3 kWorldAxes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    // Taking one component from each of the three axes turns the normal from object space to world
    // space, of which x and y are used. Without a current object the two spaces are taken to be
    // the same.
    const Vec3* axes = gCurObject ? gCurObject->mAxes : kWorldAxes;
    sProjectNormals({axes[0].x, axes[1].x, axes[2].x}, {axes[0].y, axes[1].y, axes[2].y}, coords);
}

void fTCTurbulence_C(const SWaveForm* wave, STexCoord* coords) {
    constexpr float kWavelength = 1024;
    // Counted in periods. Position shifts the phase, so a vertex at x = 256, z = 0 runs a quarter
    // period ahead of one at the origin. The table is the sine whatever the wave's type, and its
    // level is not read.
    const double now = static_cast<double>(gAnimTime) * wave->mFreq + wave->mPhase;
    const float amplitude = wave->mAmp;
    for (const SRBVector& vertex : PerVertex(gRB.mVerts)) {
        coords->s += gSinTable[WaveIndex((vertex.v.x + vertex.v.z) / kWavelength + now)] * amplitude;
        coords->t += gSinTable[WaveIndex(vertex.v.y / kWavelength + now)] * amplitude;
        ++coords;
    }
}

void fTCRotate_C(float degreesPerSecond, STexCoord* coords) {
    // Degrees become periods, the unit of WaveIndex. At 90 degrees per second, after one second
    // the index stands for -0.25 periods: sine -1, cosine 0, offset (0, 1), which takes (1, 0.5)
    // to (0.5, 0) and leaves (0.5, 0.5) where it is.
    const int index = WaveIndex(-(static_cast<double>(gAnimTime) * degreesPerSecond) / 360);
    const float sine = gSinTable[index];
    // The cosine is the sine a quarter period later; the mask wraps an index that passes the end
    // of the table.
    const float cosine = gSinTable[(index + kWaveTableSize / 4) & kWaveTableMask];
    // The offset keeps the middle of the texture in place.
    const STexCoord offset = {0.5f - 0.5f * cosine + 0.5f * sine, 0.5f - 0.5f * sine - 0.5f * cosine};
    sApplyAffine({cosine, sine}, {-sine, cosine}, offset, coords);
}

void fTCScale_C(const float uv[2], STexCoord* coords) {
    // Scales about (0, 0), unlike fTCStretch_C, which keeps the texture's middle fixed.
    const STexCoord scale = {uv[0], uv[1]};
    for (STexCoord& coord : PerVertex(coords)) coord = {coord.s * scale.s, coord.t * scale.t};
}

void fTCScroll_C(const float uv[2], STexCoord* coords) {
    const float offset[] = {sScrollOffset(uv[0]), sScrollOffset(uv[1])};
    fTCConstScroll_C(offset, coords);
}

void fTCConstScroll_C(const float uv[2], STexCoord* coords) {
    const STexCoord offset = {uv[0], uv[1]};
    for (STexCoord& coord : PerVertex(coords)) coord = {coord.s + offset.s, coord.t + offset.t};
}

void fTCStretch_C(const SWaveForm* wave, STexCoord* coords) {
    // A wave through zero shrinks the texture to a point; stop just short of that.
    constexpr float kLeastSize = 1e-4f;
    const float size = EvalWaveForm(wave);
    // Coordinates grow as the texture shrinks: a size of 0.5 gives a scale of 2 and moves s = 1 to
    // 1.5. A negative size mirrors the texture.
    const float scale = 1 / (std::fabs(size) > kLeastSize ? size : kLeastSize);
    for (STexCoord& coord : PerVertex(coords))
        coord = {(coord.s - 0.5f) * scale + 0.5f, (coord.t - 0.5f) * scale + 0.5f};
}

void fTCTransform_C(const SEfTexMod* modifier, STexCoord* coords) {
    const Vec3& u = modifier->mVecsU;
    const Vec3& v = modifier->mVecsV;
    sApplyAffine({u.x, u.y}, {v.x, v.y}, {modifier->mUV[0], modifier->mUV[1]}, coords);
}

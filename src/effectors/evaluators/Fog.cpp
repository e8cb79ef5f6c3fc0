// Fog volumes. Fog is either looked up in a texture, by the distance from the eye (s) and the part of that
// way which lies in the fog (t), or, with `r_FogNoTess` 0, computed as an amount per vertex.

#include <algorithm>
#include <cmath>

#include "effectors/RenderVariables.h"
#include "effectors/WaveTables.h"
#include "effectors/evaluators/VertexEvaluators.h"
#include "foundation/FastSqrt.h"
#include "foundation/ScalarMath.h"
#include "lumra/Level.h"

namespace {

// Coordinates keep clear of the fog texture's edges.
constexpr float kNearS = 1.0f / 512;
constexpr float kOutsideT = 1.0f / 32;
constexpr float kInsideT = 31.0f / 32;
/// The fog is opaque from this part of the texture's width on.
constexpr float kOpaqueS = 1.0f / 8;

/// How far below the fog's surface a point in object space lies.
class CFogDepth {
public:
    explicit CFogDepth(const SFogVolume& fog)
        : mNormal(ToAxes(fog.mNormal, gTransform.mAxes)),
          mOffset(Dot(fog.mNormal, gTransform.mOrigin) - fog.mDist) {}

    float operator()(const Vec3& point) const { return Dot(mNormal, point) + mOffset; }

private:
    Vec3 mNormal;
    float mOffset;
};

/// The distance at which a fog with a wave is opaque right now.
float sAnimatedRange(const SFogVolume& fog) {
    return std::max(1.0f, EvalWaveForm(&fog.mFogGen));
}

/// Maps points in object space into the fog texture.
class CFogProjection {
public:
    explicit CFogProjection(SFogVolume& fog)
        : mDepth(fog), mEyeDepth(mDepth(gTransform.mEye)), mHasSurface(fog.mFogAxis) {
        if (fog.mFogGen.eType != EWF_None) fog.mScale = kOpaqueS / sAnimatedRange(fog);
        const float* m = gTransform.mModelView;
        mAhead = Vec3(m[2], m[6], m[10]) * -fog.mScale;
        mOriginS = Dot(gCamera.mForward, gTransform.mOrigin - gCamera.mOrigin) * fog.mScale + kNearS;
    }

    STexCoord operator()(const Vec3& point) const {
        return {Dot(mAhead, point) + mOriginS, mfPartInFog(point)};
    }

private:
    float mfPartInFog(const Vec3& point) const {
        if (!mHasSurface) return kInsideT;
        const float depth = mDepth(point);
        if (mEyeDepth >= 0) return depth >= 0 ? kInsideT : kOutsideT;
        return depth >= 1 ? depth * kInsideT / (depth - mEyeDepth) + kOutsideT : kOutsideT;
    }

    CFogDepth mDepth;
    float mEyeDepth;
    bool mHasSurface;
    Vec3 mAhead;
    float mOriginS;
};

/// The entry of gSqrtRamp for a place in the fog texture.
int sDensityIndex(STexCoord coord) {
    // Just under 1 / (kInsideT - kOutsideT).
    constexpr float kPerT = 1.0666666f;
    if (coord.t < kOutsideT) return 0;
    float distance = coord.s - kNearS;
    if (coord.t < kInsideT) distance = (coord.t - kOutsideT) * distance * kPerT;
    return static_cast<int>(ClampF(distance / kOpaqueS, 0, 1) * (kSqrtRampSize - 1));
}

/// Calls `attenuate(color, clarity)` for each vertex; the clarity is 1 outside the fog.
template <class Attenuate>
void sAttenuate(SColor8* colors, Attenuate attenuate) {
    if (r_FogNoTess.mInt == 0) {
        for (const float amount : PerVertex(gRB.mFogAmounts)) attenuate(*colors++, 1 - amount);
        return;
    }
    const CFogProjection project(*gRB.mFog);
    for (const SRBVector& vertex : PerVertex(gRB.mVerts))
        attenuate(*colors++, 1 - gSqrtRamp[sDensityIndex(project(vertex.v))]);
}

void sScaleRGB(SColor8& color, float scale) {
    color = {ClampToByte(color.r * scale), ClampToByte(color.g * scale), ClampToByte(color.b * scale),
             color.a};
}

void sScaleAlpha(SColor8& color, float scale) {
    color.a = ClampToByte(color.a * scale);
}

}  // namespace

float FogDensityLookup(float s, float t) {
    // Not from gSqrtRamp: the fog texture is made before the tables are.
    return std::sqrt(sDensityIndex({s, t}) / float{kSqrtRampSize - 1});
}

void EvalFogTexCoords(STexCoord* out) {
    const CFogProjection project(*gRB.mFog);
    for (const SRBVector& vertex : PerVertex(gRB.mVerts)) *out++ = project(vertex.v);
}

void EvalFogColors() {
    if (gRB.mFogNum && r_FogNoTess.mInt == 0) gEvalFuncs.fogDensity();
}

// The fog thickens in step with the depth, so the amount is the way through it times the mean depth.
void fFogDensity_C() {
    SFogVolume& fog = *gRB.mFog;
    if (fog.mFogGen.eType != EWF_None) {
        const float range = sAnimatedRange(fog);
        fog.mScale = fog.mFogAxis ? 2 / (range * range) : 1 / range;
    }
    const CFogDepth depthOf(fog);
    const float scale = fog.mScale;
    const Vec3 eye = gTransform.mEye;
    const float atEye = scale * depthOf(eye);

    float* amounts = gRB.mFogAmounts;
    for (const SRBVector& vertex : PerVertex(gRB.mVerts)) {
        const float atVertex = scale * depthOf(vertex.v);
        const Vec3 way = eye - vertex.v;
        const float length = FastSqrt(Dot(way, way));
        float amount = 0;
        if (atVertex >= 0 && atEye >= 0) {
            amount = (atVertex + atEye) * length * 0.5f;
        } else if (atVertex >= 0) {
            amount = atVertex / (atVertex - atEye) * length * atVertex * 0.5f;
        }
        *amounts++ = ClampF(amount, 0, 1);
    }
}

void fRGBFogBlend_C(SColor8* colors) {
    const SColor8 fog = gRB.mFog->mColor;
    for (const float amount : PerVertex(gRB.mFogAmounts))
        *colors++ = {fog.r, fog.g, fog.b, ClampToByte(amount * kFull)};
}

void fRGBFogAdd_C(SColor8* colors) {
    const SColorF fog = gRB.mFog->mFogColor;
    for (const float amount : PerVertex(gRB.mFogAmounts)) {
        const auto part = [=](float channel) { return ClampToByte(amount * channel * kFull); };
        *colors++ = {part(fog.r), part(fog.g), part(fog.b), kFull};
    }
}

void fRGBFogModulate_C(SColor8* colors) {
    for (const float amount : PerVertex(gRB.mFogAmounts)) {
        const uint8_t grey = ClampToByte((1 - amount) * kFull);
        *colors++ = {grey, grey, grey, kFull};
    }
}

void fFogAttenuateRGB_C(SColor8* colors) {
    sAttenuate(colors, sScaleRGB);
}

void fFogAttenuateAlpha_C(SColor8* colors) {
    sAttenuate(colors, sScaleAlpha);
}

void fFogAttenuateRGBA_C(SColor8* colors) {
    sAttenuate(colors, [](SColor8& color, float clarity) {
        sScaleRGB(color, clarity);
        sScaleAlpha(color, clarity);
    });
}

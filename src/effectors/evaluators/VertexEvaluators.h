#pragma once

// The entries of EvalFuncTable, and the view of the open batch that they share.

#include <span>

#include "effectors/Evaluators.h"
#include "effectors/FrameState.h"
#include "effectors/RenderBuffer.h"
#include "engine_link/Services.h"
#include "lumra/Effector.h"

/// A colour channel at its brightest.
inline constexpr uint8_t kFull = 255;

/// The part of one of the render buffer's per-vertex arrays that is in use.
template <class T>
std::span<T> PerVertex(T* array) {
    return {array, static_cast<size_t>(gRB.mNumVerts)};
}

/// For reports. Waves are also evaluated outside batches.
inline const char* BatchEffectorName() {
    return gRB.mEffector ? gRB.mEffector->mName : "";
}

void fTCGenEnvironment_C(STexCoord* coords);
void fTCGenSphereMap_C(STexCoord* coords);
void fTCGenSphereMapEnvironment_C(STexCoord* coords);
void fTCTurbulence_C(const SWaveForm* wave, STexCoord* coords);
void fTCRotate_C(float degreesPerSecond, STexCoord* coords);
void fTCScale_C(const float uv[2], STexCoord* coords);
void fTCScroll_C(const float uv[2], STexCoord* coords);
void fTCConstScroll_C(const float uv[2], STexCoord* coords);
void fTCStretch_C(const SWaveForm* wave, STexCoord* coords);
void fTCTransform_C(const SEfTexMod* modifier, STexCoord* coords);

void fAlphaObject_C(SColor8* colors);
void fAlphaOneMinusObject_C(SColor8* colors);
void fAlphaWave_C(const SWaveForm* wave, SColor8* colors);
void fAlphaVertDecay_C(SColor8* colors, uint8_t start, uint8_t end, uint16_t count);
void fRGBObject_C(SColor8* colors);
void fRGBOneMinusObject_C(SColor8* colors);
void fRGBWave_C(const SWaveForm* wave, SColor8* colors);

void fRGBLightingDiffuse_C(SColor8* colors);
void fAlphaLightingSpecular_C(SColor8* colors);
void fAlphaDynLightingSpecular_C(SColor8* colors);

void fWaveDeform_C(const SEfDeform* deform);
void fBulgeDeform_C(const SEfDeform* deform);
void fSqueezeDeform_C(const SEfDeform* deform);
void fFromCenterDeform_C(const SEfDeform* deform);

void fFogDensity_C();
void fRGBFogBlend_C(SColor8* colors);
void fRGBFogAdd_C(SColor8* colors);
void fRGBFogModulate_C(SColor8* colors);
void fFogAttenuateRGB_C(SColor8* colors);
void fFogAttenuateAlpha_C(SColor8* colors);
void fFogAttenuateRGBA_C(SColor8* colors);

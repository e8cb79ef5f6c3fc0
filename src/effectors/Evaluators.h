#pragma once

// The arithmetic that brings a finished batch into the shape its effector asks for. A batch end calls
// EvalDeforms, then EvalFogColors, then for each layer EvalTexCoords, EvalColors and the draw routine.
// All of it works on the global render buffer, allocates nothing, and needs BuildEvaluatorTables first.
// A type that no evaluator knows is reported through the host's error operation and skipped.

#include "lumra/MathTypes.h"

struct SEfDeform;
struct SEfLayer;
struct SEfTexMod;
struct SWaveForm;

/// The wave's value at `gAnimTime`; 1 for a wave without a valid type. Ignores the clamp flag.
float EvalWaveForm(const SWaveForm* wave);
/// The wave's value at `time`. With the clamp flag it holds its last value after one period.
float EvalWaveForm2(const SWaveForm* wave, float time);

/// Applies the deforms of the batch's effector to the batch's positions.
void EvalDeforms();
/// Generates and modifies the texture coordinates of each stage of the layer that has a texture.
void EvalTexCoords(const SEfLayer* layer);
/// Computes the colours and alphas of the layer, then takes from them what the batch's fog hides.
void EvalColors(const SEfLayer* layer);
/// Fills the fog amounts of a fogged batch, when fog is computed per vertex (`r_FogNoTess` 0).
void EvalFogColors();
/// Writes each vertex's coordinates in the fog texture. The batch must have a fog volume.
void EvalFogTexCoords(STexCoord* out);
/// The opacity, 0 to 1, of the fog texture at these coordinates.
float FogDensityLookup(float s, float t);

/// The per-vertex evaluators. Each runs over all vertices of the batch.
struct SEvalFuncs {
    using FCoords = void (*)(STexCoord* coords);
    using FCoordsByWave = void (*)(const SWaveForm* wave, STexCoord* coords);
    using FCoordsByPair = void (*)(const float uv[2], STexCoord* coords);
    using FColors = void (*)(SColor8* colors);
    using FColorsByWave = void (*)(const SWaveForm* wave, SColor8* colors);
    using FDecay = void (*)(SColor8* colors, uint8_t start, uint8_t end, uint16_t count);
    using FDeform = void (*)(const SEfDeform* deform);

    FCoords tcGenEnvironment;
    FCoords tcGenSphereMap;
    FCoords tcGenSphereMapEnvironment;
    FCoordsByWave tcTurbulence;
    void (*tcRotate)(float degreesPerSecond, STexCoord* coords);
    FCoordsByPair tcScale;
    FCoordsByPair tcScroll;
    FCoordsByPair tcConstScroll;
    FCoordsByWave tcStretch;
    void (*tcTransform)(const SEfTexMod* modifier, STexCoord* coords);

    FColors alphaLightingSpecular;
    FColors alphaDynLightingSpecular;
    FColors alphaObject;
    FColors alphaOneMinusObject;
    FColorsByWave alphaWave;
    FDecay alphaVertDecay;
    FDecay alphaTimeDecay;

    void (*fogDensity)();

    FColors rgbLightingDiffuse;
    FColors rgbDynLightingDiffuse;
    FColors rgbLightingDiffuseSpecular;
    FColors rgbFogBlend;
    FColors rgbFogAdd;
    FColors rgbFogModulate;
    FColors rgbObject;
    FColors rgbOneMinusObject;
    FColorsByWave rgbWave;

    void (*spare)();

    FDeform deformWave;
    FDeform deformBulge;
    FDeform deformSqueeze;
    FDeform deformFromCenter;

    FColors fogAttenuateRGB;
    FColors fogAttenuateAlpha;
    FColors fogAttenuateRGBA;
};
static_assert(sizeof(SEvalFuncs) == 35 * sizeof(void (*)()));

/// The portable evaluators.
extern const SEvalFuncs EvalFuncTable;
/// The copy that the dispatchers call through; a back end may replace entries with its own.
inline SEvalFuncs gEvalFuncs;

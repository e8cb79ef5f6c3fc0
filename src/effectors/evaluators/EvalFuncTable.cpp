/*
 * Binds the slots of an SEvalFuncs table to the plain C++ evaluators for texture coordinates,
 * colours, fog and deforms. EvalColors, EvalDeforms and EvalFogColors call through slots of the
 * same names in gEvalFuncs, without testing them for NULL. Slots with nothing to do therefore get
 * EmptyFunc.
 */
#include "effectors/evaluators/VertexEvaluators.h"

namespace {

/// For the generators that scripts may name, but that leave the colours as they stand.
template <class... Args>
void EmptyFunc(Args...) {}

}  // namespace

// Designated initialisers must follow the order in which SEvalFuncs declares its members.
// EmptyFunc is a template whose parameters are deduced from the slot's own type, so one definition
// fits slots with different signatures.
const SEvalFuncs EvalFuncTable = {
    .tcGenEnvironment = fTCGenEnvironment_C,
    .tcGenSphereMap = fTCGenSphereMap_C,
    .tcGenSphereMapEnvironment = fTCGenSphereMapEnvironment_C,
    .tcTurbulence = fTCTurbulence_C,
    .tcRotate = fTCRotate_C,
    .tcScale = fTCScale_C,
    .tcScroll = fTCScroll_C,
    .tcConstScroll = fTCConstScroll_C,
    .tcStretch = fTCStretch_C,
    .tcTransform = fTCTransform_C,
    .alphaLightingSpecular = fAlphaLightingSpecular_C,
    .alphaDynLightingSpecular = fAlphaDynLightingSpecular_C,
    .alphaObject = fAlphaObject_C,
    .alphaOneMinusObject = fAlphaOneMinusObject_C,
    .alphaWave = fAlphaWave_C,
    .alphaVertDecay = fAlphaVertDecay_C,
    .alphaTimeDecay = EmptyFunc,
    .fogDensity = fFogDensity_C,
    .rgbLightingDiffuse = fRGBLightingDiffuse_C,
    // The light sample holds the dynamic lights already.
    .rgbDynLightingDiffuse = fRGBLightingDiffuse_C,
    .rgbLightingDiffuseSpecular = EmptyFunc,
    .rgbFogBlend = fRGBFogBlend_C,
    .rgbFogAdd = fRGBFogAdd_C,
    .rgbFogModulate = fRGBFogModulate_C,
    .rgbObject = fRGBObject_C,
    .rgbOneMinusObject = fRGBOneMinusObject_C,
    .rgbWave = fRGBWave_C,
    .spare = EmptyFunc,
    .deformWave = fWaveDeform_C,
    .deformBulge = fBulgeDeform_C,
    .deformSqueeze = fSqueezeDeform_C,
    .deformFromCenter = fFromCenterDeform_C,
    .fogAttenuateRGB = fFogAttenuateRGB_C,
    .fogAttenuateAlpha = fFogAttenuateAlpha_C,
    .fogAttenuateRGBA = fFogAttenuateRGBA_C,
};

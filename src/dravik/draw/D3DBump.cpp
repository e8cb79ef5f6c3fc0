// Bump layers: the choice of a method, and environment-mapped bump, in which the second texture shifts the
// look-up in the third.

#include <bit>
#include <cmath>

#include "dravik/draw/D3DDot3.h"
#include "dravik/draw/D3DPasses.h"
#include "dravik/draw/D3DPrimitives.h"
#include "dravik/textures/D3DBinding.h"
#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "effectors/WaveTables.h"
#include "engine_link/Guard.h"
#include "foundation/ScalarMath.h"
#include "lumra/Effector.h"
#include "lumra/Texture.h"
#include "pipeline/BatchEnd.h"

namespace {

constexpr const char* kFailure = "CRender3DD3D::mfMTDrawMeshBump: DrawIndexedPrimitiveStrided error";

/// Takes the bump map's slopes to a shift of the environment's coordinates.
struct SBumpMatrix {
    // The defaults are the identity, which passes the slopes on unchanged. An effector with no
    // wave or no known evaluation gets this.
    float m00 = 1, m01 = 0, m10 = 0, m11 = 1;
};

}  // namespace

// The first row comes from the pitch alone and the second from the yaw alone, so this is a true
// rotation only when the two are equal. Both at 0 give the identity.
static SBumpMatrix sMatrixOfAngles(float pitchDegrees, float yawDegrees) {
    const float pitch = DegreesToRadians(pitchDegrees), yaw = DegreesToRadians(yawDegrees);
    return {std::cos(pitch), -std::sin(pitch), std::sin(yaw), std::cos(yaw)};
}

static SBumpMatrix sMatrixOfLight(const Vec3& toLight) {
    // Truncation is towards zero, so 18.4 becomes 18 and -18.4 becomes -18. Only ratios enter, so
    // the light's direction need not have unit length: (3, 0, 1) gives a pitch of -18 and a yaw of
    // 0.
    const auto wholeDegrees = [](float y, float x) { return std::trunc(RadiansToDegrees(std::atan2(y, x))); };
    // A light straight overhead gets a pitch of -90, which makes the matrix about (0, 1, 0, 1). A
    // zero vector is treated like a light straight below.
    if (toLight.x == 0 && toLight.y == 0) return sMatrixOfAngles(toLight.z > 0 ? -90 : 90, 0);
    return sMatrixOfAngles(-wholeDegrees(toLight.z, std::hypot(toLight.x, toLight.y)),
                           wholeDegrees(toLight.y, toLight.x));
}

static SBumpMatrix sMatrixOfWave(const SWaveForm& wave) {
    if (wave.eType == EWF_None) return {};
    const int index = WaveIndex(double(gAnimTime) * wave.mFreq + wave.mPhase);
    const float sine = gSinTable[index] * wave.mAmp + wave.mLevel;
    // The level shifts sine and cosine alike, while m00 stays 1. With an amplitude of 1 and a
    // level of 0, table values of sine 0 and cosine 1 give the identity.
    return {1, -sine, sine, gCosTable[index] * wave.mAmp + wave.mLevel};
}

static SBumpMatrix sBumpMatrix(const SEffector& effector) {
    switch (effector.eBumpEval) {
        case EBE_Lumra: return sMatrixOfLight(gTransform.mLightDir);
        case EBE_Eye: return sMatrixOfAngles(gFrameView.mAngles.x, gFrameView.mAngles.y);
        case EBE_Wave: return sMatrixOfWave(effector.mBumpWave);
        default: return {};
    }
}

// The second argument is the result of the stage before, so the stages form a chain and must be
// set up without gaps.
static void sSetStage(int stage, int colorOp, DWORD coordinateSet) {
    gRendererD3D->mfSetColorOp(colorOp, stage);
    gRendererD3D->mfSetStageState(stage, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    gRendererD3D->mfSetStageState(stage, D3DTSS_COLORARG2, D3DTA_CURRENT);
    gRendererD3D->mfSetStageState(stage, D3DTSS_TEXCOORDINDEX, coordinateSet);
}

static void sSetBumpFactors(const SEffector& effector) {
    const auto set = [](D3DTEXTURESTAGESTATETYPE type, float value) {
        // The device takes each float as its bit pattern in a DWORD: 1.0 goes out as 0x3F800000,
        // not as the integer 1.
        gRendererD3D->mfSetStageState(kBumpStage, type, std::bit_cast<DWORD>(value));
    };
    // A bump scale of 0 is sent as 1, while the offset is sent as it stands.
    const SBumpMatrix matrix = sBumpMatrix(effector);
    set(D3DTSS_BUMPENVMAT00, matrix.m00);
    set(D3DTSS_BUMPENVMAT01, matrix.m01);
    set(D3DTSS_BUMPENVMAT10, matrix.m10);
    set(D3DTSS_BUMPENVMAT11, matrix.m11);
    set(D3DTSS_BUMPENVLSCALE, effector.mBumpScale != 0 ? effector.mBumpScale : 1);
    set(D3DTSS_BUMPENVLOFFSET, effector.mBumpOffset);
}

// Zero `passes` undoes the set-up; any other number performs it, so 1 and 2 act alike. Returns 1
// when the stages were set, and 0 without the feature, with bump mapping switched off, or when a
// set-up lacks its layer or effector.
int CRender3DD3D::mfSetupEnvBump(int passes, SEfLayer* layer, SEffector* effector) {
    if (!(mFeatures & RFT_BUMP_ENV) || !r_UseBumpmap.mInt) return 0;

    if (passes == 0) {
        mfBindTexture(0, ETT_Bump);
        mfBindTexture(0, ETT_Env);
        // The set-up pointed this stage at coordinate set 0.
        mfSetStageState(kBumpStage, D3DTSS_TEXCOORDINDEX, 1);
        mfSetColorOp(ECO_Modulate, 0);
        mfSetColorOp(ECO_None, kBumpStage);
        mfSetColorOp(ECO_None, kEnvironmentStage);
        return 1;
    }

    if (!layer || !effector) return 0;
    // Stage 0 passes the base texture on by itself, leaving out the vertex colours.
    mfSetColorOp(ECO_SelectArg1, 0);
    // The bump map shares the base texture's coordinates, so the two line up. The environment
    // reads set 1, which sDrawEnvBump fills from gRB.mTexCoords[2].
    sSetStage(kBumpStage, ECO_BumpEnvMap, 0);
    sSetBumpFactors(*effector);
    sSetStage(kEnvironmentStage, layer->mStages[2].eColorOp, 1);
    return 1;
}

static void sDrawEnvBump(SEfLayer& layer) {
    SEfStage& environment = layer.mStages[2];
    // Without its environment the layer is not drawn at all, the base texture included.
    if (!D3D_BindLayerTexture(&environment, ETT_Env, kCurrentStage)) return;

    gRendererD3D->mfSetupEnvBump(environment.mIsLightmap ? 2 : 1, &layer, gRB.mEffector);
    D3D_DrawTriangles({.mSecondCoords = gRB.mTexCoords[2]}, BatchIndices(), kFailure);
    // Must follow the draw, or later layers would inherit the bump stages.
    gRendererD3D->mfSetupEnvBump(0, &layer, gRB.mEffector);
}

void D3D_DrawBumpLayer(SEfLayer* layer) try {
    const unsigned features = gRendererD3D->mFeatures;
    gRendererD3D->mfState(layer->mState);
    gRendererD3D->mfSetColorOp(ECO_Modulate, 0);
    // First, since it steps the procedure that the bump map may follow.
    D3D_BindLayerTexture(&layer->mStages[0], layer->mState, 0);

    // The layer may have been merged for an earlier device, and the render buffer made for one.
    const bool dot3 = (features & RFT_BUMP_DOT3) && gRB.mBumpArrays[0];
    // With neither method at hand the base texture is drawn alone, modulated by the vertex
    // colours.
    if (!dot3 && !(features & RFT_BUMP_ENV)) return D3D_DrawTriangles({}, BatchIndices(), kFailure);

    D3D_BindBumpLayer(&layer->mStages[1], &layer->mStages[0], gRB.mEffector->mFlags & EF_AUTOPROC);
    // DOT3 wins where the device offers both. The test on mBumpArrays[0] above matters to it,
    // since the point-light passes write their directions there.
    dot3 ? D3D_DrawDot3Layer(*layer) : sDrawEnvBump(*layer);
} catch (...) {
    ReportAndRethrow("CRender3DD3D::mfMTDrawMeshBump");
}

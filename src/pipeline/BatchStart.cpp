// Opening a batch: its layers, its fog, and where the elements write their coordinates.

#include <algorithm>
#include <span>

#include "effectors/RenderBuffer.h"
#include "effectors/RenderVariables.h"
#include "effectors/World.h"
#include "engine_link/Services.h"
#include "frontend/elements/AnimQuadTable.h"
#include "lumra/Render3D.h"
#include "pipeline/DrawBackEnd.h"

namespace {

struct SFogLayerKind {
    int mRGBGen;
    int mAlphaGen;
    uint32_t mState;
};

constexpr SFogLayerKind kBlendedFog[] = {{ERGB_FogBlend, EAG_FogBlend, GS_BLEND_ALPHA}};
/// For cards without alpha blending: darken, then add the fog's colour.
constexpr SFogLayerKind kTwoPartFog[] = {{ERGB_FogModulate, EAG_FogModulate, GS_BLEND_MODULATE},
                                         {ERGB_FogAdd, EAG_FogAdd, GS_BLEND_ADD}};

}  // namespace

/// A fogged batch draws copies of its effector's layers, so that fog layers can follow them.
static SEfLayer sBatchLayers[MAX_LAYERS];

static SFogVolume* sFindFog(int number) {
    if (r_NoFog.mInt || !gWorld || number <= 0 || number >= gWorld->mNumFogs) return nullptr;
    return &gWorld->mFogs[number];
}

static void sAppendFogLayers(const SEffector& effector) {
    std::span<const SFogLayerKind> kinds = kBlendedFog;
    if (r_TwoPartFog.mInt) kinds = kTwoPartFog;

    if (gRB.mNumLayers + int(kinds.size()) >= MAX_LAYERS) {
        gLog->mfMessage(LOG_WARNING, "overflowed Effector layer in Effector '%s'\n", effector.mName);
        return;
    }
    for (const SFogLayerKind& kind : kinds) {
        SEfLayer& layer = sBatchLayers[gRB.mNumLayers++];
        layer = {};
        layer.mStages[0].mTexture = gRenderer->mWhiteTexture;
        layer.mStages[0].eColorOp = ECO_Modulate;
        layer.eRGBGen = kind.mRGBGen;
        layer.eAlphaGen = kind.mAlphaGen;
        layer.mState = kind.mState;
        layer.mIsFogLayer = 1;
    }

    // A see-through surface fades its own colours; fog laid over it would hide what is behind.
    const SEfLayer& first = sBatchLayers[0];
    if (!(effector.mFlags & EF_FOGONLY) && first.mfHasBlend() && first.eFogAdjust != EFA_None)
        gRB.mNumLayers--;
}

static void sChooseLayers(SEffector& effector) {
    gRB.mLayers = effector.mLayers.begin();
    gRB.mNumLayers = std::min(effector.mLayers.Num(), MAX_LAYERS);
    if (!gRB.mFog) return;

    std::copy_n(gRB.mLayers, gRB.mNumLayers, sBatchLayers);
    gRB.mLayers = sBatchLayers;
    if (!r_FogNoTess.mInt) sAppendFogLayers(effector);
}

/// Coordinates that no evaluator would change go straight into the arrays that are drawn.
static void sChooseFillTargets(uint32_t hints) {
    gRB.mFillTexCoords = gRB.mSrcTexCoords;
    gRB.mFillLMTexCoords = gRB.mSrcLMTexCoords;
    if (hints & ERH_LIGHTMAP_BASE) {
        gRB.mFillLMTexCoords = gRB.mTexCoords[0];
        gRB.mFillTexCoords = gRB.mTexCoords[1];
    } else if (hints & ERH_BASE) {
        gRB.mFillTexCoords = gRB.mTexCoords[0];
    }
}

void CRender3D::mfRB_BeginEffector(SEffector* effector) {
    mfRB_BeginEffectorFog(effector, 0);
}

void CRender3D::mfRB_BeginEffectorFog(SEffector* effector, int fog) {
    gRB.mEffector = effector;
    gRB.mNumVerts = 0;
    gRB.mNumIndices = 0;
    gRB.mDLightMask = 0;
    gRB.mCmds = nullptr;
    gRB.mSelfDraw = nullptr;
    gAnimQuads.mfClear();

    gRB.mFog = sFindFog(fog);
    gRB.mFogNum = gRB.mFog ? fog : 0;
    sChooseLayers(*effector);

    if (gBackEnd) gBackEnd->mfSelectArrays(*effector);
    sChooseFillTargets(effector->mRenderFlags);
    gRB.mVertFormat = effector->mVertexFormat | (r_ShowNormals.mInt ? VFMT_NORMAL : 0);
}

// The routines that draw one layer of the open batch, and the points and lines of particle sprays.

#include <bit>

#include "dravik/draw/D3DPasses.h"
#include "dravik/draw/D3DPrimitives.h"
#include "dravik/textures/D3DBinding.h"
#include "effectors/FrameState.h"
#include "engine_link/Guard.h"
#include "lumra/Effector.h"
#include "lumra/RenderObject.h"
#include "lumra/Texture.h"
#include "pipeline/BatchEnd.h"
#include "pipeline/LineList.h"

/// Sends the batch's geometry, once textures and state are set.
using FSubmit = void (*)(const SBatchStreams& streams, const char* failure);

// The batch's own indices, in the form that sDrawTwoTextures takes as its `submit`;
// D3D_DrawCommands is the other choice, for batches that are kept as strips and fans.
static void sSubmitTriangles(const SBatchStreams& streams, const char* failure) {
    D3D_DrawTriangles(streams, BatchIndices(), failure);
}

// The texture comes first: when it cannot be bound, false comes back with state word and colour
// operation untouched, and the caller must not submit. Both go to stage 0.
static bool sBindStage(SEfStage& stage, uint32_t state, int colorOp = ECO_Modulate) {
    if (!D3D_BindLayerTexture(&stage, state, 0)) return false;
    gRendererD3D->mfState(state);
    gRendererD3D->mfSetColorOp(colorOp, 0);
    return true;
}

/// Always opaque: the product of the stage that was merged in and the layer's own.
static void sDrawTwoTextures(SEfLayer& layer, FSubmit submit, const char* failure) {
    SEfStage& own = layer.mStages[0];
    SEfStage& merged = layer.mStages[1];
    if (!own.mTexture) return;

    if (!(gRendererD3D->mFeatures & RFT_MULTITEXTURE)) {
        // Merged for the device before a restart: one stage has to do, in two passes.
        if (sBindStage(own, GS_DEPTH_WRITE)) submit({}, failure);
        // The second pass multiplies what the first one left on the screen. Its texture is alone
        // on stage 0, so coordinate set 1 has to go in as the first set.
        if (sBindStage(merged, GS_BLEND_MODULATE)) submit({.mCoords = gRB.mTexCoords[1]}, failure);
        return;
    }

    // The merged texture takes stage 0 and the layer's own takes stage 1, so the coordinate sets
    // cross over in the submit below: set 1 feeds stage 0 and set 0 feeds stage 1.
    sBindStage(merged, GS_DEPTH_WRITE);
    D3D_BeginSecondStage();
    D3D_BindLayerTexture(&own, GS_DEPTH_WRITE, kCurrentStage);
    submit({.mCoords = gRB.mTexCoords[1], .mSecondCoords = gRB.mTexCoords[0]}, failure);
    D3D_EndSecondStage();
}

/// Draws a layer that has more than one texture; false when it has not.
static bool sDrawMergedLayer(SEfLayer& layer) {
    // The third texture is looked at first, because a layer with three would pass the test for two
    // as well and lose its bump pass.
    if (layer.mStages[2].mTexture)
        D3D_DrawBumpLayer(&layer);
    else if (layer.mStages[1].mTexture)
        sDrawTwoTextures(layer, sSubmitTriangles,
                         "CRender3DD3D::mfMTDrawMesh: DrawIndexedPrimitiveStrided error");
    else
        return false;
    return true;
}

static bool sIsEndedEffect() {
    return gRB.mEffector->mClientEffect && gCurObject && gCurObject->mEnded == 1;
}

void CRender3DD3D::mfRenderEffector(SEfLayer* layer) {
    // sDrawMergedLayer must stay last in this chain: it is a test that draws. When it returns true
    // the layer is done, and the single-stage path below would draw it a second time.
    if (IsSpentFogLayer(*layer) || sIsEndedEffect() || sDrawMergedLayer(*layer)) return;
    if (sBindStage(layer->mStages[0], layer->mState, layer->mStages[0].eColorOp))
        sSubmitTriangles({}, "CRender3DD3D::mfRenderEffector: DrawIndexedPrimitiveStrided error");
}

// Uses mStateNoPortal in place of mState, modulates whatever the stage's own colour operation is,
// and leaves lightmap stages out. Second and third textures are not looked at.
void CRender3DD3D::mfRenderPortalEffector(SEfLayer* layer) {
    if (IsSpentFogLayer(*layer) || layer->mStages[0].mIsLightmap) return;
    if (sBindStage(layer->mStages[0], layer->mStateNoPortal))
        sSubmitTriangles({}, "CRender3DD3D::mfRenderPortalEffector: DrawIndexedPrimitiveStrided error");
}

void CRender3DD3D::mfRenderCmdsEffector(SEfLayer* layer) {
    if (IsSpentFogLayer(*layer)) return;
    if (layer->mStages[1].mTexture)
        sDrawTwoTextures(*layer, D3D_DrawCommands,
                         "CRender3DD3D::mfMTCmdsDrawMesh: DrawIndexedPrimitiveStrided error");
    else if (sBindStage(layer->mStages[0], layer->mState))
        D3D_DrawCommands({}, "CRender3DD3D::mfRenderCmdsEffector error");
}

/// Positions are pixels already, so the vertices skip the device's transform and clipping.
void CRender3DD3D::mfRenderScreenEffector(SEfLayer* layer) {
    // A merged layer goes out through the strided path, where the loaded transforms still apply;
    // only a layer with a single texture reaches the pixel vertices below.
    if (sDrawMergedLayer(*layer) || !sBindStage(layer->mStages[0], layer->mState)) return;
    CRender3DD3D& renderer = *gRendererD3D;
    if (!renderer.mDirect3DDevice7) return;

    for (int i = 0; i < gRB.mNumVerts; i++) {
        D3DTLVERTEX& vertex = renderer.mScreenVerts[i];
        vertex.sx = gRB.mVerts[i].v.x;
        vertex.sy = gRB.mVerts[i].v.y;
        // With the same rhw at each vertex, textures are interpolated without perspective. Neither
        // sz nor specular is written in this loop, so they keep what mScreenVerts already holds.
        vertex.rhw = 1;
        vertex.color = std::bit_cast<D3DCOLOR>(gRB.mColors[i]);
        vertex.tu = gRB.mTexCoords[0][i].s;
        vertex.tv = gRB.mTexCoords[0][i].t;
    }
    constexpr DWORD kFlags = D3DDP_DONOTCLIP | D3DDP_DONOTUPDATEEXTENTS | D3DDP_DONOTLIGHT;
    renderer.mfCheck(renderer.mDirect3DDevice7->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, D3DFVF_TLVERTEX,
                                                                     renderer.mScreenVerts, gRB.mNumVerts,
                                                                     gRB.mIndices, gRB.mNumIndices, kFlags),
                     "CRender3DD3D::mfRenderScreenEffector: DrawIndexedPrimitive error");
}

void CRender3DD3D::mfRenderAnimEffector(SEfLayer* layer) {
    if (IsSpentFogLayer(*layer)) return;
    // Handed over as a callable, so that ForEachAnimRun can bind for its runs. The runs are drawn
    // with a null failure text, which makes D3D_DrawTriangles ignore a failed call, while the
    // plain path reports one.
    const auto bind = [layer] { return sBindStage(layer->mStages[0], layer->mState); };
    if (layer->mState & GS_ANIM_TEXTURES)
        ForEachAnimRun(*layer, bind,
                       [](std::span<const RBIndex> run) { D3D_DrawTriangles({}, run, nullptr); });
    else if (bind())
        sSubmitTriangles({}, "CRender3DD3D::mfRenderAnimEffector: DrawIndexedPrimitiveStrided error");
}

// An index that is not listed gives a null pointer, which must not be called. EDF_Sky gives a real
// function, so its caller needs no special case.
FDrawLayer CRender3DD3D::mfGetDrawFunc(int drawIndex) {
    switch (drawIndex) {
        case EDF_Default: return mfRenderEffector;
        case EDF_Portal: return mfRenderPortalEffector;
        case EDF_Commands: return mfRenderCmdsEffector;
        case EDF_Sky: return EmptyFunc;
        case EDF_Screen: return mfRenderScreenEffector;
        case EDF_AnimBlend: return mfRenderAnimEffector;
        default: return nullptr;
    }
}

int CRender3DD3D::mfDrawLineList(SParticleSprayInfo* spray, int) try {
    if (!spray) return 0;
    if (const SEfLayer* layer = FirstBatchLayer()) mfState(layer->mState);
    if (mWhiteTexture) mfBindTexture(mWhiteTexture->mBind, ETT_Base);

    // State and texture must be set before this, since the sink draws when it is full and when it
    // goes out of scope. With 600 vertices, the 513th sends the first 512 and the destructor sends
    // the other 88.
    CPlainVertexSink sink(IsDrawnAsLines(*spray) ? D3DPT_LINELIST : D3DPT_POINTLIST);
    ForEachLineListVertex(*spray,
                          [&](const Vec3& position, const SColorF& color) { sink.mfAdd(position, color); });
    return 1;
} catch (...) {
    ReportAndRethrow("CRender3DD3D::mfDrawLineList");
}

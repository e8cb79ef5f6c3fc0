// The routines that draw one layer of the open batch, and the points and lines of particle sprays.

#include "engine_link/Guard.h"
#include "ossel/Render3DOpenGL.h"
#include "ossel/draw/GLPasses.h"
#include "ossel/draw/GLPrimitives.h"
#include "ossel/textures/GLBinding.h"
#include "pipeline/BatchEnd.h"
#include "pipeline/DrawBackEnd.h"
#include "pipeline/LineList.h"

/// Sends the batch's geometry, once textures and state are set.
using FSubmit = void (*)();

static void sSubmitTriangles() {
    GL_DrawTriangles(BatchIndices());
}

/// A batch of one layer has had its arrays set once and for all.
static void sPointLayerColors() {
    if (!gRB.mSingleLayer) GL_PointColors(gRB.mColors);
}

// CDrawBackEndGL::mfBeginLayers points a single-layer batch at set 0 before it locks the arrays.
// With several layers, sDrawTwoTextures may have moved the pointer to set 1, and it has to come
// back.
static void sPointLayerCoords() {
    if (!gRB.mSingleLayer) GL_PointCoords(gRB.mTexCoords[0]);
}

// False means that no texture was bound and the state was not set, so a caller that submitted
// anyway would draw with the previous layer's look.
static bool sBindStage(SEfStage& stage, uint32_t state, int colorOp) {
    if (!GL_BindLayerTexture(&stage, state, kCurrentUnit)) return false;
    gRendererGL->mfState(state);
    GL_SetTexEnv(colorOp, 0);
    return true;
}

static void sDrawOneTexture(SEfStage& stage, uint32_t state, int colorOp, FSubmit submit) {
    sPointLayerCoords();
    if (!sBindStage(stage, state, colorOp)) return;
    submit();
    GL_EndLayerTexture(&stage, kCurrentUnit);
}

/// The stage that was merged in goes on unit 0, so that the layer's own colour operation joins the two.
static void sDrawTwoTextures(SEfLayer& layer, uint32_t state, FSubmit submit) {
    SEfStage& own = layer.mStages[0];
    SEfStage& merged = layer.mStages[1];
    if (!own.mTexture) return;

    if (!(gRendererGL->mFeatures & RFT_MULTITEXTURE)) {
        // Merged for the device before a restart: one unit has to do, in two passes.
        sDrawOneTexture(own, state, TEXENV_MODULATE, submit);
        GL_PointCoords(gRB.mTexCoords[1]);
        if (sBindStage(merged, SecondPassState(layer), TEXENV_MODULATE)) submit();
        return;
    }

    // The sets are crossed: set 1 feeds the merged stage on unit 0, and set 0 feeds the layer's
    // own stage on unit 1. Unit 0 multiplies the merged texture by the vertex colour, then unit 1
    // joins that result to its own texture by eColorOp.
    GL_PointCoords(gRB.mTexCoords[1]);
    sBindStage(merged, state, TEXENV_MODULATE);
    GL_EnableSecondUnit(gRB.mTexCoords[0]);
    GL_SetTexEnv(own.eColorOp, 1);
    GL_BindLayerTexture(&own, state, kCurrentUnit);

    submit();

    // kCurrentUnit depends on the unit selected at the call, so the layer's own stage ends while
    // unit 1 is current, and the merged one after the return to unit 0.
    GL_EndLayerTexture(&own, kCurrentUnit);
    GL_EnableTMU(false);
    GL_EndLayerTexture(&merged, kCurrentUnit);
}

void CRender3DOpenGL::mfRenderEffector(SEfLayer* layer) {
    if (IsSpentFogLayer(*layer)) return;
    sPointLayerColors();
    // Stage 2 is tested first because a bump layer also has its normal map in stage 1 and would
    // otherwise be drawn as two merged textures.
    if (layer->mStages[2].mTexture)
        GL_DrawBumpLayer(layer);
    else if (layer->mStages[1].mTexture)
        sDrawTwoTextures(*layer, layer->mState, sSubmitTriangles);
    else
        sDrawOneTexture(layer->mStages[0], layer->mState, layer->mStages[0].eColorOp, sSubmitTriangles);
}

void CRender3DOpenGL::mfRenderCmdsEffector(SEfLayer* layer) {
    if (IsSpentFogLayer(*layer)) return;
    sPointLayerColors();
    // A merged pair gets depth writing as its whole state, in place of the mState that a single
    // texture keeps.
    if (layer->mStages[1].mTexture)
        sDrawTwoTextures(*layer, GS_DEPTH_WRITE, GL_DrawCommands);
    else
        sDrawOneTexture(layer->mStages[0], layer->mState, TEXENV_MODULATE, GL_DrawCommands);
}

void CRender3DOpenGL::mfRenderPortalEffector(SEfLayer* layer) {
    // Lightmap layers drop out of this pass; the others draw with mStateNoPortal instead of
    // mState.
    if (IsSpentFogLayer(*layer) || layer->mStages[0].mIsLightmap) return;
    sPointLayerColors();
    sDrawOneTexture(layer->mStages[0], layer->mStateNoPortal, TEXENV_MODULATE, sSubmitTriangles);
}

void CRender3DOpenGL::mfRenderAnimEffector(SEfLayer* layer) {
    if (IsSpentFogLayer(*layer)) return;
    sPointLayerColors();
    SEfStage& stage = layer->mStages[0];
    if (!(layer->mState & GS_ANIM_TEXTURES))
        return sDrawOneTexture(stage, layer->mState, TEXENV_MODULATE, sSubmitTriangles);

    sPointLayerCoords();
    // The bind is handed over as a callback, so that it can be repeated within the batch, and its
    // result tells whether there is a texture to draw with. GL_EndLayerTexture follows once, after
    // the runs.
    ForEachAnimRun(
        *layer, [&] { return sBindStage(stage, layer->mState, TEXENV_MODULATE); }, GL_DrawTriangles);
    GL_EndLayerTexture(&stage, kCurrentUnit);
}

FDrawLayer CRender3DOpenGL::mfGetDrawFunc(int drawIndex) {
    switch (drawIndex) {
        case EDF_Default:
        case EDF_Screen: return mfRenderEffector;
        case EDF_Portal: return mfRenderPortalEffector;
        case EDF_Commands: return mfRenderCmdsEffector;
        // Draws nothing but is still a function to call, unlike the null for an unknown index.
        case EDF_Sky: return EmptyFunc;
        case EDF_AnimBlend: return mfRenderAnimEffector;
        default: return nullptr;
    }
}

static void sSetLineListLook(bool lines, float size, bool smooth) {
    (lines ? gGL.glLineWidth : gGL.glPointSize)(size);
    (smooth ? gGL.glEnable : gGL.glDisable)(lines ? GL_LINE_SMOOTH : GL_POINT_SMOOTH);
    if (smooth) gGL.glHint(lines ? GL_LINE_SMOOTH_HINT : GL_POINT_SMOOTH_HINT, GL_DONT_CARE);
}

int CRender3DOpenGL::mfDrawLineList(SParticleSprayInfo* spray, int) try {
    if (!gBackEnd || !spray || !spray->mLive) return 1;
    // Texture and state must be set before glBegin. Without a layer, the spray draws with what is
    // current.
    if (SEfLayer* layer = FirstBatchLayer()) {
        GL_BindLayerTexture(&layer->mStages[0], layer->mState, kCurrentUnit);
        mfState(layer->mState);
    }

    const bool lines = IsDrawnAsLines(*spray);
    const SParticleInfo& look = spray->mParticle;
    // GL rejects a width or point size of zero or less, so 0 becomes 1 while 3 stays 3.
    sSetLineListLook(lines, look.mStartSize > 0 ? look.mStartSize : 1, look.mFlags & PARTF_SMOOTH);

    gGL.glBegin(lines ? GL_LINES : GL_POINTS);
    ForEachLineListVertex(*spray, [](const Vec3& position, const SColorF& color) {
        gGL.glColor4fv(&color.r);
        gGL.glVertex3fv(&position.x);
    });
    gGL.glEnd();

    // Later batches count on white. Passing the same `lines` below resets the size and smoothing
    // that were changed above.
    gGL.glColor4f(1, 1, 1, 1);
    sSetLineListLook(lines, 1, false);
    return 1;
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfDrawLineList");
}

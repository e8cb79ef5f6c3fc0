/*
 * Closes the batch collected in gRB and sends it to the back end. EndBatch first turns away
 * batches that are empty, draw themselves or are shadow volumes; the others are counted, deformed
 * and given fog colours, and then drawn layer by layer. The evaluators write into gRB's shared
 * arrays just before each draw, so the order of the passes matters.
 */
#include "pipeline/BatchEnd.h"

#include <algorithm>

#include "effectors/EffectorStore.h"
#include "effectors/Evaluators.h"
#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "engine_link/Services.h"
#include "lumra/Level.h"
#include "lumra/LightMaterial.h"
#include "lumra/RendElement.h"
#include "lumra/Render3D.h"
#include "pipeline/DrawBackEnd.h"
#include "pipeline/LightPasses.h"

constexpr uint32_t kDebugLineState = GS_WIREFRAME | GS_NO_DEPTH_TEST;

static std::span<SEfLayer> sBatchLayers() {
    return {gRB.mLayers, size_t(gRB.mNumLayers)};
}

static void sLetElementDraw(SEffector& effector) {
    SLightMaterial* material = r_HWLights.mInt ? effector.mLightMaterial : nullptr;
    if (material) material->mfSetCurrent();
    gBackEnd->mfSetCull(effector.eCull);
    for (SEfLayer& layer : sBatchLayers()) gRB.mSelfDraw->mfDraw(&effector, &layer);
    if (material) SLightMaterial::mfClearCurrent();
    // Cleared so that closing the same batch twice does not draw the element again.
    gRB.mSelfDraw = nullptr;
}

/// The last index and the last vertex stay zero unless an element has skipped the overflow check.
static void sCheckSentinels() {
    const SDrawTraits& traits = gBackEnd->mTraits;
    if (gRB.mIndices[gRB.mfMaxIndices() - 1] != 0) gLog->mfError("%s", traits.mIndexOverrunError);
    if (gRB.mVerts[gRB.mMaxVerts - 1].v.x != 0) gLog->mfError("%s", traits.mVertexOverrunError);
}

static void sCountBatch() {
    gRenderer->mNumRendEffectors++;
    gRenderer->mNumRendVerts += gRB.mNumVerts;
    gRenderer->mNumRendPassIndices += gRB.mNumIndices;
    // Indices count once per layer here: 300 indices in 2 layers add 600, but only 300 to
    // mNumRendPassIndices.
    gRenderer->mNumRendIndices += gRB.mNumIndices * gRB.mNumLayers;
}

static void sLogBatch(const SEffector& effector) {
    if (!gRenderer->mRenderLog) return;
    gRenderer->mfLog(gBackEnd->mTraits.mBatchLogLine, effector.mName, effector.mId, effector.mLightmapIndex,
                     unsigned(reinterpret_cast<uintptr_t>(gCurObject)), gRB.mFogNum, gRB.mNumVerts,
                     gRB.mNumIndices);
}

static void sDrawLayers(const SEffector& effector) {
    gRB.mFogApplied = 0;
    for (SEfLayer& layer : sBatchLayers()) {
        EvalTexCoords(&layer);
        // The evaluator answers for its own layer; the fog layers at the end need to know of any.
        const int fogApplied = gRB.mFogApplied;
        // EvalColors may overwrite mFogApplied, which is why its earlier value is saved and merged
        // back.
        EvalColors(&layer);
        gRB.mFogApplied |= fogApplied;
        effector.mfRenderFunc(&layer);
    }
}

/// Fog by texture: it varies per pixel, so the surfaces need no fine tessellation.
static void sDrawFogOverlay(uint32_t hints) {
    if (!gRB.mFog || !r_FogNoTess.mInt || !(hints & (ERH_FOG_OPAQUE | ERH_FOG_SURFACE))) return;
    // This overwrites the colours and the first set of texture coordinates, so it must follow the
    // layers and light passes that use them.
    std::fill_n(gRB.mColors, gRB.mNumVerts, gRB.mFog->mColor);
    EvalFogTexCoords(gRB.mTexCoords[0]);
    // The surface of a fog volume has written no depth to be equal to.
    gBackEnd->mfDrawFogOverlay(hints & ERH_FOG_SURFACE ? GS_BLEND_ALPHA : GS_BLEND_ALPHA | GS_DEPTH_EQUAL);
}

static void sShowNormals() {
    constexpr int kLinesPerDraw = 64;
    constexpr SColorF kWhite = {1, 1, 1, 1};

    // Draws in groups to keep the vertex array on the stack small: 100 vertices make one draw of
    // 64 lines and one of 36.
    for (int first = 0; first < gRB.mNumVerts; first += kLinesPerDraw) {
        SPlainVertex ends[2 * kLinesPerDraw];
        size_t count = 0;
        for (int i = first; i < std::min(first + kLinesPerDraw, gRB.mNumVerts); i++) {
            ends[count++] = {gRB.mVerts[i].v, kWhite};
            ends[count++] = {gRB.mVerts[i].v + gRB.mNormals[i].v * r_NormalsLength.mFloat, kWhite};
        }
        gBackEnd->mfDrawPlain(EPlainShape::Lines, {ends, count}, kDebugLineState);
    }
}

static void sDrawPasses(const SEffector& effector) {
    const bool decal = effector.mFlags & EF_POLYGONOFFSET;
    // The offset also covers light passes, fog and debug lines, and has to be taken off at the end
    // or later batches would inherit it.
    if (decal) gBackEnd->mfSetDecalOffset(true);
    gBackEnd->mfSetCull(effector.eCull);

    // Set before mfBeginLayers, so that the back end can already rely on it there.
    gRB.mSingleLayer = gRB.mNumLayers <= 1 && !(effector.mFlags & EF_MERGED);
    gBackEnd->mfBeginLayers();
    sDrawLayers(effector);
    if (gRB.mDLightMask) DrawLightPasses();
    sDrawFogOverlay(effector.mRenderFlags);
    gBackEnd->mfEndLayers();

    if (r_ShowLines.mInt) gBackEnd->mfDrawOutlines(kDebugLineState);
    if (r_ShowNormals.mInt) sShowNormals();
    if (decal) gBackEnd->mfSetDecalOffset(false);
}

bool EndBatch() {
    if (!gBackEnd || !gRB.mEffector) return false;
    SEffector& effector = *gRB.mEffector;

    if (gRB.mSelfDraw) {
        sLetElementDraw(effector);
        return false;
    }
    // A fog-only effector has nothing to show when the batch lies in no fog volume.
    if (gRB.mNumIndices == 0 || ((effector.mFlags & EF_FOGONLY) && !gRB.mFog)) return false;
    sCheckSentinels();
    // Shadow volumes leave before the counting and the evaluators, so they do not appear in the
    // statistics.
    if (&effector == gStencilShadowEffector) {
        gBackEnd->mfDrawShadowVolume();
        return false;
    }

    sCountBatch();
    EvalDeforms();
    EvalFogColors();
    // With r_NoDraw the batch has still been counted and evaluated; only the drawing is left out.
    if (r_NoDraw.mInt) return false;

    sLogBatch(effector);
    sDrawPasses(effector);
    return true;
}

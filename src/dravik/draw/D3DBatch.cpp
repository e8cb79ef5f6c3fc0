// The render buffer's life, and the Direct3D side of a batch: all but the layers themselves.

#include "dravik/D3DVariables.h"
#include "dravik/draw/D3DBackEnd.h"
#include "dravik/draw/D3DPrimitives.h"
#include "dravik/textures/D3DBinding.h"
#include "effectors/FrameState.h"
#include "engine_link/Guard.h"
#include "engine_link/Memory.h"
#include "engine_link/Services.h"
#include "foundation/Platform.h"
#include "lumra/Effector.h"
#include "lumra/Texture.h"
#include "pipeline/BatchEnd.h"
#include "pipeline/RenderBufferMemory.h"

constexpr const char* kLightPassFailure = "CRender3DD3D::mfRB_DynLM: DrawIndexedPrimitiveStrided error";

double MillisecondsSince(uint64_t ticks) {
    constexpr double kTicksPerReading = 34;
    // The subtraction is done on whole ticks before the change to double, so large counter values
    // lose no precision. With a gSecondsPerTick of 0.000001, 1034 ticks come out as (1034 - 34) *
    // 0.000001 * 1000 = 1 ms; a span under 34 ticks comes out negative.
    return (double(ReadTicks() - ticks) - kTicksPerReading) * gSecondsPerTick * 1000;
}

void CRender3DD3D::mfRB_Alloc() try {
    // The window is there from the start of an open to the close.
    if (!mhWnd) return;
    // Freeing first lets this be called again with new sizes without leaking the old arrays.
    mfRB_Free();
    const SBufferCapacity capacity = SaneCapacity(d3d_RB_Verts.mInt, d3d_RB_Tris.mInt);
    gLog->mfMessage(LOG_INFO, "\nAllocate render buffer (%d verts, %d tris)...\n", capacity.mVerts,
                    capacity.mTris);

    mScreenVerts = MemAllocArray<D3DTLVERTEX>(capacity.mVerts);
    if (!mScreenVerts) return ReportNoRenderBuffer();
    // A failure here gives back mScreenVerts too, so the two allocations stand or fall together.
    if (!AllocRenderBuffer(gBackEndD3D, capacity)) mfRB_Free();
} catch (...) {
    ReportAndRethrow("CRender3DD3D::mfRB_Alloc");
}

void CRender3DD3D::mfRB_Free() {
    FreeRenderBuffer();
    MemFree(mScreenVerts);
    // Cleared because mfRB_Alloc frees before it allocates, and would otherwise hand the same
    // pointer to MemFree twice.
    mScreenVerts = nullptr;
}

void CRender3DD3D::mfRB_End() try {
    if (!mDirect3DDevice7) return;
    const uint64_t start = mRenderLog ? ReadTicks() : 0;
    // EndBatch has to stay on the left of the test: it does the drawing, and must run whether or
    // not the log is open. The second time counts from the reading that mfBeginLayers took during
    // this call.
    if (EndBatch() && mRenderLog)
        mfLog("  **Time 'RB_End' (Complex: %f msec, RenderBuf: %f msec)\n", MillisecondsSince(start),
              MillisecondsSince(gBackEndD3D.mLayersStartTicks));
} catch (...) {
    ReportAndRethrow("CRender3DD3D::mfRB_End");
}

void CRender3DD3D::mfSetCullFace(int cullType) {
    // Faces are clockwise from the side that ECULL_Front keeps.
    D3DCULL mode = D3DCULL_NONE;
    // A mirrored view reverses the winding on screen, so the comparison flips the mode. ECULL_Back
    // gives true != false, hence CW, in a plain view, and true != true, hence CCW, in a mirrored
    // one; ECULL_Front gives the opposite of each.
    if (cullType != ECULL_None)
        mode = (cullType == ECULL_Back) != bool(gCamera.mMirrored) ? D3DCULL_CW : D3DCULL_CCW;
    // Only changes reach the device. Setting D3DRENDERSTATE_CULLMODE by another way would leave
    // mCullMode stale, and a needed change could be skipped here.
    if (mode == mCullMode) return;
    mCullMode = mode;
    mfSetRenderState(D3DRENDERSTATE_CULLMODE, mode);
}

static D3DTEXTUREOP sTextureOp(int colorOp) {
    switch (colorOp) {
        case ECO_None: return D3DTOP_DISABLE;
        case ECO_Modulate2X: return D3DTOP_MODULATE2X;
        case ECO_Modulate4X: return D3DTOP_MODULATE4X;
        case ECO_BlendDiffuseAlpha: return D3DTOP_BLENDDIFFUSEALPHA;
        case ECO_Add: return D3DTOP_ADD;
        case ECO_BumpEnvMap: return D3DTOP_BUMPENVMAP;
        case ECO_SelectArg1: return D3DTOP_SELECTARG1;
        // ECO_Modulate lands here, and so does any value without a case of its own.
        default: return D3DTOP_MODULATE;
    }
}

void CRender3DD3D::mfSetColorOp(int colorOp, int stage) {
    // mColorOp remembers the last operation per stage, so `stage` must be a valid index into it.
    // Without a device the record is left alone too, so it never claims a setting that was not
    // sent.
    if (!mDirect3DDevice7 || mColorOp[stage] == colorOp) return;
    mColorOp[stage] = colorOp;
    mDirect3DDevice7->SetTextureStageState(stage, D3DTSS_COLOROP, sTextureOp(colorOp));
}

void CDrawBackEndD3D::mfSetCull(int cull) {
    gRendererD3D->mfSetCullFace(cull);
}

void CDrawBackEndD3D::mfSetDecalOffset(bool on) {
    gRendererD3D->mfSetRenderState(D3DRENDERSTATE_ZBIAS, on ? d3d_DecalOffset.mInt : 0);
}

void CDrawBackEndD3D::mfBeginLayers() {
    // mfRB_End reads this after the batch has been drawn, to time the layers apart from the whole.
    if (gRenderer->mRenderLog) mLayersStartTicks = ReadTicks();
}

void CDrawBackEndD3D::mfEndLayers() {
    // A layer may leave another operation on stage 0, and the code between batches counts on
    // modulation.
    gRendererD3D->mfSetColorOp(ECO_Modulate, 0);
}

static void sBind(const STexPic* texture, int type = ETT_Base) {
    gRendererD3D->mfBindTexture(texture ? texture->mBind : 0, type);
}

/// Sets up stage 0 and the state for a pass that modulates one texture with the vertex colours.
static void sBeginPass(const STexPic* texture, uint32_t state, int bindType = ETT_Base) {
    sBind(texture, bindType);
    gRendererD3D->mfSetColorOp(ECO_Modulate, 0);
    gRendererD3D->mfState(state);
}

void CDrawBackEndD3D::mfDrawSpotPass(const SLightPass& pass) {
    // Clamping keeps spot coordinates outside 0 to 1 from repeating the flare across the surface.
    sBeginPass(gRenderer->mFlareTexture, kSpotPassState | GS_CLAMP);
    D3D_DrawTriangles({pass.mColors, pass.mSpotCoords}, pass.mIndices, kLightPassFailure);
}

void CDrawBackEndD3D::mfDrawDetailPass(const SLightPass& pass) {
    // The pass multiplies two textures at once, so a device without multitexture goes without it.
    if (!(gRenderer->mFeatures & RFT_MULTITEXTURE)) return;
    sBeginPass(gRB.mEffector->mDetail, kDetailPassState);
    // The detail texture is bound before this call and the flare after it. In the other order both
    // would go to the same stage and the later would replace the earlier.
    D3D_BeginSecondStage();
    sBind(gRenderer->mFlareTexture);
    D3D_DrawTriangles({pass.mColors, pass.mDetailCoords, pass.mSpotCoords}, pass.mIndices, kLightPassFailure);
    D3D_EndSecondStage();
}

void CDrawBackEndD3D::mfDrawFogOverlay(uint32_t state) {
    // The fog coordinate grows with distance, past the end of the ramp.
    sBeginPass(gRenderer->mFogTexture, state | GS_CLAMP, ETT_Fog);
    D3D_DrawTriangles({}, BatchIndices(), "CRender3DD3D::mfRB_FogOverlay: DrawIndexedPrimitiveStrided error");
}

void CDrawBackEndD3D::mfDrawOutlines(uint32_t state) {
    constexpr const char* kFailure = "CRender3DD3D::mfShowLines: DrawIndexedPrimitiveStrided error";
    sBeginPass(gRenderer->mWhiteTexture, state);
    // A batch with a command list is drawn from that list, and one without from its indices.
    if (gRB.mCmds)
        D3D_DrawCommands({}, kFailure);
    else
        D3D_DrawTriangles({}, BatchIndices(), kFailure);
}

void CDrawBackEndD3D::mfDrawPlain(EPlainShape shape, std::span<const SPlainVertex> vertices, uint32_t state) {
    // The state word serves as the bind type as well.
    sBeginPass(gRenderer->mWhiteTexture, state, int(state));
    // Any shape but Fan becomes a line list, which takes vertices in pairs: 4 vertices make 2
    // separate lines, where a fan makes 2 joined triangles of them.
    CPlainVertexSink sink(shape == EPlainShape::Fan ? D3DPT_TRIANGLEFAN : D3DPT_LINELIST);
    for (const SPlainVertex& vertex : vertices) sink.mfAdd(vertex.mPos, vertex.mColor);
}

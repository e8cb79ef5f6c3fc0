// The render buffer's life, and the OpenGL side of a batch: all but the layers themselves.

#include "effectors/FrameState.h"
#include "engine_link/Guard.h"
#include "engine_link/Services.h"
#include "lumra/Effector.h"
#include "ossel/GLVariables.h"
#include "ossel/Render3DOpenGL.h"
#include "ossel/draw/FenceRing.h"
#include "ossel/draw/GLBackEnd.h"
#include "ossel/draw/GLPasses.h"
#include "ossel/draw/GLPrimitives.h"
#include "ossel/textures/GLBinding.h"
#include "pipeline/BatchEnd.h"

void CRender3DOpenGL::mfRB_Alloc() try {
    if (!mhGLRC) return;
    gFenceRing.mfFree();

    const SBufferCapacity capacity = SaneCapacity(gl_RB_Verts.mInt, gl_RB_Tris.mInt);
    if (gFenceRingSize == 0 || !gFenceRing.mfAllocate(capacity))
        gLog->mfMessage(LOG_INFO, "\nAllocate render buffer in system memory (%d verts, %d tris)...\n",
                        capacity.mVerts, capacity.mTris);
    if (!AllocRenderBuffer(gBackEndGL, capacity)) return mfRB_FreeAGP();

    gRB.mFenceRingSize = gFenceRingSize;
    gGL.glEnableClientState(GL_VERTEX_ARRAY);
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfRB_Alloc");
}

void CRender3DOpenGL::mfRB_FreeAGP() {
    gFenceRing.mfFree();
    gFenceRingSize = 0;
    FreeRenderBuffer();
}

void CRender3DOpenGL::mfRB_End() try {
    if (!mIsOpen) return;
    if (gRB.mSelfDraw) gFenceRing.mfSuspend();
    if (EndBatch()) gFenceRing.mfSetFence();
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfRB_End");
}

void CRender3DOpenGL::mfSetCullFace(int cullType) {
    // The cache holds the face, not the type, since a mirror changes what the type means.
    GLenum face = GL_NONE;
    if (cullType != ECULL_None)
        face = (cullType == ECULL_Back) != bool(gCamera.mMirrored) ? GL_BACK : GL_FRONT;
    if (face == mCulledFace) return;

    if (face == GL_NONE) {
        gGL.glDisable(GL_CULL_FACE);
    } else {
        if (mCulledFace == GL_NONE) gGL.glEnable(GL_CULL_FACE);
        gGL.glCullFace(face);
    }
    mCulledFace = face;
}

void CDrawBackEndGL::mfSetCull(int cull) {
    gRendererGL->mfSetCullFace(cull);
}

void CDrawBackEndGL::mfSetDecalOffset(bool on) {
    if (!on) return gGL.glDisable(GL_POLYGON_OFFSET_FILL);
    gGL.glEnable(GL_POLYGON_OFFSET_FILL);
    gGL.glPolygonOffset(gl_OffsetFactor.mFloat, gl_OffsetUnits.mFloat);
}

void CDrawBackEndGL::mfSelectArrays(const SEffector& effector) {
    // Fast memory is slow to read back, so it is only for batches that no evaluator goes over again.
    if (effector.mRenderFlags & ERH_SIMPLE)
        gFenceRing.mfUseNextSet();
    else
        gFenceRing.mfUseSystemArrays();
}

void CDrawBackEndGL::mfDrawShadowVolume() {
    GL_RenderStencilShadows();
}

static void sEnableLayerArrays() {
    gGL.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    gGL.glEnableClientState(GL_COLOR_ARRAY);
}

void CDrawBackEndGL::mfBeginLayers() {
    // The lock covers the arrays that are enabled, so those that change between layers come after it.
    if (gRB.mSingleLayer) {
        sEnableLayerArrays();
        GL_PointColors(gRB.mColors);
        GL_PointCoords(gRB.mTexCoords[0]);
        GL_LockPositions();
    } else {
        GL_LockPositions();
        sEnableLayerArrays();
    }
}

static void sResetColor() {
    gGL.glColor4f(1, 1, 1, 1);
}

void CDrawBackEndGL::mfEndLayers() {
    GL_UnlockPositions();
    gGL.glDisableClientState(GL_COLOR_ARRAY);
    gGL.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    GL_SetTexEnv(TEXENV_MODULATE, 0);
    sResetColor();  // drawing with a colour array leaves it undefined
}

/// Sets up unit 0 and the state for a pass that modulates one texture with the vertex colours.
static void sBeginPass(STexPic* texture, const SColor8* colors, const STexCoord* coords, uint32_t state) {
    GL_PointColors(colors);
    GL_PointCoords(coords);
    if (texture) GL_BindTexture(*texture, state);
    GL_SetTexEnv(TEXENV_MODULATE, 0);
    gRendererGL->mfState(state);
}

void CDrawBackEndGL::mfDrawSpotPass(const SLightPass& pass) {
    gFenceRing.mfSuspend();
    sBeginPass(gRenderer->mFlareTexture, pass.mColors, pass.mSpotCoords, kSpotPassState);
    GL_DrawTriangles(pass.mIndices);
}

void CDrawBackEndGL::mfDrawDetailPass(const SLightPass& pass) {
    // Without the combiner, the spot could not fade the detail to grey and would blacken the surface.
    if (!(gRenderer->mFeatures & RFT_DETAIL)) return;
    gFenceRing.mfSuspend();
    sBeginPass(gRB.mEffector->mDetail, pass.mColors, pass.mDetailCoords, kDetailPassState);

    GL_EnableSecondUnit(pass.mSpotCoords);
    if (gRenderer->mFlareTexture) GL_BindTexture(*gRenderer->mFlareTexture, kDetailPassState);
    GL_SetTexEnv(TEXENV_BLEND_BY_UNIT1, 1);
    GL_DrawTriangles(pass.mIndices);
    GL_SetTexEnv(TEXENV_MODULATE, 1);
    GL_EnableTMU(false);
}

void CDrawBackEndGL::mfDrawFogOverlay(uint32_t state) {
    sBeginPass(gRenderer->mFogTexture, gRB.mColors, gRB.mTexCoords[0], state);
    GL_DrawTriangles(BatchIndices());
}

void CDrawBackEndGL::mfDrawOutlines(uint32_t state) {
    sBeginPass(gRenderer->mWhiteTexture, nullptr, nullptr, state);
    GL_LockPositions();
    if (gRB.mCmds)
        GL_DrawCommands();
    else
        GL_DrawTriangles(BatchIndices());
    GL_UnlockPositions();
}

void CDrawBackEndGL::mfDrawPlain(EPlainShape shape, std::span<const SPlainVertex> vertices, uint32_t state) {
    gRendererGL->mfState(state);
    gGL.glDisable(GL_TEXTURE_2D);
    gGL.glBegin(shape == EPlainShape::Fan ? GL_TRIANGLE_FAN : GL_LINES);
    for (const SPlainVertex& vertex : vertices) {
        gGL.glColor4fv(&vertex.mColor.r);
        gGL.glVertex3fv(&vertex.mPos.x);
    }
    gGL.glEnd();
    gGL.glEnable(GL_TEXTURE_2D);
    sResetColor();
}

// DOT3 bump mapping: the base texture, times the sun's diffuse light, plus a highlight for each light.

#include "lumra/Effector.h"
#include "ossel/GLVariables.h"
#include "ossel/Render3DOpenGL.h"
#include "ossel/draw/GLPasses.h"
#include "ossel/draw/GLPrimitives.h"
#include "ossel/draw/GLRegCombine.h"
#include "ossel/textures/GLBinding.h"
#include "pipeline/passes/BumpVectors.h"

/// The value of `gl_BumpMode` that adds highlights.
constexpr int kSpecularBumpMode = 1;

static SRBVector* sLightVectors(int light) {
    return gRB.mBumpArrays[light];
}

static SRBVector* sHalfAngleVectors(int light) {
    return gRB.mBumpArrays[kMaxBumpLights + light];
}

static void sComputeVectors(const SBumpLights& lights) {
    ForEachTangentFrame([&](RBIndex vertex, const STangentFrame& frame) {
        const Vec3 toEye = frame.mfDirectionTo(lights.mEye);
        for (int i = 0; i < lights.mCount; i++) {
            const Vec3 toLight = frame.mfDirectionTo(lights.mLights[i].mPosition);
            sLightVectors(i)[vertex].v = toLight;
            sHalfAngleVectors(i)[vertex].v = FastNormalized(toEye + toLight);
        }
    });
}

/// Whatever `gl_Primitives` says, since only arrays can carry the vectors.
static void sDrawElements() {
    gGL.glDrawElements(GL_TRIANGLES, gRB.mNumIndices, GL_UNSIGNED_INT, gRB.mIndices);
}

static void sDrawBase(SEfLayer& layer) {
    gRendererGL->mfState(layer.mState);
    GL_PointCoords(gRB.mTexCoords[0]);
    if (!GL_BindLayerTexture(&layer.mStages[0], layer.mState, kCurrentUnit)) GL_SetTexture(0);
    GL_SetTexEnv(TEXENV_MODULATE, 0);
    sDrawElements();
    GL_EndLayerTexture(&layer.mStages[0], kCurrentUnit);
}

/// Puts the normal map on unit 0 and the cube map on unit 1, which stays current.
static void sBeginCombiners(SEfLayer& layer) {
    GL_BindBumpLayer(&layer.mStages[1], &layer, gRB.mEffector->mFlags & EF_AUTOPROC);
    GL_SelectTMU(1);
    gGL.glEnable(GL_TEXTURE_CUBE_MAP_ARB);
    gGL.glBindTexture(GL_TEXTURE_CUBE_MAP_ARB, kNormalizationMapId);
    gGL.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    gGL.glEnable(GL_REGISTER_COMBINERS_NV);
}

static void sEndCombiners() {
    gGL.glDisable(GL_REGISTER_COMBINERS_NV);
    gGL.glDisable(GL_TEXTURE_CUBE_MAP_ARB);
    GL_EnableTMU(false);
}

static void sDrawLightPass(const SEfLayer& layer, uint32_t blend, const SRBVector* vectors) {
    // The base pass has settled which pixels there are; the alpha of these passes is light, not coverage.
    gRendererGL->mfState((layer.mState & ~(GS_BLEND_MASK | GS_ALPHA_MASK)) | blend | GS_DEPTH_EQUAL);
    gGL.glTexCoordPointer(3, GL_FLOAT, sizeof(SRBVector), vectors);
    sDrawElements();
}

void GL_DrawBumpLayer(SEfLayer* layer) {
    sDrawBase(*layer);
    // The layer may have been merged for the device before a restart.
    if (!(gRendererGL->mFeatures & RFT_BUMP_DOT3)) return;

    const SBumpLights lights = GatherBumpLights();
    sComputeVectors(lights);
    sBeginCombiners(*layer);

    GL_CombineDiffuse(gl_BumpShadowing.mInt);
    sDrawLightPass(*layer, GS_BLEND_MODULATE, sLightVectors(0));

    // The diffuse pass has left in the frame's alpha where the surface faces the sun.
    if (gl_BumpMode.mInt == kSpecularBumpMode && gRendererGL->mAlphaBits != 0) {
        GL_CombineSpecular();
        for (int i = 0; i < lights.mCount; i++)
            sDrawLightPass(*layer, GS_SRC_DST_ALPHA | GS_DST_ONE, sHalfAngleVectors(i));
    }
    sEndCombiners();
}

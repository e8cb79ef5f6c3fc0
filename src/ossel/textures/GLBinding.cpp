/*
 * Binds textures and sets environments, wrap modes and coordinate generation for two texture
 * units, leaving out GL calls that would change nothing. gUnits mirrors what GL holds for each
 * unit, and gCurTMU which one is active; a change made to GL directly would leave them stale, and
 * later calls would be skipped by mistake. For a layer, GL_BindLayerTexture selects the unit,
 * picks the texture and switches generation on, and GL_EndLayerTexture switches it off after the
 * draw.
 */
#include "ossel/textures/GLBinding.h"

#include <span>

#include "effectors/BackEndLink.h"
#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "frontend/Light.h"
#include "lumra/EffectorLayer.h"
#include "lumra/RenderState.h"
#include "lumra/TexProcedure.h"
#include "ossel/Render3DOpenGL.h"
#include "ossel/textures/GLHardwareLights.h"
#include "ossel/textures/GLTextureRecord.h"
#include "ossel/textures/GLTextures.h"

namespace {

constexpr int kUnits = 2;

/// A stage's `eGenTC` from TEXGEN_OFF up is left to GL.
enum ETexGen : int { TEXGEN_OFF = 7, TEXGEN_REFLECTION, TEXGEN_EMBOSS, TEXGEN_SPHERE };

// The defaults match a new GL context: texture 0, modulation and no generated coordinates.
struct STextureUnit {
    int boundTexture = 0;
    int texEnvOp = TEXENV_MODULATE;
    int texGenMode = TEXGEN_OFF;
};

STextureUnit gUnits[kUnits];
int gCurTMU;

struct SCombinerInput {
    GLenum source;
    GLenum operand;
};

// Texture x alpha + colour x (1 - alpha), with the colour and alpha of the vertex. Texture 0.8,
// colour 0.2 and alpha 0.75 give 0.6 + 0.05 = 0.65.
constexpr SCombinerInput kBlendVertexAlpha[] = {{GL_TEXTURE, GL_SRC_COLOR},
                                                {GL_PRIMARY_COLOR_EXT, GL_SRC_ALPHA},
                                                {GL_PRIMARY_COLOR_EXT, GL_SRC_COLOR},
                                                {GL_PRIMARY_COLOR_EXT, GL_ONE_MINUS_SRC_ALPHA}};
// Unit 0 x unit 1 + vertex colour x (1 - unit 1). Texels of 0.8 and 0.25 with the colour 0.4 give
// 0.2 + 0.3 = 0.5.
constexpr SCombinerInput kBlendByUnit1[] = {{GL_TEXTURE0_ARB, GL_SRC_COLOR},
                                            {GL_TEXTURE1_ARB, GL_SRC_COLOR},
                                            {GL_PRIMARY_COLOR_EXT, GL_SRC_COLOR},
                                            {GL_TEXTURE1_ARB, GL_ONE_MINUS_SRC_COLOR}};

void sSetEnvironment(GLenum name, GLenum value) {
    gGL.glTexEnvi(GL_TEXTURE_ENV, name, GLint(value));
}

/// Input 0 x input 1 + input 2 x input 3.
void sSetSumOfProducts(std::span<const SCombinerInput, 4> inputs) {
    sSetEnvironment(GL_TEXTURE_ENV_MODE, GL_COMBINE4_NV);
    // In the mode set above, GL_ADD adds two products rather than two inputs.
    sSetEnvironment(GL_COMBINE_RGB_EXT, GL_ADD);
    for (GLenum i = 0; i < inputs.size(); ++i) {
        sSetEnvironment(GL_SOURCE0_RGB_EXT + i, inputs[i].source);
        sSetEnvironment(GL_OPERAND0_RGB_EXT + i, inputs[i].operand);
    }
}

void sSetTexGen(int mode) {
    if (gUnits[gCurTMU].texGenMode == mode) return;
    gUnits[gCurTMU].texGenMode = mode;

    const GLint function = mode == TEXGEN_REFLECTION ? GL_REFLECTION_MAP_NV
                           : mode == TEXGEN_EMBOSS   ? GL_EMBOSS_MAP_NV
                           : mode == TEXGEN_SPHERE   ? GL_SPHERE_MAP
                                                     : 0;
    // A sphere map generates S and T, the other two modes R as well. On a change from reflection
    // to sphere, the loop therefore switches R off.
    const GLenum generated = !function ? 0 : mode == TEXGEN_SPHERE ? 2 : 3;
    for (GLenum axis = 0; axis < 3; ++axis) {
        if (axis < generated) gGL.glTexGeni(GL_S + axis, GL_TEXTURE_GEN_MODE, function);
        (axis < generated ? gGL.glEnable : gGL.glDisable)(GL_TEXTURE_GEN_S + axis);
    }
}

/// The record that owns the GL texture object which `texture` shows.
SGLTexture& sOwner(STexPic& texture) {
    // The wrap mode belongs to the GL object, not to the record. Textures that share slot 0's
    // object must share its mClamped too, or one record would miss a change made through another.
    const bool showsSlot0 = gTextures[0] && gTextures[0]->mBind == texture.mBind;
    return AsGLTexture(showsSlot0 ? *gTextures[0] : texture);
}

}  // namespace

// Makes no GL calls for the units themselves, so GL must be in its initial state, as with a new
// context.
void GL_ResetTextureUnits() {
    for (STextureUnit& unit : gUnits) unit = {};
    gCurTMU = 0;
    GL_ResetLights();
}

void GL_SelectTMU(int unit) {
    if (unit == gCurTMU || unit < 0 || unit >= kUnits || !gGL.glActiveTextureARB) return;
    gCurTMU = unit;
    gGL.glActiveTextureARB(GL_TEXTURE0_ARB + GLenum(unit));
    // GL keeps a separate active unit for the coordinate arrays; gCurTMU stands for both, so they
    // must move together.
    gGL.glClientActiveTextureARB(GL_TEXTURE0_ARB + GLenum(unit));
}

int GL_CurrentTMU() {
    return gCurTMU;
}

void GL_EnableTMU(bool enable) {
    if (!(gRendererGL->mFeatures & RFT_MULTITEXTURE)) return;
    GL_SelectTMU(1);
    if (enable) {
        gGL.glEnable(GL_TEXTURE_2D);
        return;
    }
    gGL.glDisable(GL_TEXTURE_2D);
    gGL.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    GL_SelectTMU(0);
}

void GL_SetTexture(int id) {
    // A bind that GL_CanUpload rules out is not noted, so the same id is tried again next time.
    if (gUnits[gCurTMU].boundTexture == id || !GL_CanUpload()) return;
    gUnits[gCurTMU].boundTexture = id;
    gGL.glBindTexture(GL_TEXTURE_2D, GLuint(id));
}

void GL_BindTexture(STexPic& texture, uint32_t state) {
    // The bind comes first because glTexParameteri acts on the bound texture.
    GL_SetTexture(texture.mBind);

    SGLTexture& owner = sOwner(texture);
    const bool clamp = (state & GS_CLAMP) || (owner.mFlags & (TF_CLAMP | TF_LIGHTMAP));
    if (owner.mClamped == clamp || !GL_CanUpload()) return;
    owner.mClamped = clamp;
    gGL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, clamp ? GL_CLAMP : GL_REPEAT);
    gGL.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, clamp ? GL_CLAMP : GL_REPEAT);
}

// Serves a texture that was bound by its id alone: GL_BindTexture finds it bound already and
// changes at most its wrap mode. An id without a record is left as it is.
void GL_WrapBoundTexture(uint32_t state) {
    if (SGLTexture* bound = GL_TextureWithId(gUnits[gCurTMU].boundTexture)) GL_BindTexture(*bound, state);
}

void GL_DeleteTexture(int id) {
    if (!GL_CanUpload()) return;
    const auto name = GLuint(id);
    gGL.glDeleteTextures(1, &name);
    // GL itself falls back to texture 0 where a deleted one was bound. If the mirror kept the id,
    // a new texture given the same name would pass for bound.
    for (STextureUnit& unit : gUnits) {
        if (unit.boundTexture == id) unit.boundTexture = 0;
    }
}

int GL_BindLayerTexture(SEfStage* stage, uint32_t state, int unit) {
    GL_SelectTMU(unit);
    STexPic* shown = stage->mTexture;
    if (!shown) return 0;

    if (stage->mProcedure && r_TexProcedures.mInt)
        stage->mProcedure->mfSetTexture(gAnimTime, stage, -1);
    else if (stage->mIsLightmap && shown->mLightmapNum >= 0 &&
             gLight->mfRebuildQueued(shown->mLightmapNum, shown->mBind))
        return 1;
    else if (r_NoBindTextures.mInt && !(shown->mFlags & TF_PERMANENT) && gTextures[0])
        shown = gTextures[0];

    GL_BindTexture(*shown, state);
    // Lower values belong to stages whose coordinates GL does not generate, and leave the unit's
    // mode alone.
    if (stage->eGenTC >= TEXGEN_OFF) sSetTexGen(stage->eGenTC);
    return 1;
}

int BackEndBindLayerTexture(SEfStage* stage, int bindKind, int unit) {
    return GL_BindLayerTexture(stage, uint32_t(bindKind), unit);
}

int GL_EndLayerTexture(const SEfStage* stage, int unit) {
    GL_SelectTMU(unit);
    if (stage->eGenTC >= TEXGEN_OFF) sSetTexGen(TEXGEN_OFF);
    return 1;
}

// A stage without a texture counts as success. With `update`, the image of the procedure on the
// layer's first stage is uploaded into this stage's texture before the bind.
int GL_BindBumpLayer(SEfStage* stage, const SEfLayer* layer, int update) {
    if (!stage->mTexture) return 1;
    const CTexProcedure* procedure = layer->mStages[0].mProcedure;
    if (procedure && update) {
        gRendererGL->mfUpdateTexImage(stage->mTexture, procedure->mImage, procedure->mWidth,
                                      procedure->mHeight, 0, ETT_Bump, 0);
    }
    GL_BindTexture(*stage->mTexture, layer->mState);
    return 1;
}

void GL_SetTexEnv(int operation, int unit) {
    // Without multitexture there is one environment, whichever unit the caller means.
    int& current = gUnits[gGL.glActiveTextureARB && unit == 1 ? 1 : 0].texEnvOp;
    // glTexEnvi acts on the active unit, not on `unit`, so the caller must have selected that one
    // already.
    if (current == operation) return;
    current = operation;
    switch (operation) {
        case TEXENV_REPLACE: sSetEnvironment(GL_TEXTURE_ENV_MODE, GL_REPLACE); break;
        case TEXENV_BLEND_VERTEX_ALPHA: sSetSumOfProducts(kBlendVertexAlpha); break;
        case TEXENV_BLEND_BY_UNIT1: sSetSumOfProducts(kBlendByUnit1); break;
        case TEXENV_ADD: sSetEnvironment(GL_TEXTURE_ENV_MODE, GL_ADD); break;
        default: sSetEnvironment(GL_TEXTURE_ENV_MODE, GL_MODULATE); break;
    }
}

void CRender3DOpenGL::mfSetTexture(int bind, int) {
    GL_SetTexture(bind);
}

int CRender3DOpenGL::mfInvalidateTextures() {
    // The binds go through the current unit, so a caller that needs a certain texture there must
    // bind it again.
    ForEachGLTexture([](const SGLTexture& texture) {
        if (!(texture.mFlags & TF_PERMANENT)) GL_SetTexture(texture.mBind);
    });
    return gNumTextures;
}

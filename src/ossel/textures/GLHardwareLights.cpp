// Fixed-function lighting, for effectors with a light material.

#include "ossel/textures/GLHardwareLights.h"

#include "effectors/EffectorStore.h"
#include "foundation/ScalarMath.h"
#include "frontend/Scene.h"
#include "lumra/LightMaterial.h"
#include "ossel/Render3DOpenGL.h"
#include "ossel/textures/GLTextureRecord.h"
#include "pipeline/textures/HardwareLights.h"

namespace {

constexpr SColorF kAmbientLight = {0.4f, 0.4f, 0.4f, 1};
constexpr SColorF kWhite = {1, 1, 1, 1};
// Black with zero alpha in every term and no shininess; mfSetMaterial puts it on both faces when a
// material is switched off.
constexpr SLightMaterialSide kNoMaterial = {{}, {}, {}, {}, 0};

struct SAttenuation {
    float constant, linear, quadratic;
};

// Bit n stands for GL_LIGHT0 + n. sSetGLLight sets the bits, and mfSetLights reads them to know
// what to switch off.
uint32_t gEnabledLights;

/// `w` is 0 for a light from the direction of `position`, and 1 for a light at it.
void sSetGLLight(int number, const Vec3& position, float w, const SColorF& diffuse,
                 const SAttenuation& falloff) {
    // The light model belongs to the context and not to one light, so setting it again for each
    // light changes nothing.
    gGL.glLightModelfv(GL_LIGHT_MODEL_AMBIENT, &kAmbientLight.r);
    gGL.glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 1);

    const GLenum light = GL_LIGHT0 + GLenum(number);
    const GLfloat homogeneous[] = {position.x, position.y, position.z, w};
    // GL transforms the position by the modelview matrix current at this call, so that matrix must
    // be in place before the lights are set.
    gGL.glLightfv(light, GL_POSITION, homogeneous);
    gGL.glLightfv(light, GL_DIFFUSE, &diffuse.r);
    gGL.glLightfv(light, GL_SPECULAR, &kWhite.r);
    gGL.glLightf(light, GL_CONSTANT_ATTENUATION, falloff.constant);
    gGL.glLightf(light, GL_LINEAR_ATTENUATION, falloff.linear);
    gGL.glLightf(light, GL_QUADRATIC_ATTENUATION, falloff.quadratic);
    gGL.glEnable(light);
    gEnabledLights |= 1u << number;
}

// Each glMaterialfv call reads four floats from the address of `r`, so the colour's members must
// stay in r, g, b, a order without gaps.
void sSetMaterialSide(GLenum face, const SLightMaterialSide& side) {
    constexpr float kMaxShininess = 128;  // GL refuses more
    gGL.glMaterialfv(face, GL_AMBIENT, &side.mAmbient.r);
    gGL.glMaterialfv(face, GL_DIFFUSE, &side.mDiffuse.r);
    gGL.glMaterialfv(face, GL_SPECULAR, &side.mSpecular.r);
    gGL.glMaterialfv(face, GL_EMISSION, &side.mEmission.r);
    gGL.glMaterialf(face, GL_SHININESS, ClampF(side.mShininess, 0, kMaxShininess));
}

}  // namespace

// Clears only the mask. In a context that lives on, lights already enabled would stay on and
// mfSetLights(0) would no longer know of them.
void GL_ResetLights() {
    gEnabledLights = 0;
}

// Enabling adds to the lights that are on, so one from an earlier call stays lit until a call with
// 0.
void CRender3DOpenGL::mfSetLights(int enable) {
    if (!GL_CanUpload()) return;
    if (!enable) {
        if (gEnabledLights) gGL.glDisable(GL_LIGHTING);
        DisableHardwareLights(gEnabledLights, [](int number) { gGL.glDisable(GL_LIGHT0 + GLenum(number)); });
        return;
    }

    // GL does not attenuate a directional light (w of 0), so the zero factors never divide
    // anything.
    if (gCurFlare) sSetGLLight(kSunLight, gSunPos, 0, kWhite, {0, 0, 0});
    // Brightness falls as 1 / (d + 0.1 d²): about 0.91 at distance 1 and 0.05 at distance 10.
    ForEachHardwareLight([](int number, const SDynLight& light) {
        sSetGLLight(number, light.mLocalOrigin, 1, {light.mColor.x, light.mColor.y, light.mColor.z, 1},
                    {0, 1, 0.1f});
    });
    if (gEnabledLights) gGL.glEnable(GL_LIGHTING);
}

void CRender3DOpenGL::mfSetMaterial(SLightMaterial* material, int enable) {
    if (!GL_CanUpload()) return;
    if (!enable || !material) {
        // Goes first because glMaterial has no lasting effect on parameters that track the current
        // colour.
        gGL.glDisable(GL_COLOR_MATERIAL);
        sSetMaterialSide(GL_FRONT, kNoMaterial);
        sSetMaterialSide(GL_BACK, kNoMaterial);
        mfSetLights(0);
        return;
    }

    const bool front = material->eSide == ELS_Front || material->eSide == ELS_Both;
    const bool back = material->eSide == ELS_Back || material->eSide == ELS_Both;
    if (front) sSetMaterialSide(GL_FRONT, material->mFront);
    if (back) sSetMaterialSide(GL_BACK, material->mBack);
    // Two-sided lighting is on only for ELS_Both; a material for one side switches it off again.
    if (front || back) gGL.glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, front && back);
    gGL.glEnable(GL_COLOR_MATERIAL);
    mfSetLights(1);
}

// Fixed-function lighting, for effectors with a light material.

#include <cfloat>
#include <cmath>

#include "dravik/Render3DD3D.h"
#include "effectors/EffectorStore.h"
#include "frontend/Scene.h"
#include "lumra/LightMaterial.h"
#include "pipeline/textures/HardwareLights.h"

namespace {

D3DCOLORVALUE sColor(const SColorF& color) {
    // The inner braces are needed because each member of D3DCOLORVALUE is a union.
    return {{color.r}, {color.g}, {color.b}, {color.a}};
}

D3DMATERIAL7 D3D_InitMaterial(const SColorF& diffuse, const SColorF& ambient) {
    // Specular, emissive and power start at zero; mfSetMaterial fills in the first two when a
    // material is on.
    D3DMATERIAL7 material = {};
    material.diffuse = sColor(diffuse);
    material.ambient = sColor(ambient);
    return material;
}

/// A light without falloff; `place` is the position of a point light, and where a directional one shines to.
D3DLIGHT7 D3D_InitLight(D3DLIGHTTYPE type, const Vec3& place, const Vec3& color) {
    D3DLIGHT7 light = {};
    light.dltType = type;
    light.dcvDiffuse = sColor({color.x, color.y, color.z, 0});
    light.dcvSpecular = sColor({1, 1, 1, 0});
    // Both fields get the same value, since the device reads only the one that suits the light's
    // type.
    light.dvPosition = light.dvDirection = {{place.x}, {place.y}, {place.z}};
    light.dvRange = D3DLIGHT_RANGE_MAX;
    // With the other two factors at 0, the divisor is 1 at every distance, so brightness stays
    // constant.
    light.dvAttenuation0 = 1;
    return light;
}

}  // namespace

void CRender3DD3D::mfSetLights(int enable) {
    IDirect3DDevice7* device = mDirect3DDevice7;
    if (!device) return;
    if (!enable) {
        // Lighting is switched off only if some light was on, which the mask tells before it is
        // handed on below.
        if (mLightMask) device->SetRenderState(D3DRENDERSTATE_LIGHTING, FALSE);
        DisableHardwareLights(mLightMask, [&](int number) { device->LightEnable(DWORD(number), FALSE); });
        return;
    }

    // Each light sets its own bit, so number 3 adds 0x8. Bits add up over calls, and lights from
    // an earlier call stay on until a call with `enable` at 0.
    const auto switchOn = [&](int number, D3DLIGHT7 light) {
        device->SetLight(DWORD(number), &light);
        device->LightEnable(DWORD(number), TRUE);
        mLightMask |= 1u << number;
    };
    // The sun's place serves as its direction, so it lights the sides that Ossel leaves dark.
    if (gCurFlare) switchOn(kSunLight, D3D_InitLight(D3DLIGHT_DIRECTIONAL, gSunPos, {1, 1, 1}));
    ForEachHardwareLight([&](int number, const SDynLight& light) {
        switchOn(number, D3D_InitLight(D3DLIGHT_POINT, light.mLocalOrigin, light.mColor));
    });
    // With no light at all, lighting stays as it was, so the draw is not turned black.
    if (mLightMask) device->SetRenderState(D3DRENDERSTATE_LIGHTING, TRUE);
}

// Sets the front side's colours and switches the lights to match. A null material counts as
// disabling: the device then gets opaque black and the lights go off.
void CRender3DD3D::mfSetMaterial(SLightMaterial* material, int enable) {
    if (!mDirect3DDevice7) return;
    constexpr SColorF kBlack = {0, 0, 0, 1};
    const bool on = enable && material;
    D3DMATERIAL7 colors = D3D_InitMaterial(kBlack, kBlack);
    if (on) {
        const SLightMaterialSide& side = material->mFront;
        colors = D3D_InitMaterial(side.mDiffuse, side.mAmbient);
        colors.specular = sColor(side.mSpecular);
        colors.emissive = sColor(side.mEmission);
    }
    mDirect3DDevice7->SetMaterial(&colors);
    mfSetLights(on);
}

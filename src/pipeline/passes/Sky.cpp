#include "pipeline/passes/Sky.h"

#include "effectors/EffectorStore.h"
#include "effectors/RenderVariables.h"
#include "frontend/Scene.h"
#include "lumra/Texture.h"
#include "pipeline/ViewSetup.h"
#include "pipeline/passes/Clouds.h"
#include "pipeline/passes/SkyFan.h"

namespace {

/// The eye is low in the box, so the horizon lies a quarter of the way up its sides.
constexpr float kBoxTop = 12288;
constexpr float kBoxBottom = -4096;
/// Keeps the filter away from the opposite edge of a face's texture.
constexpr float kTextureInset = 0.0125f;

enum EBoxTexture { BOX_Right, BOX_Back, BOX_Left, BOX_Front, BOX_Up, BOX_Down };

struct SBoxFace {
    EBoxTexture mTexture;
    Vec3 mOutward;
    Vec3 mRight;  ///< of the picture
    Vec3 mUp;
};

constexpr SBoxFace kBoxFaces[] = {
    {BOX_Right, {1, 0, 0}, {0, -1, 0}, {0, 0, 1}}, {BOX_Left, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {BOX_Back, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {BOX_Front, {0, -1, 0}, {-1, 0, 0}, {0, 0, 1}},
    {BOX_Up, {0, 0, 1}, {0, -1, 0}, {-1, 0, 0}},   {BOX_Down, {0, 0, -1}, {0, -1, 0}, {1, 0, 0}},
};

}  // namespace

/// `s` and `t` are -1 or 1.
static SFanVertex sSkyBoxVertex(const SBoxFace& face, float s, float t, const SColorF& color) {
    const Vec3 corner = face.mOutward + face.mRight * s + face.mUp * t;
    const auto inset = [](float side) { return side < 0 ? kTextureInset : 1 - kTextureInset; };
    return {
        SkyToWorld({corner.x * kSkyHalfSize, corner.y * kSkyHalfSize, corner.z < 0 ? kBoxBottom : kBoxTop}),
        color,
        {inset(s), inset(-t)}};
}

/// A texture that was not found shows the picture of the no-texture.
static bool sIsMissing(const STexPic* texture) {
    return !texture || (gRenderer->mNoTexture && texture->mBind == gRenderer->mNoTexture->mBind);
}

/// The box is the landscape: it covers the clouds wherever it is opaque.
static void sDrawSkyBox(bool hasClouds) {
    SSkyState& sky = gEffectorSystem.mSky;
    if (sky.mBorderColor == SColorF{}) sky.mBorderColor = kSkyWhite;
    const SColorF color = LitByFlash(sky.mBorderColor);
    const uint32_t state = r_SkyRendType.mInt ? uint32_t(GS_ALPHA_GE128) : uint32_t(GS_BLEND_ALPHA);

    for (const SBoxFace& face : kBoxFaces) {
        STexPic* texture = sky.mBoxTextures[face.mTexture];
        if ((face.mTexture == BOX_Up && hasClouds) || sIsMissing(texture)) continue;
        const SFanVertex quad[] = {sSkyBoxVertex(face, -1, -1, color), sSkyBoxVertex(face, -1, 1, color),
                                   sSkyBoxVertex(face, 1, 1, color), sSkyBoxVertex(face, 1, -1, color)};
        DrawSkyFan(texture, quad, state);
    }
}

bool RenderSky(const SSkyStyle& style) {
    if (r_SkyFlat.mInt || !(r_SkyAlways.mInt || gSkyVisible)) return false;
    if (!gSkyEffector || !gEffectorSystem.mSky.mBoxTextures[0]) return false;

    if (gSkyEffector->mFlags & EF_LIGHTNING) UpdateLightning();
    // The far end of the view's own slice: the views through its portals lie behind that, all over the
    // window.
    gBackEnd->mfSetDepthRange({gViewDepth.mFar, gViewDepth.mFar});
    gBackEnd->mfSetCull(ECULL_None);
    DrawClouds(*gSkyEffector, style.mOutlineColor);
    sDrawSkyBox(gSkyEffector->mLayers.Num() > 0);
    if (gFrameView.mFlags & VF_FLASH_SHOWN) DrawLightningBolt(style.mBolt);
    gBackEnd->mfSetDepthRange(gViewDepth);
    return true;
}

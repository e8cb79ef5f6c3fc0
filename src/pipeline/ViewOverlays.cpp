/*
 * Draws glowing fans around dynamic lights, and one colour over the whole view for liquid and sun
 * glare, all as plain shapes through `gBackEnd`. `DrawScreenTint` builds its colour in two steps:
 * `sLiquidTint` looks for a liquid, then `sWithSunGlare` adds to that tint or starts one of its
 * own; with neither, nothing is drawn. The glare counts only if its globals were written in the
 * current frame. `CoverView` replaces the loaded transform, so anything drawn in world space
 * afterwards must load its own again.
 */
#include "pipeline/ViewOverlays.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "engine_link/Services.h"
#include "foundation/Matrix.h"
#include "foundation/ScalarMath.h"
#include "frontend/Scene.h"
#include "lumra/Level.h"
#include "lumra/Texture.h"
#include "pipeline/DrawBackEnd.h"

// A light of radius 200 gets a blob of radius 70.
constexpr float kBlobSize = 0.35f;  // of the light's radius
constexpr int kBlobSegments = 16;

constexpr float kLiquidSearchHeight = 500;
constexpr float kLiquidOpacity = 0.4f;

constexpr float kGlareStartCos = 0.75f;
constexpr Vec3 kGlareColor = {0.84705901f, 0.84705901f, 0.74901998f};
constexpr float kGlareOverLiquid = 0.6f;

constexpr float kCoverDistance = 10;
/// Half the side of the quad that covers a view, in multiples of its distance: enough for any sensible lens.
constexpr float kCoverSpread = 10;

static void sDrawLightBlob(const SDynLight& light) {
    const float radius = light.mRadius * kBlobSize;
    const Vec3 color = light.mColor * gBackEnd->mTraits.mBlobBrightness;

    // The centre and 17 rim points. The first rim point lies at a full turn and the last at 0, the
    // same place, which closes the circle.
    SPlainVertex fan[kBlobSegments + 2];
    // The centre is pulled towards the viewer by one radius, which makes the fan a cone. It alone
    // carries the light's colour, so the added glow fades out towards the rim.
    fan[0] = {light.mOrigin - gCamera.mForward * radius, {color.x, color.y, color.z, 0}};
    for (int i = 0; i <= kBlobSegments; i++) {
        const float angle = (kBlobSegments - i) * (kTwoPi / kBlobSegments);
        const Vec3 outward = gCamera.mUp * std::sin(angle) - gCamera.mLeft * std::cos(angle);
        fan[i + 1] = {light.mOrigin + outward * radius, {}};
    }
    gBackEnd->mfDrawPlain(EPlainShape::Fan, fan, GS_BLEND_ADD);
}

void DrawLightBlobs() {
    gBackEnd->mfSetCull(ECULL_None);
    for (const SDynLight& light : FrameLights())
        if (light.mFlags == 0) sDrawLightBlob(light);
}

/// A liquid has the average colour of its surface, which is looked for from above the eye.
static std::optional<SColorF> sLiquidTint() {
    if (!(gFrameView.mContents & MASK_LIQUID)) return std::nullopt;

    constexpr Vec3 kPoint = {0, 0, 0};
    const Vec3 above = gFrameView.mOrigin + Vec3{0, 0, kLiquidSearchHeight};
    STraceResult trace = {};
    // A ray without extent runs from 500 units above straight down to the eye, so it meets the
    // surface from outside. If it reaches the eye without a hit, there is no tint.
    gfTrace(&trace, &above, &kPoint, &kPoint, &gFrameView.mOrigin, gViewerObject, MASK_LIQUID);
    if (!(trace.mFraction < 1) || !trace.mSurface || !trace.mSurface->mEffector) return std::nullopt;

    const STexPic* texture = trace.mSurface->mEffector->mfGetFirstTexture();
    if (!texture) return std::nullopt;
    return SColorF{texture->mAvgColor.x, texture->mAvgColor.y, texture->mAvgColor.z, kLiquidOpacity};
}

static std::optional<SColorF> sWithSunGlare(std::optional<SColorF> tint) {
    // A cosine left over from an earlier frame is ignored. The threshold of 0.75 is about 41
    // degrees off the view's axis.
    if (gSunGlareFrame != gFrameCount || gSunGlareCos < kGlareStartCos) return tint;
    // Rises from 0 at the threshold to 0.5 when looking straight at the sun; a cosine of 0.9 gives
    // 0.3.
    const float opacity = 2 * (gSunGlareCos - kGlareStartCos);
    if (!tint) return SColorF{kGlareColor.x, kGlareColor.y, kGlareColor.z, opacity};
    // The sums may exceed 1, as 0.5 + 0.6 does; `DrawScreenTint` clamps them before drawing.
    return SColorF{tint->r + kGlareOverLiquid, tint->g + kGlareOverLiquid, tint->b + kGlareOverLiquid,
                   tint->a + opacity};
}

float OverlayDistance(float usual) {
    // The near plane of Direct3D lies at twice r_ZNear.
    constexpr float kPastNearPlane = 2.5f;
    // With `r_ZNear` at 3 the product is 7.5 and a usual distance of 10 stands; at 8 the result is
    // 20.
    return std::max(usual, kPastNearPlane * r_ZNear.mFloat);
}

void CoverView(const SColorF& color, uint32_t state) {
    STransform eyeSpace = {};
    // With the identity loaded, the corners below are relative to the eye, which looks down -z.
    Matrix44Identity(eyeSpace.mModelView);
    gBackEnd->mfLoadTransform(eyeSpace);
    gBackEnd->mfSetCull(ECULL_None);

    const float distance = OverlayDistance(kCoverDistance);
    // The quad grows with its distance, so it covers the same angle wherever the near plane pushes
    // it: about 84 degrees to each side of the axis.
    const float half = kCoverSpread * distance;
    const SPlainVertex quad[] = {{{-half, half, -distance}, color},
                                 {{half, half, -distance}, color},
                                 {{half, -half, -distance}, color},
                                 {{-half, -half, -distance}, color}};
    gBackEnd->mfDrawPlain(EPlainShape::Fan, quad, state);
}

void DrawScreenTint() {
    const std::optional<SColorF> tint = sWithSunGlare(sLiquidTint());
    if (!tint) return;
    const SColorF color = {ClampF(tint->r, 0, 1), ClampF(tint->g, 0, 1), ClampF(tint->b, 0, 1),
                           ClampF(tint->a, 0, 1)};
    CoverView(color, GS_BLEND_ALPHA | GS_NO_DEPTH_TEST);
}

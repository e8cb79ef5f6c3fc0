/*
 * Strings camera-facing quads along the line from the view's centre to the sun. DrawSunFlares
 * first traces to the sun and checks its angle, and only then stamps the glare and places the
 * flares. Position and half size are written into the caller's set, where sDrawFlare reads them.
 */
#include "pipeline/passes/SunFlares.h"

#include <span>

#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "engine_link/Services.h"
#include "frontend/Scene.h"
#include "lumra/Effector.h"
#include "lumra/EffectorGlobals.h"
#include "lumra/Level.h"
#include "pipeline/DrawBackEnd.h"
#include "pipeline/ViewOverlays.h"

constexpr float kUnblockedFraction = 0.99f;
/// Of the angle between the view's axis and the sun.
constexpr float kLeastCosine = 0.2f;
constexpr float kFlareDistance = 5;

static bool sIsSunHidden() {
    constexpr Vec3 kPoint = {0, 0, 0};
    STraceResult trace = {};
    gfTrace(&trace, &gCamera.mOrigin, &kPoint, &kPoint, &gSunPos, gViewerObject, MASK_OPAQUE);
    // The sky's own surface may stop the trace short of the sun, and that counts as a clear view.
    const bool hitSky = trace.mSurface && (trace.mSurface->mFlags & TEXINFO_SKY);
    return trace.mFraction < kUnblockedFraction && !hitSky;
}

static void sDrawFlare(const SFlare& flare) {
    const Vec3 left = gCamera.mLeft * flare.mHalfSize;
    const Vec3 up = gCamera.mUp * flare.mHalfSize;
    const SFanVertex quad[] = {{flare.mPosition + left + up, flare.mColor, {0, 0}},
                               {flare.mPosition - left + up, flare.mColor, {1, 0}},
                               {flare.mPosition - left - up, flare.mColor, {1, 1}},
                               {flare.mPosition + left - up, flare.mColor, {0, 1}}};
    gBackEnd->mfDrawFan(*flare.mTexture, quad, GS_BLEND_ADD | GS_NO_DEPTH_TEST);
}

void DrawSunFlares(SFlareSet* flares) {
    if (!r_SunFlares.mInt || !flares || sIsSunHidden()) return;

    Vec3 toSun = gSunPos - gCamera.mOrigin;
    toSun.Normalize();
    const float cosine = Dot(toSun, gCamera.mForward);
    // Passing this keeps 1 / cosine below 5. The negated form also turns a NaN away.
    if (!(cosine > kLeastCosine)) return;
    gSunGlareCos = cosine;
    gSunGlareFrame = gFrameCount;

    const float distance = OverlayDistance(kFlareDistance);
    const Vec3 center = gCamera.mOrigin + gCamera.mForward * distance;
    // Stretches toSun to the plane through the centre: twice its length at cosine 0.5. Location 0
    // is then the centre, 1 the sun, and negative ones lie opposite.
    const Vec3 centerToSun = (toSun * (1 / cosine) - gCamera.mForward) * distance;
    gBackEnd->mfSetCull(ECULL_None);
    for (SFlare& flare : std::span(flares->mFlares, flares->mNumFlares)) {
        flare.mPosition = center + centerToSun * flare.mLocation;
        flare.mHalfSize = flare.mScale * distance;
        if (flare.mTexture) sDrawFlare(flare);
    }
}

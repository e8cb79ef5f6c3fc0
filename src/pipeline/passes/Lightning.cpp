/*
 * Times the flashes of lightning and draws their bolt. One call of UpdateLightning sets the time
 * of a flash and a later one fires it, when sFire picks a random place. That place stays in two
 * statics until the next flash, so the bolt stands still in its direction for as long as the host
 * shows it.
 */
#include "pipeline/passes/Lightning.h"

#include "effectors/EffectorStore.h"
#include "foundation/Random.h"
#include "pipeline/passes/SkyFan.h"

/// How far a bolt reaches above the eye, in multiples of its layer's depth.
constexpr float kBoltTop = 5;

static Vec3 sFlashDirection;
static float sFlashDistance;

static float sRandomFraction() {
    return Rand15() * (1.0f / kRand15Max);
}

static float sRandomSigned() {
    constexpr int kMiddle = kRand15Max / 2;
    return float(Rand15() - kMiddle) / kMiddle;
}

// A range of 200 to 600 with fraction 0.25 gives 300.
static float sBetween(const SRange& range, float fraction) {
    return range.mMin + fraction * (range.mMax - range.mMin);
}

static void sFire(SLightning& lightning) {
    gFrameView.mFlags |= VF_FLASH_FIRED;
    // Zero stands for no flash scheduled, so UpdateLightning picks a new time once the view's
    // flags let it.
    lightning.mNextFlashTime = 0;
    lightning.mDistanceFraction = sRandomFraction();
    sFlashDistance = sBetween(lightning.mDistance, lightning.mDistanceFraction);
    // The bolt's corners ignore z, yet it counts in the normalisation and so brings the bolt
    // nearer: {0.6, 0, 0.8} at distance 1000 stands 600 away.
    sFlashDirection = {sRandomSigned(), sRandomSigned(), sRandomSigned()};
    sFlashDirection.Normalize();
}

void UpdateLightning() {
    if (gFrameView.mFlags & (VF_FLASH_FIRED | VF_FLASH_SHOWN)) return;
    SLightning& lightning = gEffectorSystem.mLightning;
    if (lightning.mNextFlashTime == 0)
        lightning.mNextFlashTime = gEventTime + sBetween(lightning.mDelay, sRandomFraction());
    else if (gEventTime >= lightning.mNextFlashTime)
        sFire(lightning);
}

void DrawLightningBolt(const SBoltShape& shape) {
    const SEffector* bolt = gEffectorSystem.mLightning.mEffector;
    if (!bolt) return;

    Vec3 center = sFlashDirection * sFlashDistance;
    if (shape.mEyeDrifts) center += gCamera.mOrigin;
    // Half the distance to either side makes the bolt as wide as sFlashDistance.
    const Vec3 across = gCamera.mLeft * (sFlashDistance / 2);
    const auto corner = [&](float side, float height, STexCoord st) {
        const Vec3 point = center + across * side;
        return SFanVertex{SkyToWorld({point.x, point.y, height}), kSkyWhite, st};
    };

    for (const SEfLayer& layer : bolt->mLayers) {
        const float top = kBoltTop * layer.mCloudsDepth;
        const float bottom = -shape.mBottom * layer.mCloudsDepth;
        const SFanVertex quad[] = {corner(-1, top, {0, 0}), corner(1, top, {1, 0}), corner(1, bottom, {1, 1}),
                                   corner(-1, bottom, {0, 1})};
        DrawSkyFan(layer.mStages[0].mTexture, quad, layer.mState);
    }
}

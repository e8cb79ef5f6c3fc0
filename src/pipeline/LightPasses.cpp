#include "pipeline/LightPasses.h"

#include <algorithm>
#include <cmath>

#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "engine_link/Services.h"
#include "foundation/ScalarMath.h"
#include "lumra/Effector.h"
#include "lumra/Render3D.h"
#include "pipeline/DrawBackEnd.h"
#include "pipeline/RenderBufferMemory.h"

/// The grey that a doubling blend leaves the picture unchanged by.
constexpr SColor8 kNeutralDetail = {127, 127, 127, 0};
/// Each detail pass is this much finer than the one before, and reaches this much less far.
constexpr float kDetailStep = 4;

/// One bit for lying below 0, the next for lying above 1.
static int sOutsideBits(float coordinate) {
    return coordinate < 0 ? 1 : coordinate > 1 ? 2 : 0;
}

/// Projects the spot onto the batch. The pass has no indices when the spot misses every triangle.
static SLightPass sProjectSpot(const Vec3& origin, float radius) {
    const SLightPassArrays& arrays = gLightPassArrays;
    const float inverseRadius = 1 / radius;
    for (int i = 0; i < gRB.mNumVerts; i++) {
        const Vec3 toLight = origin - gRB.mVerts[i].v;
        const STexCoord spot = {toLight.x * inverseRadius + 0.5f, toLight.y * inverseRadius + 0.5f};
        arrays.mSpotCoords[i] = spot;
        arrays.mClipCodes[i] = uint8_t(sOutsideBits(spot.s) | sOutsideBits(spot.t) << 2);
    }

    RBIndex* kept = arrays.mIndices;
    const uint8_t* codes = arrays.mClipCodes;
    for (int i = 0; i + 3 <= gRB.mNumIndices; i += 3) {
        const RBIndex* corners = gRB.mIndices + i;
        if (!(codes[corners[0]] & codes[corners[1]] & codes[corners[2]]))
            kept = std::copy_n(corners, 3, kept);
    }
    return {{arrays.mIndices, kept}, arrays.mColors, arrays.mSpotCoords, arrays.mDetailCoords};
}

/// Full within half the radius above or below the light, then fading linearly.
static float sHeightFalloff(float height, float radius) {
    return ClampF(2 * (radius - std::fabs(height)) / radius, 0, 1);
}

static void sDrawSpot(const SDynLight& light) {
    const SLightPass pass = sProjectSpot(light.mLocalOrigin, light.mRadius);
    if (pass.mIndices.empty()) return;

    Vec3 color = light.mColor * 255;
    if (gSwapRB) std::swap(color.x, color.z);
    for (int i = 0; i < gRB.mNumVerts; i++) {
        const Vec3 lit = color * sHeightFalloff(light.mLocalOrigin.z - gRB.mVerts[i].v.z, light.mRadius);
        gLightPassArrays.mColors[i] = {ClampToByte(lit.x), ClampToByte(lit.y), ClampToByte(lit.z), 255};
    }
    gBackEnd->mfDrawSpotPass(pass);
}

static void sDrawDetail(const SDynLight& light) {
    float radius = light.mRadius;
    float scale = r_DetailScale.mFloat;
    for (int level = 0; level < r_DetailNums.mInt && radius > 0; level++) {
        const SLightPass pass = sProjectSpot(light.mLocalOrigin, radius);
        if (pass.mIndices.empty()) return;

        std::fill_n(gLightPassArrays.mColors, gRB.mNumVerts, kNeutralDetail);
        for (int i = 0; i < gRB.mNumVerts; i++)
            gLightPassArrays.mDetailCoords[i] = {gRB.mFillTexCoords[i].s * scale,
                                                 gRB.mFillTexCoords[i].t * scale};
        gBackEnd->mfDrawDetailPass(pass);

        radius /= kDetailStep;
        scale *= kDetailStep;
    }
}

void DrawLightPasses() {
    const bool spots = !(gBackEnd->mTraits.mBumpTakesLights && (gRenderer->mFeatures & RFT_BUMP_DOT3));
    uint32_t mask = gRB.mDLightMask;
    for (const SDynLight& light : FrameLights()) {
        const bool reaches = (mask & 1) && light.mRadius > 0;
        mask >>= 1;
        if (!reaches) continue;

        if (spots && !(light.mFlags & DLF_DETAIL))
            sDrawSpot(light);
        else if (gRB.mEffector->mDetail)
            sDrawDetail(light);
    }
}

#include "pipeline/passes/BumpVectors.h"

#include "effectors/EffectorStore.h"
#include "effectors/FrameState.h"
#include "foundation/Matrix.h"
#include "frontend/Scene.h"
#include "lumra/RenderObject.h"

/// Where the light comes from when the sky has no sun.
constexpr Vec3 kDefaultSun = {3000, 3000, 4000};

/// A full inverse, since an object's axes may be scaled.
static void sWorldToObject(float out[16]) {
    Matrix44Identity(out);
    if (!gCurObject) return;
    const Vec3 rows[] = {gCurObject->mAxes[0], gCurObject->mAxes[1], gCurObject->mAxes[2],
                         gCurObject->mOrigin};
    for (int row = 0; row < 4; row++)
        for (int axis = 0; axis < 3; axis++) out[4 * row + axis] = rows[row][axis];
    Matrix44Invert(out, out);
}

SBumpLights GatherBumpLights() {
    float toObject[16];
    sWorldToObject(toObject);

    SBumpLights set = {};
    const auto add = [&](const Vec3& position, const Vec3& color) {
        SBumpLight& light = set.mLights[set.mCount++];
        Matrix44ProjectPoint(light.mPosition, position, toObject);
        light.mColor = color;
    };
    Matrix44ProjectPoint(set.mEye, gCamera.mOrigin, toObject);
    add(gCurFlare ? gSunPos : kDefaultSun, {1, 1, 1});

    const std::span<const SDynLight> lights = FrameLights();
    for (size_t i = 0; i < lights.size() && i < MAX_DYNAMIC_LIGHTS && set.mCount < kMaxBumpLights; i++) {
        // The mask first: outside a view it is empty, and the host's lights may be gone.
        if ((gRB.mDLightMask >> i & 1) && !(lights[i].mFlags & DLF_DETAIL))
            add(lights[i].mOrigin, lights[i].mColor);
    }
    return set;
}

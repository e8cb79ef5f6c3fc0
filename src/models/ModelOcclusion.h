#pragma once

// Steps that the models' mfOcclude have in common. They concern `gCurObject`.

#include <algorithm>
#include <span>

#include "effectors/EffectorStore.h"
#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "engine_link/Services.h"
#include "lumra/Render3D.h"
#include "lumra/RenderObject.h"

/// The viewer's own hands or weapon are hidden with r_Hand 0, and never show in a portal.
inline bool IsHiddenViewModel() {
    return (gCurObject->mFlags & OF_VIEW_MODEL) && (!r_Hand.mInt || gRenderer->mCurPortal);
}

inline bool StencilShadowsAreOn() {
    return r_Shadows.mInt && gRenderer->mStencilBits > kMinStencilBits && gStencilShadowEffector;
}

/// The world positions of a box's corners. Bits 0, 1, 2 of a corner's number choose the low x, y, z.
inline void PlaceBoxCorners(const Vec3& mins, const Vec3& maxs, const Vec3& origin, const Vec3 axes[3],
                            std::span<Vec3, 8> corners) {
    for (int i = 0; i < 8; i++) {
        const Vec3 corner(i & 1 ? mins.x : maxs.x, i & 2 ? mins.y : maxs.y, i & 4 ? mins.z : maxs.z);
        corners[i] = origin + FromAxes(corner, axes);
    }
}

/// Whether one side of the view has all the points behind it.
inline bool AreOutOfView(std::span<const Vec3> points) {
    return std::ranges::any_of(gCamera.mFrustum, [&](const SPlane& plane) {
        return std::ranges::all_of(points, [&](const Vec3& point) { return plane.DistanceTo(point) < 0.0f; });
    });
}

/// One level of detail down the chain for every `step` between the eye and the object, as far as it goes.
/// A step of 0, or one so small that the count is no int, gives the model itself.
template <class Model>
Model* ChooseLod(Model* model, float step) {
    float level = Length(gCamera.mOrigin - gCurObject->mOrigin) / step;
    if (!(level < 0x1p31f)) return model;
    for (; level >= 1.0f && model->mNextLod; level -= 1.0f) model = model->mNextLod;
    return model;
}

#pragma once

#include <bit>

#include "effectors/FrameState.h"

/// Those of the mask's lights for which `keep(light)` holds.
template <class Predicate>
uint32_t SelectLights(uint32_t mask, Predicate keep) {
    uint32_t selected = 0;
    for (uint32_t left = mask & AllLightsMask(); left; left &= left - 1) {
        const int i = std::countr_zero(left);
        if (keep(gFrameView.mLights[i])) selected |= 1u << i;
    }
    return selected;
}

/// Those of the mask's lights whose cube of reach overlaps the box.
inline uint32_t LightsReachingBox(uint32_t mask, const Vec3& mins, const Vec3& maxs) {
    return SelectLights(mask, [&](const SDynLight& light) {
        for (int axis = 0; axis < 3; ++axis)
            if (light.mOrigin[axis] - light.mRadius > maxs[axis] ||
                light.mOrigin[axis] + light.mRadius < mins[axis])
                return false;
        return true;
    });
}

#pragma once

#include <algorithm>

#include "lumra/MathTypes.h"

/// An axis-aligned box around points. It starts inside out, so that the first point sets it.
struct SBounds {
    /// Farther than anything in a level.
    static constexpr float kFar = 99999;

    Vec3 mMins{kFar, kFar, kFar};
    Vec3 mMaxs{-kFar, -kFar, -kFar};

    void mfAdd(const Vec3& point) {
        for (int axis = 0; axis < 3; ++axis) {
            mMins[axis] = std::min(mMins[axis], point[axis]);
            mMaxs[axis] = std::max(mMaxs[axis], point[axis]);
        }
    }

    Vec3 mfCenter() const { return (mMins + mMaxs) * 0.5f; }
    /// Of the sphere about the centre that encloses the box.
    float mfRadius() const { return Length(mMins - mfCenter()); }
};

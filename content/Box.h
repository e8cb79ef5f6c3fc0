#pragma once

#include <algorithm>

#include "lumra/MathTypes.h"

namespace content {

/// Side 2 * axis is the low one of that axis, side 2 * axis + 1 the high one.
enum ESide { kMinX, kMaxX, kMinY, kMaxY, kFloor, kCeiling, kNumSides };

/// The numbers (see SBox::Corner) of each side's corners, clockwise from its top left as seen from outside.
inline constexpr int kSideCorners[kNumSides][4] = {{6, 4, 0, 2}, {5, 7, 3, 1}, {4, 5, 1, 0},
                                                   {7, 6, 2, 3}, {1, 3, 2, 0}, {7, 5, 4, 6}};

struct SBox {
    Vec3 mins{1e9f, 1e9f, 1e9f};  ///< empty by default
    Vec3 maxs{-1e9f, -1e9f, -1e9f};

    float Side(int side) const { return (side % 2 ? maxs : mins)[side / 2]; }
    float& Side(int side) { return (side % 2 ? maxs : mins)[side / 2]; }
    /// Bits 0, 1, 2 of the number choose the high x, y, z.
    Vec3 Corner(int i) const {
        return {Side(kMinX + (i & 1)), Side(kMinY + (i >> 1 & 1)), Side(kFloor + (i >> 2))};
    }
    Vec3 Centre() const { return (mins + maxs) * 0.5f; }
    Vec3 Size() const { return maxs - mins; }
    float ShortestEdge() const { return std::min({Size().x, Size().y, Size().z}); }

    void Add(const Vec3& point) { Add(SBox{point, point}); }
    void Add(const SBox& box) {
        for (int axis = 0; axis < 3; axis++) {
            mins[axis] = std::min(mins[axis], box.mins[axis]);
            maxs[axis] = std::max(maxs[axis], box.maxs[axis]);
        }
    }
    SBox Grown(float by) const { return {mins - Vec3(by, by, by), maxs + Vec3(by, by, by)}; }
    /// Has an edge of length 0 when the boxes only touch, and a negative one when they are apart.
    SBox Intersection(SBox box) const {
        for (int axis = 0; axis < 3; axis++) {
            box.mins[axis] = std::max(mins[axis], box.mins[axis]);
            box.maxs[axis] = std::min(maxs[axis], box.maxs[axis]);
        }
        return box;
    }
    bool Touches(const SBox& box) const { return Intersection(box).ShortestEdge() >= 0; }
    bool Overlaps(const SBox& box) const { return Intersection(box).ShortestEdge() > 0; }
    bool Contains(const Vec3& point) const { return Touches({point, point}); }
};

/// The direction that leaves a box through `side`.
inline Vec3 OutwardNormal(int side) {
    Vec3 normal(0, 0, 0);
    normal[side / 2] = side % 2 ? 1.0f : -1.0f;
    return normal;
}

}  // namespace content

#pragma once

#include <span>

#include "lumra/MathTypes.h"

inline constexpr int MAX_POINTS_ON_WINDING = 64;

/// A convex polygon. Facets are tested by clipping one with their borders.
class CWinding {
public:
    /// A square on the plane, larger than any level. Empty, with a report, for a normal of length 0.
    static CWinding mfBaseWindingForPlane(const Vec3& normal, float dist);

    /// Keeps what lies in front of the plane; points within `epsilon` count as on it.
    /// Returns false when nothing is left.
    bool mfClipWinding(const Vec3& normal, float dist, float epsilon);

    std::span<const Vec3> mfPoints() const { return {mPoints, size_t(mNumPoints)}; }

private:
    int mNumPoints = 0;
    Vec3 mPoints[MAX_POINTS_ON_WINDING] = {};
};

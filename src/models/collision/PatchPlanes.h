#pragma once

#include <span>

#include "lumra/PatchCollide.h"

inline constexpr int MAX_PATCH_PLANES = 2048;
inline constexpr int kNoPlane = -1;

enum class EPlaneMatch { Different, Same, Flipped };

/// The planes of one patch, each kept once. A full table is reported once and then gives kNoPlane.
class CPatchPlanes {
public:
    void mfClear();

    /// The plane from whose front a, b, c appear clockwise; kNoPlane for points in a line.
    int mfFindPlane(const Vec3& a, const Vec3& b, const Vec3& c);
    /// The plane that matches this one either way round.
    int mfFindEqual(const Vec3& normal, float dist);
    EPlaneMatch mfPlaneEqual(int plane, const Vec3& normal, float dist) const;

    const SPatchPlane& operator[](int plane) const { return mPlanes[plane]; }
    float mfDistance(int plane, const Vec3& point) const {
        return Dot(mPlanes[plane].mNormal, point) - mPlanes[plane].mDist;
    }
    std::span<const SPatchPlane> mfAll() const { return {mPlanes, size_t(mNumPlanes)}; }

private:
    int mfAppend(const Vec3& normal, float dist);

    int mNumPlanes;
    bool mOverflowed;
    SPatchPlane mPlanes[MAX_PATCH_PLANES];
};

/*
 * Gathers the planes of one patch in a fixed table and hands out their indices. Both searches scan
 * from the first plane and append when none fits, so the earliest match wins and an index holds
 * until mfClear sets the count back.
 */
#include "models/collision/PatchPlanes.h"

#include "engine_link/Services.h"
#include "foundation/Plane.h"
#include "foundation/UnitNormals.h"
#include "models/collision/PatchGrid.h"

namespace {

constexpr float kNormalEpsilon = 0.0001f;
constexpr float kDistEpsilon = 0.02f;

// Each test is written as "less than", so a NaN in the normal or the distance counts as no match.
bool sMatches(const SPatchPlane& plane, const Vec3& normal, float dist) {
    for (int axis = 0; axis < 3; axis++)
        if (!(std::fabs(plane.mNormal[axis] - normal[axis]) < kNormalEpsilon)) return false;
    return std::fabs(plane.mDist - dist) < kDistEpsilon;
}

}  // namespace

void CPatchPlanes::mfClear() {
    mNumPlanes = 0;
    mOverflowed = false;
}

int CPatchPlanes::mfFindPlane(const Vec3& a, const Vec3& b, const Vec3& c) {
    // The order of the factors sets the facing: a (0,0,0), b (0,1,0), c (1,0,0) give the normal
    // (0,0,1).
    Vec3 normal = Cross(c - a, b - a);
    const float length = Length(normal);
    // False for zero, subnormal, infinite and NaN lengths, none of which may reach the division.
    if (!std::isnormal(length)) return kNoPlane;
    normal = {normal.x / length, normal.y / length, normal.z / length};

    for (int plane = 0; plane < mNumPlanes; plane++) {
        const auto holds = [&](const Vec3& point) {
            return std::fabs(mfDistance(plane, point)) <= kPatchEpsilon;
        };
        // Without the test of the normals, a facet seen from behind would get the plane of its
        // front.
        if (Dot(normal, mPlanes[plane].mNormal) >= 0.0f && holds(a) && holds(b) && holds(c)) return plane;
    }
    return mfAppend(normal, Dot(normal, a));
}

int CPatchPlanes::mfFindEqual(const Vec3& normal, float dist) {
    for (int plane = 0; plane < mNumPlanes; plane++)
        if (mfPlaneEqual(plane, normal, dist) != EPlaneMatch::Different) return plane;
    return mfAppend(normal, dist);
}

EPlaneMatch CPatchPlanes::mfPlaneEqual(int plane, const Vec3& normal, float dist) const {
    if (sMatches(mPlanes[plane], normal, dist)) return EPlaneMatch::Same;
    return sMatches(mPlanes[plane], -normal, -dist) ? EPlaneMatch::Flipped : EPlaneMatch::Different;
}

int CPatchPlanes::mfAppend(const Vec3& normal, float dist) {
    if (mNumPlanes == MAX_PATCH_PLANES) {
        if (!mOverflowed) gLog->mfError("MAX_PATCH_PLANES");
        mOverflowed = true;
        return kNoPlane;
    }
    SPlane signs{};
    signs.normal = normal;
    PlaneSignBits(signs);
    mPlanes[mNumPlanes] = {normal, dist, signs.signbits, NormalIndexForDir(&normal)};
    return mNumPlanes++;
}

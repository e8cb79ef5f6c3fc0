/*
 * Classifies planes and tells which sides of one a box touches. PlaneAxisType and PlaneSignBits
 * prepare the fields that BoxPlaneSide reads, so they must be brought up to date whenever a normal
 * changes.
 */
#include "foundation/Plane.h"

int PlaneAxisType(const Vec3& normal) {
    for (int axis = 0; axis < 3; ++axis) {
        if (normal[axis] == 1) return axis;
    }
    return kPlaneNonAxial;
}

void PlaneSignBits(SPlane& plane) {
    const Vec3& n = plane.normal;
    plane.signbits = uint8_t((n.x < 0 ? 1 : 0) | (n.y < 0 ? 2 : 0) | (n.z < 0 ? 4 : 0));
}

/// The corner of a box that lies furthest along a normal with these sign bits.
static Vec3 sLeadingCorner(const Vec3& mins, const Vec3& maxs, int signbits) {
    return {signbits & 1 ? mins.x : maxs.x, signbits & 2 ? mins.y : maxs.y, signbits & 4 ? mins.z : maxs.z};
}

int BoxPlaneSide(const Vec3& mins, const Vec3& maxs, const SPlane& plane) {
    if (plane.type < kPlaneNonAxial) {
        // Along an axis one coordinate decides, without any dot products. A box that just touches
        // the plane from the front counts as in front only.
        if (plane.dist <= mins[plane.type]) return PLANE_SIDE_FRONT;
        return plane.dist >= maxs[plane.type] ? PLANE_SIDE_BACK : PLANE_SIDE_BOTH;
    }

    constexpr int kAllSignBits = 7;
    float furthest = 0, nearest = 0;
    if (plane.signbits <= kAllSignBits) {
        furthest = Dot(plane.normal, sLeadingCorner(mins, maxs, plane.signbits));
        // Inverting the bits picks the opposite corner. For the normal (0.6, -0.8, 0) the sign
        // bits are 2, so the furthest corner has maxs.x and mins.y, the nearest mins.x and maxs.y.
        nearest = Dot(plane.normal, sLeadingCorner(mins, maxs, ~plane.signbits));
    }
    return (furthest >= plane.dist ? PLANE_SIDE_FRONT : 0) | (nearest < plane.dist ? PLANE_SIDE_BACK : 0);
}

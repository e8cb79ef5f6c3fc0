#pragma once

#include "lumra/MathTypes.h"

/// SPlane::type: 0, 1, 2 for a normal of exactly +x, +y, +z, else this.
constexpr int kPlaneNonAxial = 3;

enum EPlaneSide { PLANE_SIDE_FRONT = 1, PLANE_SIDE_BACK = 2, PLANE_SIDE_BOTH = 3 };

/// The value for SPlane::type. Negative axes are non-axial.
int PlaneAxisType(const Vec3& normal);

/// Sets `plane.signbits` from its normal.
void PlaneSignBits(SPlane& plane);

/// The EPlaneSide bits of the sides that a box touches. The plane's type and sign bits must be set.
int BoxPlaneSide(const Vec3& mins, const Vec3& maxs, const SPlane& plane);

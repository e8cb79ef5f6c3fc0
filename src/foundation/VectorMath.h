#pragma once

#include "foundation/FastSqrt.h"
#include "lumra/MathTypes.h"

inline void VecScale(const Vec3& v, float factor, Vec3& out) {
    out = v * factor;
}

/// `v` at about unit length, for per-vertex work; zero stays zero.
inline Vec3 FastNormalized(const Vec3& v) {
    return v * FastInvSqrt(Dot(v, v));
}

/// The axes of (pitch, yaw, roll) in degrees; each output is optional. Zero angles look along +x with +z up.
void AnglesToAxes(const Vec3& angles, Vec3* forward, Vec3* right, Vec3* up);

/// `point` without its component along `normal`, which may have any length but zero.
void ProjectPointOnPlane(Vec3& out, const Vec3& point, const Vec3& normal);

/// Some unit vector at right angles to the unit vector `v`.
void MakePerpendicular(Vec3& out, const Vec3& v);

/// Turns `point` counter-clockwise about the unit vector `axis`. `out` may be `point`.
void RotatePointAboutAxis(Vec3& out, const Vec3& axis, const Vec3& point, float degrees);

/*
 * Derives axes from angles and projects and rotates vectors. RotatePointAboutAxis builds on the
 * rest: MakePerpendicular, itself a projection, gives it a frame around the axis in which the turn
 * is a plain rotation about z.
 */
#include "foundation/VectorMath.h"

#include <cmath>

#include "foundation/Matrix.h"
#include "foundation/ScalarMath.h"

namespace {

struct SSinCos {
    float sin, cos;
};

SSinCos sSinCos(float degrees) {
    const double radians = degrees * (kPiDouble / 180);
    return {float(std::sin(radians)), float(std::cos(radians))};
}

}  // namespace

// Zero angles give forward (1, 0, 0), right (0, -1, 0) and up (0, 0, 1). A positive pitch looks
// down, as forward's z is -sp.
void AnglesToAxes(const Vec3& angles, Vec3* forward, Vec3* right, Vec3* up) {
    const auto [sp, cp] = sSinCos(angles.x);
    const auto [sy, cy] = sSinCos(angles.y);
    const auto [sr, cr] = sSinCos(angles.z);
    if (forward) *forward = {cp * cy, cp * sy, -sp};
    if (right) *right = {cr * sy - sr * sp * cy, -(sr * sp * sy + cr * cy), -sr * cp};
    if (up) *up = {cr * sp * cy + sr * sy, cr * sp * sy - sr * cy, cr * cp};
}

void ProjectPointOnPlane(Vec3& out, const Vec3& point, const Vec3& normal) {
    // Dividing by the squared length is what allows a normal of any length: for (1, 2, 3) and (0,
    // 0, 2) the factor is 6 / 4 = 1.5, which leaves (1, 2, 0).
    out = point - normal * (Dot(normal, point) / Dot(normal, normal));
}

void MakePerpendicular(Vec3& out, const Vec3& v) {
    // The axis least like `v` leaves the most when it is projected.
    int least = 0;
    for (int i = 1; i < 3; ++i) {
        if (std::fabs(v[i]) < std::fabs(v[least])) least = i;
    }
    Vec3 axis{0, 0, 0};
    axis[least] = 1;

    // Every direction is perpendicular to the zero vector.
    if (Dot(v, v) > 0) ProjectPointOnPlane(axis, axis, v);
    axis.Normalize();
    out = axis;
}

void RotatePointAboutAxis(Vec3& out, const Vec3& axis, const Vec3& point, float degrees) {
    // Into a frame whose z is the axis, about z, and back.
    const Vec3& f = axis;
    Vec3 r;
    MakePerpendicular(r, f);
    const Vec3 u = Cross(r, f);
    const auto [s, c] = sSinCos(degrees);

    // The rows are unit vectors at right angles, so the transpose that `m` starts as is also the
    // inverse. This holds only for a unit `axis`. The frame is left-handed (r x u is -f), which is
    // why the signs in `aboutZ` turn counter-clockwise about the axis.
    const float toFrame[9] = {r.x, r.y, r.z, u.x, u.y, u.z, f.x, f.y, f.z};
    const float aboutZ[9] = {c, s, 0, -s, c, 0, 0, 0, 1};
    float m[9] = {r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z};
    Matrix33Multiply(m, aboutZ, m);
    Matrix33Multiply(m, toFrame, m);

    const Vec3 rows[3] = {{m[0], m[1], m[2]}, {m[3], m[4], m[5]}, {m[6], m[7], m[8]}};
    out = ToAxes(point, rows);
}

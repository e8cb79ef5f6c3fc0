#pragma once

// Matrices are row-major and act on row vectors: a point is (x, y, z, 1) * M, with the translation in
// elements 12 to 14. In memory that is also the layout of OpenGL and Direct3D. Outputs may be inputs.

#include "lumra/MathTypes.h"

/// out = a * b.
void Matrix33Multiply(const float a[9], const float b[9], float out[9]);

void Matrix44Identity(float out[16]);

/// out = b * a: transforming by `out` is transforming by `b`, then by `a`.
void Matrix44Multiply(const float a[16], const float b[16], float out[16]);

/// A singular affine matrix gives the identity, any other singular matrix non-finite values.
void Matrix44Invert(const float m[16], float out[16]);

/// (direction, 0) * m.
inline Vec3 Matrix44TransformVector(const Vec3& v, const float m[16]) {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

/// (point, 1) * m for an affine `m`.
inline Vec3 Matrix44TransformPoint(const Vec3& point, const float m[16]) {
    return Matrix44TransformVector(point, m) + Vec3{m[12], m[13], m[14]};
}

/// (point, 1) * m, divided by its w, which is not tested for zero.
void Matrix44ProjectPoint(Vec3& out, const Vec3& point, const float m[16]);

/// Splits an affine matrix into scale, then rotation, then translation; each output is optional.
/// The rotation comes as a quaternion (w, x, y, z) and as radians about x, then y, then z. A mirroring
/// matrix gets three negative scales. Returns false, writing nothing, when `m` is NULL.
bool DecomposeMatrix(const float* m, Vec3* translation, Vec3* scale, float* quaternion, Vec3* angles);

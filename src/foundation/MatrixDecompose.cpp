#include <cmath>

#include "foundation/Matrix.h"

namespace {

/// Takes the scale out of the upper 3 x 3 and returns it; `rotation` is what remains, row by row.
Vec3 sExtractScale(const float m[16], Vec3 rotation[3]) {
    const Vec3 first{m[0], m[1], m[2]};
    Vec3 scale;
    for (int i = 0; i < 3; ++i) {
        Vec3 row{m[4 * i], m[4 * i + 1], m[4 * i + 2]};
        if (i > 0) row -= first * Dot(row, first);
        scale[i] = Length(row);
        // A collapsed axis has no direction to give.
        rotation[i] = scale[i] > 0 ? row * (1 / scale[i]) : row;
    }

    const bool mirrors = Dot(rotation[0], Cross(rotation[1], rotation[2])) < 0;
    if (!mirrors) return scale;
    for (int i = 0; i < 3; ++i) rotation[i] = -rotation[i];
    return -scale;
}

Vec3 sEulerAngles(const Vec3 r[3]) {
    constexpr float kGimbalLock = 1e-5f;
    constexpr float kQuarterTurn = 1.570795f;  // Just short of pi / 2.

    const float sinY = -r[0].z;
    // Not sqrt(1 - sin^2): near the lock that is all rounding error, or NaN.
    const float cosY = std::hypot(r[0].x, r[0].y);
    if (cosY < kGimbalLock) return {std::atan2(-r[2].y, r[1].y), sinY > 0 ? kQuarterTurn : -kQuarterTurn, 0};
    return {std::atan2(r[1].z, r[2].z), std::atan2(sinY, cosY), std::atan2(r[0].y, r[0].x)};
}

/// Shoemake, "Animating Rotation with Quaternion Curves": divide by the largest component.
void sQuaternion(const Vec3 r[3], float out[4]) {
    float& w = out[0];
    float* xyz = out + 1;

    const float trace = r[0].x + r[1].y + r[2].z;
    if (trace > 0) {
        w = std::sqrt(trace + 1) / 2;
        xyz[0] = (r[1].z - r[2].y) / (4 * w);
        xyz[1] = (r[2].x - r[0].z) / (4 * w);
        xyz[2] = (r[0].y - r[1].x) / (4 * w);
        return;
    }

    int i = r[1].y > r[0].x ? 1 : 0;
    if (r[2].z > r[i][i]) i = 2;
    const int j = (i + 1) % 3, k = (j + 1) % 3;
    xyz[i] = std::sqrt(r[i][i] - (r[j][j] + r[k][k]) + 1) / 2;
    w = (r[j][k] - r[k][j]) / (4 * xyz[i]);
    xyz[j] = (r[i][j] + r[j][i]) / (4 * xyz[i]);
    xyz[k] = (r[i][k] + r[k][i]) / (4 * xyz[i]);
}

}  // namespace

bool DecomposeMatrix(const float* m, Vec3* translation, Vec3* scale, float* quaternion, Vec3* angles) {
    if (!m) return false;
    Vec3 rotation[3];
    const Vec3 axisLengths = sExtractScale(m, rotation);

    if (translation) *translation = {m[12], m[13], m[14]};
    if (scale) *scale = axisLengths;
    if (quaternion) sQuaternion(rotation, quaternion);
    if (angles) *angles = sEulerAngles(rotation);
    return true;
}

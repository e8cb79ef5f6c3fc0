#pragma once

#include <array>

#include "lumra/MathTypes.h"

/// An affine transform: the images of the three local axes and of the local origin.
struct STreeMatrix {
    Vec3 mAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 mOrigin{0, 0, 0};
};

struct STreeQuat {
    float w, x, y, z;
};

inline Vec3 MatrixTransformPoint(const Vec3& point, const STreeMatrix& matrix) {
    return FromAxes(point, matrix.mAxes) + matrix.mOrigin;
}
/// The transform that applies `first`, then `second`.
STreeMatrix MatrixMultiply(const STreeMatrix& first, const STreeMatrix& second);
STreeMatrix QuatToMatrix(const STreeQuat& rotation);

struct SSinCos {
    double mSin, mCos;
};

/// A quarter of a sine wave in tenths of a degree. The look-ups below build theirs on first use.
class CSinCosTable {
public:
    static constexpr int kQuarterTurn = 900;

    CSinCosTable();
    double operator[](int tenths) const { return mSines[tenths]; }

private:
    std::array<double, kQuarterTurn + 1> mSines;
};

/// Of any whole number of tenths of a degree.
SSinCos SinCosTenths(int tenths);
/// Interpolates between tenths. An angle that is not finite counts as 0.
SSinCos SinCosDeg(double degrees);

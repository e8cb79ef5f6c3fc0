/*
 * Multiplies, inverts and projects with flat float arrays. Matrix44Invert looks at the fourth
 * column to choose between a short affine route and a general one by cofactors.
 */
#include "foundation/Matrix.h"

#include <cmath>
#include <cstring>

namespace {

template <int N>
void sMultiply(const float* left, const float* right, float* out) {
    // Collects the product apart from `out`, which may be an input that the loops still read.
    float product[N * N] = {};
    for (int i = 0; i < N; ++i) {
        for (int k = 0; k < N; ++k) {
            for (int j = 0; j < N; ++j) product[N * i + j] += left[N * i + k] * right[N * k + j];
        }
    }
    std::memcpy(out, product, sizeof product);
}

bool sIsAffine(const float m[16]) {
    // The comparison is exact: only with these four values does w stay 1 for every point.
    return m[3] == 0 && m[7] == 0 && m[11] == 0 && m[15] == 1;
}

void sInvertAffine(const float m[16], float out[16]) {
    const Vec3 x{m[0], m[1], m[2]}, y{m[4], m[5], m[6]}, z{m[8], m[9], m[10]};
    const Vec3 translation{m[12], m[13], m[14]};
    // The columns of the inverse are the cofactors of the rows.
    const Vec3 cofactors[3] = {Cross(y, z), Cross(z, x), Cross(x, y)};
    const float determinant = Dot(x, cofactors[0]);

    // The rows of `m` are in locals by now, so `out` may be `m`. This also sets the fourth column,
    // and is the whole result for a singular matrix.
    Matrix44Identity(out);
    if (determinant == 0 || std::isnan(determinant)) return;
    for (int j = 0; j < 3; ++j) {
        // Scales 2, 4, 5 give determinant 40 and first cofactor (20, 0, 0), so column 0 is (0.5,
        // 0, 0); a translation of 6 along x becomes -3.
        const Vec3 column = cofactors[j] * (1 / determinant);
        for (int i = 0; i < 3; ++i) out[4 * i + j] = column[i];
        out[12 + j] = -Dot(translation, column);
    }
}

/// The signed determinant of what is left of `m` without one row and one column.
double sCofactor(const float m[16], int row, int column) {
    // Indices step over the omitted line: with `row` 1, i = 0, 1, 2 reads rows 0, 2, 3.
    const auto at = [&](int i, int j) -> double { return m[4 * (i + (i >= row)) + j + (j >= column)]; };
    const double minor = at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
                         at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
                         at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
    return (row + column) % 2 ? -minor : minor;
}

// By cofactors rather than by 2 x 2 blocks: the upper left block of a view-projection matrix is often
// singular.
void sInvertGeneral(const float m[16], float out[16]) {
    double adjugate[16];
    // Row and column trade places to transpose the cofactors: i = 1 takes that of row 1, column 0.
    for (int i = 0; i < 16; ++i) adjugate[i] = sCofactor(m, i % 4, i / 4);
    double determinant = 0;
    // Expands along the first row of `m`, whose cofactors stand in column 0 of the adjugate.
    for (int j = 0; j < 4; ++j) determinant += m[j] * adjugate[4 * j];
    for (int i = 0; i < 16; ++i) out[i] = float(adjugate[i] / determinant);
}

}  // namespace

void Matrix33Multiply(const float a[9], const float b[9], float out[9]) {
    sMultiply<3>(a, b, out);
}

void Matrix44Identity(float out[16]) {
    for (int i = 0; i < 16; ++i) out[i] = i / 4 == i % 4 ? 1.0f : 0.0f;
}

void Matrix44Multiply(const float a[16], const float b[16], float out[16]) {
    // sMultiply forms left * right, so the operands are swapped here, unlike in Matrix33Multiply.
    sMultiply<4>(b, a, out);
}

void Matrix44Invert(const float m[16], float out[16]) {
    if (sIsAffine(m)) {
        sInvertAffine(m, out);
    } else {
        sInvertGeneral(m, out);
    }
}

void Matrix44ProjectPoint(Vec3& out, const Vec3& point, const float m[16]) {
    // `out` may be `point`, so w and the scaled point are both worked out before it is written.
    const float w = Dot(point, {m[3], m[7], m[11]}) + m[15];
    const Vec3 scaled = Matrix44TransformPoint(point, m);
    out = {scaled.x / w, scaled.y / w, scaled.z / w};
}

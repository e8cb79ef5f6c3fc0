/*
 * Composes the tree's affine transforms and finds sines and cosines in a quarter-wave table.
 * SinCosDeg interpolates between two results of SinCosTenths, which folds an angle into the one
 * quadrant that is stored.
 */
#include "frontend/elements/tree/TreeMath.h"

#include <numbers>

namespace {

constexpr int kQuarterTurn = CSinCosTable::kQuarterTurn;
constexpr int kFullTurn = 4 * kQuarterTurn;

}  // namespace

STreeMatrix MatrixMultiply(const STreeMatrix& first, const STreeMatrix& second) {
    STreeMatrix product;
    for (int axis = 0; axis < 3; ++axis) product.mAxes[axis] = FromAxes(first.mAxes[axis], second.mAxes);
    product.mOrigin = MatrixTransformPoint(first.mOrigin, second);
    return product;
}

// Expects a unit quaternion; another length would distort the axes. The origin stays at zero.
STreeMatrix QuatToMatrix(const STreeQuat& rotation) {
    const auto [w, x, y, z] = rotation;
    return {.mAxes = {{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)},
                      {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)},
                      {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)}}};
}

CSinCosTable::CSinCosTable() {
    for (int i = 0; i <= kQuarterTurn; ++i) mSines[i] = std::sin(i * std::numbers::pi / (2 * kQuarterTurn));
}

SSinCos SinCosTenths(int tenths) {
    static const CSinCosTable table;
    // A remainder keeps the sign of its dividend, so the second step is needed: -1 becomes 3599.
    const int angle = (tenths % kFullTurn + kFullTurn) % kFullTurn;
    const double rising = table[angle % kQuarterTurn];
    const double falling = table[kQuarterTurn - angle % kQuarterTurn];
    // For 1200 tenths the quadrant is 1 with 300 left over: rising is 0.5, falling 0.866, and the
    // result is a sine of 0.866 and a cosine of -0.5.
    switch (angle / kQuarterTurn) {
        case 0: return {rising, falling};
        case 1: return {falling, -rising};
        case 2: return {-rising, -falling};
        default: return {-falling, rising};
    }
}

SSinCos SinCosDeg(double degrees) {
    // Reducing first keeps the conversion to int in range for huge angles.
    const double tenths = std::isfinite(degrees) ? std::fmod(degrees, 360) * 10 : 0;
    const int whole = static_cast<int>(std::floor(tenths));
    const double fraction = tenths - whole;
    const SSinCos below = SinCosTenths(whole);
    const SSinCos above = SinCosTenths(whole + 1);
    return {std::lerp(below.mSin, above.mSin, fraction), std::lerp(below.mCos, above.mCos, fraction)};
}

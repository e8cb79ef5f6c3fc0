/*
 * Checks scalar helpers, fast roots, unit normals, vectors, planes and 4 x 4 matrices against
 * values worked out independently. Matrices are 16 floats in which a point is a row vector:
 * elements 0 to 11 hold the images of the axes and 12 to 14 the translation. The matrix tests
 * build their input with sCompose, and the decomposition test feeds the parts it gets back into
 * sCompose, so both must keep the same order of scaling and turning.
 */
#include <gmock/gmock.h>

#include <array>
#include <climits>

#include "foundation/Matrix.h"
#include "foundation/Plane.h"
#include "foundation/ScalarMath.h"
#include "foundation/UnitNormals.h"
#include "foundation/VectorMath.h"

using namespace testing;

namespace {

using Matrix = std::array<float, 16>;
constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr float kTolerance = 1e-4f;

MATCHER_P(IsNear, expected, "") {
    *result_listener << arg.x << ' ' << arg.y << ' ' << arg.z;
    // The comparison is false for NaN, so a result with a NaN in it does not match.
    return Length(arg - expected) < kTolerance;
}

/// Scales, then turns about x, y and z, then moves.
Matrix sCompose(const Vec3& scale, const Vec3& radians, const Vec3& translation) {
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Matrix m = kIdentity;
    for (int i = 0; i < 3; ++i) {
        // A linear map is known from what it does to the axes, so each scaled and turned axis
        // becomes one row of the matrix.
        Vec3 row = axes[i] * scale[i];
        for (int a = 0; a < 3; ++a) RotatePointAboutAxis(row, axes[a], row, RadiansToDegrees(radians[a]));
        for (int j = 0; j < 3; ++j) m[size_t(4 * i + j)] = row[j];
        m[size_t(12 + i)] = translation[i];
    }
    return m;
}

// Turns v by a unit quaternion stored with its scalar part first. A quarter turn about z, (0.707,
// 0, 0, 0.707), takes x to y.
Vec3 sRotate(const float q[4], const Vec3& v) {
    const Vec3 axis{q[1], q[2], q[3]};
    return v + 2 * Cross(axis, Cross(axis, v) + q[0] * v);
}

}  // namespace

TEST(ScalarMath, IsDefinedForEveryInput) {
    EXPECT_EQ(TruncToInt(-2.9), -2);
    // Values beyond 32 bits keep their low bits: 2^40 is a multiple of 2^32, which leaves 1023.
    EXPECT_EQ(TruncToInt(0x1p40 + 1023.5), 1023);
    EXPECT_EQ(TruncToInt(NAN), 0);
    EXPECT_EQ(TruncToInt(-INFINITY), 0);
    EXPECT_EQ(ClampToByte(NAN), 0);
    EXPECT_EQ(ClampToByte(1e9f), 255);
    for (const auto& [n, power] :
         {std::pair{-4, 0}, {0, 0}, {1, 1}, {3, 4}, {64, 64}, {65, 128}, {INT_MAX, 0}}) {
        EXPECT_EQ(NextPowerOfTwo(n), power);
    }
}

TEST(FastRoots, AreCloseAtEveryMagnitude) {
    BuildSqrtTable();
    EXPECT_EQ(FastSqrt(0), 0);
    EXPECT_EQ(FastSqrt(4), 2);
    EXPECT_EQ(FastSqrt(2), std::sqrt(2.0f));
    for (float x = 1e-12f; x < 1e12f; x *= 1.37f) {
        // Dividing by the true root makes the bound relative; an absolute 2e-5 would mean nothing
        // for a root of 1e-6.
        EXPECT_NEAR(FastSqrt(x) / std::sqrt(x), 1, 2e-5) << x;
        EXPECT_NEAR(FastInvSqrt(x) * std::sqrt(x), 1, 2e-3) << x;
    }
}

TEST(UnitNormals, EachFindsItself) {
    for (int i = 0; i < kNumUnitNormals; ++i) {
        EXPECT_NEAR(Length(gUnitNormals[i]), 1, 1e-5);
        // Demands that no two normals are equal, since two equal directions get one index and one
        // of them would fail.
        EXPECT_EQ(NormalIndexForDir(&gUnitNormals[i]), i);
    }
    EXPECT_EQ(NormalIndexForDir(nullptr), 0);
}

TEST(VectorMath, AxesAreRollThenPitchThenYaw) {
    const Vec3 degrees{25, 130, -70};
    // sCompose turns about x, y, z in that order, so roll, pitch and yaw go in as z, x, y of the
    // angles.
    const Matrix m =
        sCompose({1, 1, 1}, Vec3{degrees.z, degrees.x, degrees.y} * DegreesToRadians(1), {0, 0, 0});
    Vec3 forward, right, up;
    AnglesToAxes(degrees, &forward, &right, &up);
    EXPECT_THAT(forward, IsNear(Matrix44TransformVector({1, 0, 0}, m.data())));
    EXPECT_THAT(right, IsNear(Matrix44TransformVector({0, -1, 0}, m.data())));
    EXPECT_THAT(up, IsNear(Matrix44TransformVector({0, 0, 1}, m.data())));

    Vec3 turned;
    RotatePointAboutAxis(turned, Vec3{1, 1, 1} * (1 / std::sqrt(3.0f)), {1, 0, 0}, 120);
    EXPECT_THAT(turned, IsNear(Vec3{0, 1, 0}));
}

TEST(VectorMath, NormaliseProjectAndTurnAside) {
    Vec3 tiny{0, 0, 1e-5f};
    EXPECT_EQ(tiny.Normalize(), 0);
    EXPECT_EQ(tiny, (Vec3{0, 0, 1e-5f}));
    Vec3 v{3, 0, 4};
    // The result is 1 for success, not the length, which is 5; the tiny vector above gives 0 and
    // stays unchanged.
    EXPECT_EQ(v.Normalize(), 1);
    EXPECT_THAT(v, IsNear(Vec3{.6f, 0, .8f}));

    // A normal of any length takes away just the point's part along it.
    Vec3 onPlane;
    ProjectPointOnPlane(onPlane, {1, 2, 3}, {0, 0, 2});
    EXPECT_THAT(onPlane, IsNear(Vec3{1, 2, 0}));

    // From the axis least like the vector: here y.
    const Vec3 w{.6f, .48f, .64f};
    Vec3 aside;
    MakePerpendicular(aside, w);
    EXPECT_NEAR(Dot(aside, w), 0, kTolerance);
    EXPECT_NEAR(Length(aside), 1, kTolerance);
    // Perpendicular to w x y means lying in the plane of w and the y axis, so this is the y axis
    // with its part along w removed.
    EXPECT_NEAR(Dot(aside, Cross(w, {0, 1, 0})), 0, kTolerance);
    EXPECT_GT(aside.y, 0);
}

TEST(Planes, TellTheSidesOfABox) {
    // The box reaches from 1 to 3 on each axis. For the slanted normal its corners span .6 * 1 -
    // .8 * 3 = -1.8 to .6 * 3 - .8 * 1 = 1, so .9 cuts it, 1.1 has it behind and -1.9 in front. A
    // plane that touches the near face counts as FRONT.
    const struct {
        Vec3 normal;
        float dist;
        int side;
    } cases[] = {
        {{0, 1, 0}, 1, PLANE_SIDE_FRONT},          {{0, 1, 0}, 2, PLANE_SIDE_BOTH},
        {{0, 1, 0}, 3, PLANE_SIDE_BACK},           {{-1, 0, 0}, -3, PLANE_SIDE_FRONT},
        {{-1, 0, 0}, -1, PLANE_SIDE_BOTH},         {{-1, 0, 0}, 0, PLANE_SIDE_BACK},
        {{0, .6f, -.8f}, .9f, PLANE_SIDE_BOTH},    {{0, .6f, -.8f}, 1.1f, PLANE_SIDE_BACK},
        {{0, .6f, -.8f}, -1.9f, PLANE_SIDE_FRONT},
    };
    for (const auto& c : cases) {
        SPlane plane{c.normal, c.dist, uint8_t(PlaneAxisType(c.normal)), 0, 0};
        PlaneSignBits(plane);
        EXPECT_EQ(BoxPlaneSide({1, 1, 1}, {3, 3, 3}, plane), c.side) << &c - cases;
    }
}

TEST(Matrices, MultiplyAppliesTheSecondFirst) {
    Matrix move = sCompose({1, 1, 1}, {0, 0, 0}, {10, 0, 0});
    Matrix shrink = kIdentity;
    shrink[15] = 2;
    // The order shows in x: shrinking first makes w = 2, so the move adds 20 and (2 + 20) / 2 =
    // 11; moving first would give 12 / 2 = 6. The destination is also an input.
    Matrix44Multiply(move.data(), shrink.data(), move.data());
    Vec3 point{2, 4, 6};
    Matrix44ProjectPoint(point, point, move.data());
    EXPECT_THAT(point, IsNear(Vec3{11, 2, 3}));
}

TEST(Matrices, InvertInPlace) {
    // A camera that looks along x: the upper left 2 x 2 block is singular.
    const Matrix viewProjection = {0, 0, 1.1f, 1, -2, 0, 0, 0, 0, 3, 0, 0, 5, 6, -8, 2};
    for (const Matrix& m : {sCompose({2, -3, .5f}, {.3f, 1, 2}, {4, 5, 6}), viewProjection}) {
        Matrix product = m;
        Matrix44Invert(product.data(), product.data());
        Matrix44Multiply(product.data(), m.data(), product.data());
        EXPECT_THAT(product, Pointwise(FloatNear(kTolerance), kIdentity));
    }

    Matrix flat = sCompose({1, 0, 1}, {0, 0, 0}, {4, 5, 6});
    // A matrix without an inverse gives the identity, not the input or a partly reduced matrix.
    Matrix44Invert(flat.data(), flat.data());
    EXPECT_EQ(flat, kIdentity);
}

TEST(Matrices, DecomposeIntoPartsThatComposeThemAgain) {
    const Vec3 rotations[] = {{0, 0, kPi / 2}, {.3f, -.7f, 1.1f},   {3, .1f, 0},         {.1f, 3, 0},
                              {0, .1f, 3},     {.4f, kPi / 2, .9f}, {.4f, -kPi / 2, .9f}};
    for (const Vec3& size : {Vec3{1, 1, 1}, Vec3{2, 3, .7f}, Vec3{2, -3, .7f}}) {
        for (const Vec3& rotation : rotations) {
            SCOPED_TRACE(&rotation - rotations);
            const Matrix m = sCompose(size, rotation, {4, 5, 6});
            Vec3 translation, scale, angles;
            float quaternion[4];
            ASSERT_TRUE(DecomposeMatrix(m.data(), &translation, &scale, quaternion, &angles));
            // Compares composed matrices, not angles: several sets of angles give one rotation,
            // above all when the middle one is a quarter turn and the outer two act about the same
            // line.
            EXPECT_THAT(sCompose(scale, angles, translation), Pointwise(FloatNear(kTolerance), m));
            EXPECT_THAT(sRotate(quaternion, scale), IsNear(Matrix44TransformVector({1, 1, 1}, m.data())));
        }
    }
    EXPECT_FALSE(DecomposeMatrix(nullptr, nullptr, nullptr, nullptr, nullptr));
}

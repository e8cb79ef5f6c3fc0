#pragma once

#include <cmath>

#include "lumra/Abi.h"

/// A point or direction. World axes: x forward, y left, z up.
struct Vec3 {
    float x, y, z;

    Vec3() = default;
    constexpr Vec3(float x, float y, float z) : x(x), y(y), z(z) {}

    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }

    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator+(const Vec3& v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr Vec3 operator-(const Vec3& v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr Vec3 operator*(float k) const { return {x * k, y * k, z * k}; }
    constexpr Vec3& operator+=(const Vec3& v) { return *this = *this + v; }
    constexpr Vec3& operator-=(const Vec3& v) { return *this = *this - v; }
    constexpr Vec3& operator*=(float k) { return *this = *this * k; }
    constexpr bool operator==(const Vec3&) const = default;

    /// Scales to unit length and returns 1; a squared length below 1e-8 is left alone and gives 0.
    int Normalize() {
        const float squared = x * x + y * y + z * z;
        if (squared < 1e-8f) return 0;
        *this *= 1.0f / std::sqrt(squared);
        return 1;
    }
};
static_assert(sizeof(Vec3) == 12);

constexpr Vec3 operator*(float k, const Vec3& v) {
    return v * k;
}
constexpr float Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(const Vec3& v) {
    return std::sqrt(Dot(v, v));
}

/// A vector given along three axes, expressed in the space that the axes are given in.
constexpr Vec3 FromAxes(const Vec3& v, const Vec3 axes[3]) {
    return axes[0] * v.x + axes[1] * v.y + axes[2] * v.z;
}
/// The components of a vector along three orthonormal axes: the inverse of FromAxes.
constexpr Vec3 ToAxes(const Vec3& v, const Vec3 axes[3]) {
    return {Dot(v, axes[0]), Dot(v, axes[1]), Dot(v, axes[2])};
}

/// A point p is in front when Dot(normal, p) > dist.
struct SPlane {
    Vec3 normal;
    float dist;
    uint8_t type;         ///< 0, 1, 2 when the normal is the unit x, y or z vector; 3 or more otherwise
    uint8_t signbits;     ///< bit i is set when normal[i] < 0
    uint8_t normalIndex;  ///< nearest entry of the normal table

    constexpr float DistanceTo(const Vec3& point) const { return Dot(normal, point) - dist; }
};
static_assert(sizeof(SPlane) == 20);

struct SColorF {
    float r, g, b, a;

    constexpr void Set(float red, float green, float blue, float alpha) { *this = {red, green, blue, alpha}; }
    constexpr bool operator==(const SColorF&) const = default;
};

/// A vertex colour. Where `gSwapRB` applies, `r` and `b` hold each other's value.
struct alignas(4) SColor8 {
    uint8_t r, g, b, a;

    constexpr bool operator==(const SColor8&) const = default;
};

struct STexCoord {
    float s, t;
};

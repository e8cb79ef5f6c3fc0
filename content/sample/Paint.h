#pragma once

// What the sample's textures are painted with. Colours are red, green and blue from 0 to 1.

#include <algorithm>

#include "content/ImageWriter.h"
#include "lumra/MathTypes.h"

namespace content::sample {

constexpr Vec3 Rgb(uint32_t hex) {
    return Vec3(float(hex >> 16), float(hex >> 8 & 0xFF), float(hex & 0xFF)) * (1 / 255.0f);
}

template <class T>
constexpr T Mix(const T& from, const T& to, float share) {
    return from + (to - from) * share;
}

/// 0 up to `from` and 1 from `to` on, with an S-curve between. `from` may be the larger.
constexpr float Ramp(float from, float to, float value) {
    const float t = std::clamp((value - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

inline uint32_t Pixel(const Vec3& color, float alpha = 1) {
    const auto byte = [](float value) { return uint32_t(std::clamp(int(value * 255), 0, 255)); };
    return PackPixel(byte(color.x), byte(color.y), byte(color.z), byte(alpha));
}

/// From 0 to 1, and always the same for the same numbers.
float Chance(int a, int b = 0);

inline constexpr int kNoisePeriod = 256;
/// Fractal value noise, mostly within -1 to 1. It repeats after kNoisePeriod both ways.
float Noise(int x, int y);

/// A square image of `colorAt(x, y)`, for x and y from -1 at the top left to 1.
template <class Function>
SImage PaintCentred(int side, Function colorAt) {
    const auto centred = [step = 2.0f / side](int texel) { return (texel + 0.5f) * step - 1; };
    return MakeImage(side, side, [&](int x, int y) { return colorAt(centred(x), centred(y)); });
}

}  // namespace content::sample

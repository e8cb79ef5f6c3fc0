#pragma once

#include <cstdint>
#include <span>

#include "lumra/MathTypes.h"

inline constexpr int kCubeFaces = 6;

/// The direction, not of unit length, of a point of a face; `s` and `t` run from -1 to 1 across it.
Vec3 CubeFaceDirection(int face, float s, float t);

/// One face (+X, -X, +Y, -Y, +Z, -Z) of the cube map that turns any direction into its unit vector:
/// `size` rows of `size` texels, each the bytes x, y, z with 128 for zero.
void BuildNormalizationFace(int face, int size, std::span<uint8_t> texels);

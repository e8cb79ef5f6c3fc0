#pragma once

#include <cstdint>
#include <span>

inline constexpr int kCubeFaces = 6;

/// One face (+X, -X, +Y, -Y, +Z, -Z) of the cube map that turns any direction into its unit vector:
/// `size` rows of `size` texels, each the bytes x, y, z with 128 for zero.
void BuildNormalizationFace(int face, int size, std::span<uint8_t> texels);

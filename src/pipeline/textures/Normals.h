#pragma once

// Normals for DOT3 bump mapping. A texel is blue = z, green = x, red = y of the unit normal, each as
// 128 + 127 n, and alpha = the length of the mean of the normals that it stands for.

#include <cstdint>

#include "lumra/MathTypes.h"

/// `components` are in the order of the texel's bytes: blue first.
uint32_t PackNormal(const Vec3& components, float length);

/// The texel at (x, y) of a height map that wraps at its edges.
uint32_t NormalOfHeights(const uint8_t* heights, int width, int height, int x, int y);

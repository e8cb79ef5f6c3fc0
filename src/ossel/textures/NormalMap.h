#pragma once

// Normal maps for DOT3 bump mapping. A texel is blue = z, green = x, red = y of the unit normal, each as
// 128 + 127 n, and alpha = the length of the mean of the normals that it stands for.

#include <cstdint>



/// How much a difference in height tilts the normal.
inline constexpr float kBumpHeightScale = 4.0f;

/// Writes the normals of a height map that wraps at its edges, with blue first.
void BuildNormalMap(const uint8_t* heights, int width, int height, float scale, uint32_t* normals);

/// Replaces a level by the next smaller one, in place.
void BuildNormalMapMip(uint32_t* normals, int width, int height);

/// Uploads the normal map of `heights` into the bound texture, making its levels or, with `update`,
/// overwriting them. Repeated calls allocate nothing.
void GL_UploadNormalMap(const uint8_t* heights, int width, int height, bool withMips, bool update);
/// Gives the memory of GL_UploadNormalMap back to the host.
void FreeNormalMapScratch();

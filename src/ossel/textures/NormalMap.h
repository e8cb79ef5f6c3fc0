#pragma once

// Normal maps and their mip levels, in the texels of pipeline/textures/Normals.h.

#include <cstdint>

/// Writes the normals of a height map that wraps at its edges, with blue first.
void BuildNormalMap(const uint8_t* heights, int width, int height, uint32_t* normals);

/// Replaces a level by the next smaller one, in place.
void BuildNormalMapMip(uint32_t* normals, int width, int height);

/// Uploads the normal map of `heights` into the bound texture, making its levels or, with `update`,
/// overwriting them. Repeated calls allocate nothing.
void GL_UploadNormalMap(const uint8_t* heights, int width, int height, bool withMips, bool update);
/// Gives the memory of GL_UploadNormalMap back to the host.
void FreeNormalMapScratch();

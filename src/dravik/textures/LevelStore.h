#pragma once

// Putting an image into a texture's level lists. The next bind takes it to the device.

#include "dravik/textures/D3DTextureRecord.h"
#include "engine_link/Guard.h"

/// Whether there are pixels to store; if not, the host is told.
inline bool D3D_AssertPixels(const void* dst) {
    return LUMRA_ASSERT(dst);
}

/// Whether an image of this type gets mip-maps. Bump and environment maps that get none have that written
/// into `flags`, so that later stores agree.
bool D3D_NeedMips(int type, bool isProcedure, uint32_t& flags);

/// Stores an image of the texture's size: heights for ETT_Bump, else indices when the texture is paletted,
/// else 32-bit texels with blue first.
void D3D_SetPicImage(SD3DTexture& texture, const uint8_t* pixels, int type, bool withMips);
/// Stores a compressed image, with its levels if they are wanted and all there.
void D3D_SetPicDXT(SD3DTexture& texture, const SSourceImage& image, int type);

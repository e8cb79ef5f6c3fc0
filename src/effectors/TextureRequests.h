#pragma once

// How effectors ask the renderer for textures.

#include "engine_link/Services.h"
#include "lumra/Render3D.h"
#include "lumra/Texture.h"

/// The load flags of a texture that is never seen from afar.
inline constexpr uint32_t kWithoutMips = TF_LINEAR | TF_NOMIPS;

inline bool DeviceHasBump() {
    return gRenderer->mFeatures & (RFT_BUMP_DOT3 | RFT_BUMP_ENV);
}

/// A texture that the effector can do without: NULL, not the stand-in, when there is no such picture.
inline STexPic* LoadOptionalTexture(const char* name, uint32_t flags, int type) {
    STexPic* texture = name ? gRenderer->mfLoadTexture(name, flags, type) : nullptr;
    return texture && !(texture->mFlags & TF_PERMANENT) ? texture : nullptr;
}

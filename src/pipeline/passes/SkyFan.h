#pragma once

// What the parts of the sky have in common. All of it is built around the eye, so it never gets nearer.

#include <span>

#include "effectors/FrameState.h"
#include "pipeline/DrawBackEnd.h"

/// From the eye to the edge of the sky, in the units that scripts give its measures in.
inline constexpr float kSkyHalfSize = 16384;
inline constexpr SColorF kSkyWhite = {1, 1, 1, 1};

inline Vec3 SkyToWorld(const Vec3& point) {
    constexpr float kWorldPerSkyUnit = 1 / 16.0f;
    return gCamera.mOrigin + point * kWorldPerSkyUnit;
}

/// Brighter while the host shows a flash of lightning.
SColorF LitByFlash(const SColorF& color);

/// Draws nothing without a texture, or when the fan is out of view.
void DrawSkyFan(STexPic* texture, std::span<const SFanVertex> fan, uint32_t state);

#pragma once

// Which fixed-function light stands for what. Light 0 is the sun; light i + 1 is dynamic light i of the view.

#include <algorithm>
#include <cstdint>

#include "effectors/FrameState.h"

inline constexpr int kHardwareLights = 8;
inline constexpr int kSunLight = 0;

/// Calls `visit(number, light)` for each real dynamic light of the view that has a hardware light.
/// The device takes a position in the space of the current object, which is `mLocalOrigin`.
template <class Visit>
void ForEachHardwareLight(Visit visit) {
    for (int i = 0; i < std::min(gFrameView.mNumLights, kHardwareLights - 1); ++i) {
        if (!(gFrameView.mLights[i].mFlags & DLF_DETAIL)) visit(i + 1, gFrameView.mLights[i]);
    }
}

/// Calls `disable(number)` for each bit of `mask`, and clears it.
template <class Disable>
void DisableHardwareLights(uint32_t& mask, Disable disable) {
    for (int number = 0; number < kHardwareLights; ++number) {
        if (mask & 1u << number) disable(number);
    }
    mask = 0;
}

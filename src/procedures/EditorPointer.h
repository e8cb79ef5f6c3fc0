#pragma once

#include <cstdlib>

#include "foundation/ScalarMath.h"

/// The editor's pointer, in texels. It may be outside the texture.
struct SEditorPointer {
    int x = 0, y = 0;
    int buttons = 0;

    SEditorPointer() = default;
    SEditorPointer(int buttons, float x, float y) : x(sToTexel(x)), y(sToTexel(y)), buttons(buttons) {}
    bool operator==(const SEditorPointer&) const = default;

    /// Whether the eraser reaches a texel.
    bool Reaches(int texelX, int texelY) const {
        constexpr int kEraserReach = 12;
        return std::abs(x - texelX) + std::abs(y - texelY) <= kEraserReach;
    }

private:
    static int sToTexel(float position) {
        constexpr float kFarOutside = 65536;
        return int(ClampF(position, -kFarOutside, kFarOutside));
    }
};

#pragma once

#include "foundation/ScalarMath.h"
#include "lumra/MathTypes.h"

/// A colour that the host passes with a 2-D call, as vertex bytes. Components outside 0..1 wrap.
inline SColor8 HostColorToBytes(const SColorF& color) {
    const auto byte = [](float component) { return static_cast<uint8_t>(TruncToInt(component * 255.0f)); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

#pragma once

#include <cstdint>

/// A vertex index in the render buffer.
using RBIndex = uint16_t;

/// Whether the host may select the image library's resize for textures.
inline constexpr bool kHasImageLibrary = false;

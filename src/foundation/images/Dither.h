#pragma once

#include <cstdint>
#include <span>

/// Maps rows of `width` pixels to `palette` with Floyd-Steinberg error diffusion, in serpentine order.
/// Returns false without memory.
bool DitherToPalette(std::span<const uint32_t> pixels, int width, std::span<const uint32_t> palette,
                     uint8_t* indices);

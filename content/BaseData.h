#pragma once

// The data without which a renderer does not open: its default textures and its fonts.

#include <cstdint>
#include <string>

#include "foundation/images/Pixel.h"

namespace content {

/// "T00/notex", which every missing texture shows: 64 x 64, a checker of 2 x 2 fields with the first of
/// these colours at the top left.
inline constexpr uint32_t kNoTextureColors[2] = {PackPixel(255, 0, 255), PackPixel(64, 64, 64)};

/// The directories that the host hands to the renderer.
struct SBaseFolders {
    std::string textures;
    std::string system;
    std::string effectors;
};

/// Writes the packs T00.ltx (notex, white, fog), Lens.ltx (dot_r, dot_b) and Fonts.ltx, the glyph files of
/// the four fonts, and their script Fonts.les. Line heights are 10, 20, 20 and 20.
void WriteBaseData(const SBaseFolders& folders);

}  // namespace content

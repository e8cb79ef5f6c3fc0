#pragma once

#include <cstdint>
#include <optional>

struct SWorldSurface;

/// A rebuilt rectangle of a lightmap page.
struct SLightmapPatch {
    int x, y, width, height;
    const uint32_t* texels;  ///< Opaque, in the colour order of the pages; valid until the next rebuild.
};

/// Adds a surface's light styles, in their current colours, to the static light of the rectangle that they
/// cover, and notes that in the render log. A sum above 255 is scaled back, which keeps its hue.
/// Gives nothing when the styles cover no texel or the level has no such page. Allocates nothing.
std::optional<SLightmapPatch> BuildLightStylePatch(int page, const SWorldSurface& surface);

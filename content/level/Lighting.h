#pragma once

// Light as a level file stores it: lightmap pages, light-style rectangles and the light grid.

#include "content/level/LightBaker.h"

namespace content {

/// Where a surface's lightmap lies in its page.
struct SLightmapRect {
    /// The corners of the surface are the centres of the corner texels, so neighbours never bleed in.
    STexCoord Coordinates(float u, float v) const;

    int page = -1;
    int x = 0, y = 0, width = 1, height = 1;
};

/// Packs lightmaps into the pages of a file, shelf by shelf.
class CLightmapWriter {
public:
    CLightmapWriter(SLevelFile& file, float texelSize) : mFile(file), mTexelSize(texelSize) {}

    SLightmapRect Add(const SShape& shape, const LightFunction& light);
    /// Appends a light-style rectangle, unless the style leaves the surface dark.
    void AddStyle(const SShape& shape, const SLightmapRect& rect, const SShape::SStyle& style);

private:
    SLightmapRect Allocate(int width, int height);

    SLevelFile& mFile;
    float mTexelSize;
    int mX = 0, mShelfY = kLightmapSize, mShelfHeight = 0;
};

using GridFunction = std::function<SGridLight(const Vec3& point)>;

/// Fills the grid over sub-model 0. Points in no room are marked unused.
void WriteLightGrid(SLevelFile& file, const CRoomGraph& rooms, const GridFunction& light);

}  // namespace content

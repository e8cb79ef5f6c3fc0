#pragma once

#include "content/level/Lighting.h"

namespace content {

/// The space in which a shape counts as lying: a quad belongs to what is in front of it only.
SBox ReachOf(const SShape& shape);

/// Turns shapes into the surfaces of a file, with their vertices, lightmaps and light styles.
class CSurfaceWriter {
public:
    /// `light` is for shapes without their own; when it is empty they get no lightmap.
    CSurfaceWriter(SLevelFile& file, const CLightBaker& baker, LightFunction light, float texelSize,
                   int fogCells)
        : mFile(file),
          mBaker(baker),
          mLight(std::move(light)),
          mLightmaps(file, texelSize),
          mFogCells(fogCells) {}

    /// `fog` is the number of the volume that the shape lies in, or -1.
    void Write(const SShape& shape, int fog);

private:
    SLightmapRect WriteLight(const SShape& shape, SLevelFile::SSurface& surface);
    SLevelFile::SGeometry WriteQuad(const SShape& shape, const SLightmapRect& rect, int cells);
    SLevelFile::SGeometry WriteControlPoints(const SShape& shape, const SLightmapRect& rect);
    SLevelFile::SGeometry Append(const std::vector<SLevelFile::SVertex>& vertices,
                                 const std::vector<int>& indices);

    SLevelFile& mFile;
    const CLightBaker& mBaker;
    LightFunction mLight;
    CLightmapWriter mLightmaps;
    int mFogCells;
};

}  // namespace content

#pragma once

#include "pipeline/textures/SourceImage.h"

struct SDdsResult {
    /// None for a file that is no DDS, has an unknown format or an impossible size, or ends within level 0.
    std::optional<SSourceImage> image;
    /// The code of a DDS file that is not DXT1, DXT3 or DXT5.
    std::optional<uint32_t> unknownFourCC;
};

SDdsResult ParseDds(ByteSpan file);

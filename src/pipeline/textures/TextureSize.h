#pragma once

// Bringing an image to the size and brightness in which it is uploaded.

#include <cstdint>

#include "pipeline/textures/Texels.h"

/// No texture is resampled to more than this, whatever the device takes: squaring a file of 8192 x 1 would
/// ask for a quarter of a gigabyte.
inline constexpr int kMaxResampledSide = 4096;

struct SSizeRule {
    bool roundDown;  ///< To the power of two below, not above.
    bool square;
    bool squareDown;  ///< To the shorter side, not the longer.
    bool mayHalve;    ///< Whether r_TexResolution and r_SkyQuality apply.
};

struct STextureSize {
    int width;
    int height;

    bool operator==(const STextureSize&) const = default;
};

/// Never below 1 x 1.
STextureSize ChooseTextureSize(STextureSize source, uint32_t flags, const SSizeRule& rule);

/// `texels` at another size, by the resampler that r_TexResampleType selects.
CTexels ResizeTexels(CTexels texels, STextureSize size);

/// Whether gamma must be put into the texels of a texture with these flags, since the display has none.
bool NeedsSoftwareGamma(uint32_t flags);

#pragma once

#include <optional>

#include "lumra/Texture.h"
#include "pipeline/textures/Palette.h"
#include "pipeline/textures/Texels.h"

/// A texture's image as a file had it. The readers have checked that `data` holds all of level 0.
struct SSourceImage {
    int width = 0;  ///< 1..kMaxTextureSide, as is the height.
    int height = 0;
    int format = ETF_RGBA;  ///< Any number that a pack gives; ETextureFormat lists those with an image.
    Vec3 average = {};      ///< 0..1; black for a DDS file.
    Palette palette = {};
    /// Indices, 32-bit pixels (opaque for ETF_RGB), or blocks. None when the format has no image.
    CByteBuffer data;

    size_t PixelCount() const { return size_t(width * height); }
    bool IsCompressed() const;
};

/// PCX and GIF stay paletted, with alpha 0 at the transparent index; the others become RGB or RGBA.
/// Gives nothing for an image of no known kind or, with a message, without memory.
std::optional<SSourceImage> ConvertImage(const CImageFile& image);

/// The pixels of an uncompressed image. With TF_ALPHA in `flags`, a paletted image takes its alpha from its
/// brightest channel. TF_ALPHA is added when the image has alpha of its own.
CTexels ExpandImage(const SSourceImage& image, uint32_t& flags);

#pragma once

#include "content/ImageWriter.h"

namespace content {

/// The values are the format codes of a texture pack.
enum class ETextureFormat { Paletted = 0, Rgb = 2, Rgba = 3, Dxt1 = 8, Dxt3 = 9, Dxt5 = 10 };

/// The DXT blocks of an image and, with `withMips`, of its levels down to 1 x 1. Each block runs between
/// its darkest and brightest pixel, so one or two colours a block come out exact in 5:6:5. DXT1 is opaque.
Bytes EncodeDxt(const SImage& image, ETextureFormat format, bool withMips = true);

/// The same as a DDS file.
Bytes EncodeDds(const SImage& image, ETextureFormat format, bool withMips = true);

}  // namespace content

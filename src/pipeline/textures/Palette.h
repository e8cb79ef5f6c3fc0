#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/images/ImageFile.h"

using Palette = std::array<uint32_t, kPaletteColors>;

/// out[i] = palette[indices[i]].
void ExpandIndices(const uint8_t* indices, size_t count, const uint32_t* palette, uint32_t* out);

/// Whether any of `count` pixels has an alpha below 255.
bool AnyTranslucent(const uint32_t* pixels, size_t count);

/// Fills the kInversePaletteSize cells of `inverse`, each with the entry of the 256 that is nearest to the
/// cell's centre; the first of equally near entries wins.
void BuildInversePalette(const uint32_t* palette, uint8_t* inverse);

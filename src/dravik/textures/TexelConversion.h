#pragma once

// From the stored levels of a texture to the rows of a locked surface. Colours are 0xAARRGGBB words, and
// narrowing a channel keeps its top bits.

#include <cstddef>
#include <cstdint>

#include "pipeline/textures/MipChain.h"

/// Writes `level` into surface memory whose rows lie `pitch` bytes apart.
using FConvertLevel = void (*)(const SMipLevel& level, uint8_t* surface, ptrdiff_t pitch);

/// Colours and indices, unchanged.
void CopyRows(const SMipLevel& level, uint8_t* surface, ptrdiff_t pitch);
/// Compressed blocks. Such a surface is one run of bytes and has no pitch.
void CopyBlocks(const SMipLevel& level, uint8_t* surface, ptrdiff_t pitch);

/// Any alpha above 0 sets the alpha bit.
void ConvertTo1555(const SMipLevel& level, uint8_t* surface, ptrdiff_t pitch);
void ConvertTo0555(const SMipLevel& level, uint8_t* surface, ptrdiff_t pitch);
void ConvertTo4444(const SMipLevel& level, uint8_t* surface, ptrdiff_t pitch);
void ConvertTo0565(const SMipLevel& level, uint8_t* surface, ptrdiff_t pitch);

/// Heights to slopes, a signed byte each way; the neighbours wrap around the edges.
void ConvertToU8V8(const SMipLevel& level, uint8_t* surface, ptrdiff_t pitch);
/// The same in five bits each, at full luminance; the first and last row are their own outer neighbours.
void ConvertToU5V5L6(const SMipLevel& level, uint8_t* surface, ptrdiff_t pitch);
/// Heights to normals in 32 bits, for DOT3.
void ConvertToNormals(const SMipLevel& level, uint8_t* surface, ptrdiff_t pitch);

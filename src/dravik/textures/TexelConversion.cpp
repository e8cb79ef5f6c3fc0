/*
 * Converts one mip level at a time into the memory of a locked surface. Colors are repacked to 16
 * bits or copied as they are, while heights become slopes or normals. The 16-bit converters share
 * two loops, sPackColors and sPackSlopes, and differ in the small function that packs a texel.
 * Except for compressed blocks, rows are placed by the surface's pitch, which may be wider than
 * the row.
 */
#include "dravik/textures/TexelConversion.h"

#include <algorithm>
#include <cstring>

#include "pipeline/textures/Normals.h"

namespace {

void sStore16(uint8_t* row, int x, uint32_t value) {
    const auto texel = uint16_t(value);
    std::memcpy(row + 2 * x, &texel, sizeof texel);
}

template <class Pack>
void sPackColors(const SMipLevel& level, uint8_t* surface, ptrdiff_t pitch, Pack pack) {
    const uint8_t* in = level.bytes.data();
    for (int y = 0; y < level.height; ++y, surface += pitch) {
        for (int x = 0; x < level.width; ++x, in += sizeof(uint32_t)) {
            uint32_t color;
            std::memcpy(&color, in, sizeof color);
            sStore16(surface, x, pack(color));
        }
    }
}

// Blue comes first in memory, so on a little-endian machine the word reads 0xAARRGGBB. Each
// channel keeps its top five bits: 0x00FF8040 becomes 0x7C00 | 0x0200 | 0x0008 = 0x7E08.
uint32_t sPack555(uint32_t p) {
    return (p >> 9 & 0x7C00) | (p >> 6 & 0x03E0) | (p >> 3 & 0x001F);
}

/// At the bottom of a valley the two sides would cancel out, so one side alone gives the slope.
int sHorizontalSlope(int left, int centre, int right) {
    // Heights 90, 40, 90 give 50 instead of 0, while the slope 90, 60, 40 gives 90 - 40 = 50 as
    // usual. A peak such as 40, 90, 40 still gives 0.
    return centre < left && centre < right ? left - centre : left - right;
}

// Walks a level of one-byte heights and packs the slopes across and down for each texel. Columns
// always wrap round to the other side. Rows wrap only with `wrapRows`; without it an edge row
// stands in for its own missing neighbour, which halves the span measured there.
template <class Pack>
void sPackSlopes(const SMipLevel& level, uint8_t* surface, ptrdiff_t pitch, bool wrapRows, Pack pack) {
    const int lastColumn = level.width - 1;
    const int lastRow = level.height - 1;
    const auto rowAt = [&](int y) { return level.bytes.data() + ptrdiff_t(y) * level.width; };
    for (int y = 0; y <= lastRow; ++y, surface += pitch) {
        const uint8_t* row = rowAt(y);
        const uint8_t* above = rowAt(y > 0 ? y - 1 : wrapRows ? lastRow : y);
        const uint8_t* below = rowAt(y < lastRow ? y + 1 : wrapRows ? 0 : y);
        for (int x = 0; x <= lastColumn; ++x) {
            const int du =
                sHorizontalSlope(row[x > 0 ? x - 1 : lastColumn], row[x], row[x < lastColumn ? x + 1 : 0]);
            sStore16(surface, x, pack(du, above[x] - below[x]));
        }
    }
}

}  // namespace

void CopyRows(const SMipLevel& level, uint8_t* surface, ptrdiff_t pitch) {
    // Derived from the byte count, so the same routine serves indices and 32-bit texels: 64 x 32
    // texels in 8192 bytes make rows of 256.
    const size_t rowSize = level.bytes.size() / size_t(level.height);
    for (int y = 0; y < level.height; ++y)
        std::memcpy(surface + y * pitch, &level.bytes[size_t(y) * rowSize], rowSize);
}

// Compressed blocks are stored without gaps and go over in one piece. The pitch is ignored because
// DirectDraw gives the total size in its place for such surfaces.
void CopyBlocks(const SMipLevel& level, uint8_t* surface, ptrdiff_t) {
    std::ranges::copy(level.bytes, surface);
}

void ConvertTo1555(const SMipLevel& level, uint8_t* surface, ptrdiff_t pitch) {
    // A single bit is left for alpha, so any alpha above 0 becomes opaque.
    sPackColors(level, surface, pitch, [](uint32_t p) { return sPack555(p) | (p >> 24 ? 0x8000 : 0); });
}

void ConvertTo0555(const SMipLevel& level, uint8_t* surface, ptrdiff_t pitch) {
    sPackColors(level, surface, pitch, sPack555);
}

void ConvertTo4444(const SMipLevel& level, uint8_t* surface, ptrdiff_t pitch) {
    // The top four bits of each channel remain: 0x80FF8040 becomes 0x8F84.
    sPackColors(level, surface, pitch, [](uint32_t p) {
        return (p >> 16 & 0xF000) | (p >> 12 & 0x0F00) | (p >> 8 & 0x00F0) | (p >> 4 & 0x000F);
    });
}

void ConvertTo0565(const SMipLevel& level, uint8_t* surface, ptrdiff_t pitch) {
    // Green keeps six bits and the others five: 0x00FF8040 becomes 0xFC08.
    sPackColors(level, surface, pitch,
                [](uint32_t p) { return (p >> 8 & 0xF800) | (p >> 5 & 0x07E0) | (p >> 3 & 0x001F); });
}

void ConvertToU8V8(const SMipLevel& level, uint8_t* surface, ptrdiff_t pitch) {
    // Slopes are stored as signed bytes, du in the low one: du 3 and dv -2 give 0xFE03.
    sPackSlopes(level, surface, pitch, true,
                [](int du, int dv) { return uint32_t((du & 0xFF) | (dv & 0xFF) << 8); });
}

void ConvertToU5V5L6(const SMipLevel& level, uint8_t* surface, ptrdiff_t pitch) {
    constexpr int kFullLuminance = 0xFC00;
    // Dropping three bits keeps the sign in two's complement: 50 becomes 6 and -16 becomes -2,
    // stored as 0x1E. With full luminance that pair packs to 0xFFC6.
    const auto topFiveBits = [](int slope) { return slope >> 3 & 0x1F; };
    sPackSlopes(level, surface, pitch, false, [&](int du, int dv) {
        return uint32_t(topFiveBits(du) | topFiveBits(dv) << 5 | kFullLuminance);
    });
}

void ConvertToNormals(const SMipLevel& level, uint8_t* surface, ptrdiff_t pitch) {
    for (int y = 0; y < level.height; ++y, surface += pitch) {
        for (int x = 0; x < level.width; ++x) {
            // The whole level is passed, not just one height, because a normal depends on the
            // neighbouring heights.
            const uint32_t texel = NormalOfHeights(level.bytes.data(), level.width, level.height, x, y);
            std::memcpy(surface + x * sizeof texel, &texel, sizeof texel);
        }
    }
}

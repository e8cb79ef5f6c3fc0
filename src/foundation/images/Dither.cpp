/*
 * Reduces pixels to palette indices in two stages. First sBuildInverseMap finds the nearest
 * palette colour for each colour cell; then DitherToPalette walks the rows, corrects each pixel by
 * the error it inherits, looks it up in that map and passes the new error on. Indices are bytes,
 * so a palette must not exceed 256 colours.
 */
#include "foundation/images/Dither.h"

#include <algorithm>
#include <climits>

#include "engine_link/Memory.h"
#include "foundation/images/ColorCells.h"

namespace {

constexpr int kErrorUnits = 16;
// The weights add up to kErrorUnits, so a pixel hands on its whole error.
constexpr int kAhead = 7, kBelowBehind = 3, kBelow = 5, kBelowAhead = 1;

/// What a pixel inherits from its neighbours, in kErrorUnits.
using ColorError = std::array<int, kColorAxes>;

/// Claims for one palette colour the cells whose centres are nearer to it than to any colour before it.
/// Squared distances are built up axis by axis (Thomas, "Efficient Inverse Color Map Computation").
void sClaimCells(uint32_t color, uint8_t index, int* distances, uint8_t* cellToIndex) {
    int squares[kColorAxes][kCellsOnAxis[1]];
    for (int axis = 0; axis < kColorAxes; ++axis) {
        for (int i = 0; i < kCellsOnAxis[axis]; ++i) {
            // Measured from the cell's centre: cell 2 of axis 0 has its centre at 2 * 8 + 4 = 20,
            // so a channel of 25 gives -5 and a square of 25.
            const int offset = i * kCellSize[axis] + kCellSize[axis] / 2 - PixelChannel(color, axis);
            squares[axis][i] = offset * offset;
        }
    }

    // Runs in the order of CellIndex, so axis 2 must stay the innermost loop.
    int cell = 0;
    for (int c0 = 0; c0 < kCellsOnAxis[0]; ++c0) {
        for (int c1 = 0; c1 < kCellsOnAxis[1]; ++c1) {
            const int partial = squares[0][c0] + squares[1][c1];
            for (int c2 = 0; c2 < kCellsOnAxis[2]; ++c2, ++cell) {
                const int distance = partial + squares[2][c2];
                // A tie stays with the earlier colour, so a duplicate later in the palette is
                // never used.
                if (distance >= distances[cell]) continue;
                distances[cell] = distance;
                cellToIndex[cell] = index;
            }
        }
    }
}

TMemPtr<uint8_t[]> sBuildInverseMap(std::span<const uint32_t> palette) {
    TMemPtr<uint8_t[]> cellToIndex(MemAllocArray<uint8_t>(kNumColorCells));
    const TMemPtr<int[]> distances(MemAllocArray<int>(kNumColorCells));
    if (!cellToIndex || !distances) return nullptr;

    // Any real distance is smaller, so the first colour claims every cell.
    std::fill_n(distances.get(), kNumColorCells, INT_MAX);
    for (size_t i = 0; i < palette.size(); ++i)
        sClaimCells(palette[i], uint8_t(i), distances.get(), cellToIndex.get());
    return cellToIndex;
}

uint32_t sWithError(uint32_t pixel, const ColorError& error) {
    const auto channel = [&](int axis) {
        // An inherited error of 40 adds 40 / 16 = 2, and -40 subtracts 2. The clamp keeps the
        // channel within the cells of the map.
        return uint32_t(std::clamp(PixelChannel(pixel, axis) + error[size_t(axis)] / kErrorUnits, 0, 255));
    };
    return PackPixel(channel(0), channel(1), channel(2));
}

/// `here` and `below` point at the pixel's column; `step` is the row's direction.
void sSpreadError(uint32_t wanted, uint32_t shown, ColorError* here, ColorError* below, int step) {
    for (size_t axis = 0; axis < kColorAxes; ++axis) {
        // Measured against the corrected pixel, not the source pixel, so that inherited error is
        // carried further.
        const int error = PixelChannel(wanted, int(axis)) - PixelChannel(shown, int(axis));
        here[step][axis] += kAhead * error;
        below[-step][axis] += kBelowBehind * error;
        below[0][axis] += kBelow * error;
        below[step][axis] += kBelowAhead * error;
    }
}

}  // namespace

bool DitherToPalette(std::span<const uint32_t> pixels, int width, std::span<const uint32_t> palette,
                     uint8_t* indices) {
    // Two rows of errors, with a column to spill into on either side.
    const size_t stride = size_t(width) + 2;
    const TMemPtr<ColorError[]> errors(MemAllocArray<ColorError>(2 * stride));
    const TMemPtr<uint8_t[]> cellToIndex = sBuildInverseMap(palette);
    if (!errors || !cellToIndex) return false;

    // Skips the left margin, so that here[-1] and here[width] exist for the errors that the edge
    // pixels spill.
    ColorError* here = errors.get() + 1;
    ColorError* below = here + stride;
    for (int step = 1; !pixels.empty(); step = -step) {
        // The last row may be shorter than `width`.
        const int count = std::min(width, int(pixels.size()));
        for (int x = step > 0 ? 0 : count - 1; x >= 0 && x < count; x += step) {
            const uint32_t wanted = sWithError(pixels[size_t(x)], here[x]);
            indices[x] = cellToIndex[size_t(CellIndexOfPixel(wanted))];
            sSpreadError(wanted, palette[indices[x]], here + x, below + x, step);
        }
        pixels = pixels.subspan(size_t(count));
        indices += count;
        std::swap(here, below);
        // `below` is now the finished row. Its errors are spent and would be counted again if they
        // stayed, so it is cleared with both margins.
        std::fill_n(below - 1, stride, ColorError{});
    }
    return true;
}

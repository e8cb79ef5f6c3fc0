/*
 * Divides the colour cube into 65536 cells, so that a table with one entry a cell can stand in for
 * a search by colour.
 */
#pragma once

// The quantizer's colour space: cells of 5, 6 and 5 bits for channels 0, 1 and 2.

#include <array>
#include <cstdint>

#include "foundation/images/Pixel.h"

constexpr int kColorAxes = 3;
constexpr int kCellsOnAxis[kColorAxes] = {32, 64, 32};
constexpr int kCellSize[kColorAxes] = {8, 4, 8};
constexpr int kNumColorCells = 32 * 64 * 32;

using ColorCell = std::array<int, kColorAxes>;

constexpr int CellIndex(const ColorCell& cell) {
    return (cell[0] * kCellsOnAxis[1] + cell[1]) * kCellsOnAxis[2] + cell[2];
}

// Channels 255, 128 and 16 fall into cell (31, 32, 2), whose index is (31 * 64 + 32) * 32 + 2 =
// 64514.
constexpr int CellIndexOfPixel(uint32_t pixel) {
    return CellIndex({PixelChannel(pixel, 0) / kCellSize[0], PixelChannel(pixel, 1) / kCellSize[1],
                      PixelChannel(pixel, 2) / kCellSize[2]});
}

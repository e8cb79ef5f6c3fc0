#include "foundation/images/MedianCut.h"

#include <algorithm>

#include "engine_link/Memory.h"
#include "foundation/images/ColorCells.h"

namespace {

// How much the eye minds an error along each axis, when choosing a box and when choosing where to cut it.
constexpr int kSizeWeights[kColorAxes] = {598, 587, 228};
constexpr int kCutWeights[kColorAxes] = {346, 242, 214};

struct SBox {
    ColorCell min, max;  ///< Inclusive.
    int weightedSize;
    int pixels;
    int occupiedCells;
    int64_t sums[kColorAxes];  ///< Of the cell coordinates of its pixels.

    int Extent(int axis) const { return max[size_t(axis)] - min[size_t(axis)]; }
};

template <class Visitor>
void sForEachCell(const ColorCell& min, const ColorCell& max, Visitor visit) {
    ColorCell cell;
    for (cell[0] = min[0]; cell[0] <= max[0]; ++cell[0]) {
        for (cell[1] = min[1]; cell[1] <= max[1]; ++cell[1]) {
            for (cell[2] = min[2]; cell[2] <= max[2]; ++cell[2]) visit(cell);
        }
    }
}

void sCountPixels(std::span<const uint32_t> pixels, uint16_t* histogram) {
    for (const uint32_t pixel : pixels) {
        uint16_t& count = histogram[CellIndexOfPixel(pixel)];
        if (count < UINT16_MAX) ++count;
    }
}

/// The smallest box around the occupied cells of a range, which must have one.
SBox sFitBox(const uint16_t* histogram, const ColorCell& min, const ColorCell& max) {
    SBox box{};
    box.min = max;
    box.max = min;
    sForEachCell(min, max, [&](const ColorCell& cell) {
        const int count = histogram[CellIndex(cell)];
        if (count == 0) return;
        box.pixels += count;
        ++box.occupiedCells;
        for (size_t axis = 0; axis < kColorAxes; ++axis) {
            box.min[axis] = std::min(box.min[axis], cell[axis]);
            box.max[axis] = std::max(box.max[axis], cell[axis]);
            box.sums[axis] += count * cell[axis];
        }
    });
    for (int axis = 0; axis < kColorAxes; ++axis) {
        box.weightedSize += kSizeWeights[axis] * box.Extent(axis) * box.Extent(axis);
    }
    return box;
}

size_t sAxisToCut(const SBox& box) {
    const auto length = [&](int axis) { return kCutWeights[axis] * box.Extent(axis); };
    const int longer = length(1) < length(0) ? 0 : 1;
    return size_t(length(longer) < length(2) ? 2 : longer);
}

/// Leaves the lower half in `box` and returns the upper one.
SBox sCut(const uint16_t* histogram, SBox& box) {
    const size_t axis = sAxisToCut(box);
    ColorCell lowerMax = box.max, upperMin = box.min;
    lowerMax[axis] = (box.min[axis] + box.max[axis]) / 2;
    upperMin[axis] = lowerMax[axis] + 1;

    const SBox upper = sFitBox(histogram, upperMin, box.max);
    box = sFitBox(histogram, box.min, lowerMax);
    return upper;
}

/// Returns how many of `boxes` it made.
size_t sCutBoxes(const uint16_t* histogram, std::span<SBox> boxes) {
    boxes[0] = sFitBox(histogram, {0, 0, 0}, {kCellsOnAxis[0] - 1, kCellsOnAxis[1] - 1, kCellsOnAxis[2] - 1});
    size_t count = 1;
    while (count < boxes.size()) {
        // The first half of the colours goes where there are many shades, the rest where errors are large.
        const int SBox::*merit = count < boxes.size() / 2 ? &SBox::occupiedCells : &SBox::weightedSize;
        SBox& best = *std::ranges::max_element(boxes.first(count), {}, merit);
        if (best.*merit < 2) break;
        boxes[count++] = sCut(histogram, best);
    }
    return count;
}

/// The average of the centres of the pixels' cells.
uint32_t sBoxColor(const SBox& box) {
    const auto channel = [&](int axis) {
        const int64_t toCentres = int64_t(kCellSize[axis] / 2) * (box.pixels & ~1);
        return uint32_t((kCellSize[axis] * box.sums[axis] + toCentres) / box.pixels);
    };
    return PackPixel(channel(0), channel(1), channel(2));
}

}  // namespace

int MedianCut(std::span<const uint32_t> pixels, std::span<uint32_t> palette, uint8_t* cellToIndex) {
    const TMemPtr<uint16_t[]> histogram(MemAllocArray<uint16_t>(kNumColorCells));
    const TMemPtr<SBox[]> storage(MemAllocArray<SBox>(palette.size()));
    if (!histogram || !storage || pixels.empty()) return 0;

    sCountPixels(pixels, histogram.get());
    const std::span<SBox> boxes(storage.get(), sCutBoxes(histogram.get(), {storage.get(), palette.size()}));
    std::ranges::sort(boxes, std::ranges::greater(), &SBox::pixels);

    for (size_t i = 0; i < boxes.size(); ++i) {
        palette[i] = sBoxColor(boxes[i]);
        sForEachCell(boxes[i].min, boxes[i].max,
                     [&](const ColorCell& cell) { cellToIndex[CellIndex(cell)] = uint8_t(i); });
    }
    return int(boxes.size());
}

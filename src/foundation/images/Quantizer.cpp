/*
 * Turns a picture into palette indices in two stages: MedianCut picks the colours and fills a
 * table from colour cell to index, then each pixel is either looked up there or dithered against
 * the palette.
 */
#include "foundation/images/Quantizer.h"

#include <algorithm>
#include <utility>

#include "foundation/ByteBuffer.h"
#include "foundation/images/ColorCells.h"
#include "foundation/images/Dither.h"
#include "foundation/images/ImageFile.h"
#include "foundation/images/MedianCut.h"

bool QuantizeImage(const uint32_t* pixels, int pixelCount, int width, uint8_t*& indices, uint32_t*& palette,
                   int& colorCount, bool dither) {
    // Zeroed at once, so that each failure below reports no colours.
    const int wanted = std::exchange(colorCount, 0);
    if (pixelCount < 1 || width < 1 || wanted < 1 || wanted > kPaletteColors) return false;
    if (!indices) indices = new uint8_t[size_t(pixelCount)];
    if (!palette) palette = new uint32_t[size_t(wanted)];
    const CByteBuffer cellToIndex(kNumColorCells);
    if (!indices || !palette || !cellToIndex) return false;

    const std::span<const uint32_t> image(pixels, size_t(pixelCount));
    const int made = MedianCut(image, {palette, size_t(wanted)}, cellToIndex.Data());
    if (made == 0) return false;
    std::fill(palette + made, palette + wanted, 0);

    if (dither) {
        // Dithering sees just the colours made, so it cannot pick one of the zeroed entries behind
        // them.
        if (!DitherToPalette(image, width, {palette, size_t(made)}, indices)) return false;
    } else {
        std::ranges::transform(image, indices,
                               [&](uint32_t pixel) { return cellToIndex.Data()[CellIndexOfPixel(pixel)]; });
    }
    colorCount = made;
    return true;
}

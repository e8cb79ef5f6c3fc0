/*
 * Looks up palette entries by index and builds the table for the opposite way, from a colour to
 * its nearest entry.
 */
#include "pipeline/textures/Palette.h"

#include <algorithm>
#include <climits>

#include "foundation/images/TextureImage.h"

void ExpandIndices(const uint8_t* indices, size_t count, const uint32_t* palette, uint32_t* out) {
    for (size_t i = 0; i < count; ++i) out[i] = palette[indices[i]];
}

bool AnyTranslucent(const uint32_t* pixels, size_t count) {
    // Alpha is the top byte, so comparing the whole pixel tests it whatever the colour is.
    return std::any_of(pixels, pixels + count, [](uint32_t pixel) { return pixel < kOpaqueBlack; });
}

void BuildInversePalette(const uint32_t* palette, uint8_t* inverse) {
    for (int cell = 0; cell < kInversePaletteSize; ++cell) {
        // A cell number holds five bits per channel, channel 0 lowest. Cell 33 is (1, 1, 0), with
        // its centre at (12, 12, 4).
        const int centre[] = {(cell & 31) * 8 + 4, (cell >> 5 & 31) * 8 + 4, (cell >> 10) * 8 + 4};
        int nearest = INT_MAX;
        for (int entry = 0; entry < kPaletteColors; ++entry) {
            int distance = 0;
            for (int channel = 0; channel < 3; ++channel) {
                const int difference = PixelChannel(palette[entry], channel) - centre[channel];
                distance += difference * difference;
            }
            if (distance < nearest) {
                nearest = distance;
                inverse[cell] = uint8_t(entry);
            }
        }
    }
}

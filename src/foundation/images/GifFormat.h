#pragma once

#include <cstdint>

constexpr uint8_t kGifExtension = '!';
constexpr uint8_t kGifImage = ',';

// Labels of extensions.
constexpr uint8_t kGifPlainText = 1;
constexpr uint8_t kGifGraphicControl = 249;
constexpr uint8_t kGifComment = 254;
constexpr uint8_t kGifApplication = 255;

// Flags of the screen and image descriptors. A colour table has 2 << (flags & kGifTableSizeBits) entries.
constexpr int kGifHasTable = 0x80;
constexpr int kGifInterlaced = 0x40;
constexpr int kGifTableSizeBits = 7;

/// Flag of the graphic control extension.
constexpr int kGifHasTransparency = 1;

/// Calls `visit(y)` for the rows of a picture in the order in which they are stored.
template <class Visitor>
void ForEachGifRow(int height, bool interlaced, Visitor visit) {
    const auto pass = [&](int first, int step) {
        for (int y = first; y < height; y += step) visit(y);
    };
    if (!interlaced) return pass(0, 1);
    pass(0, 8);
    pass(4, 8);
    pass(2, 4);
    pass(1, 2);
}

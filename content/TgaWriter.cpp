/*
 * Turns an image into the bytes of a TGA file: the header, then the colour map if there is one,
 * then the rows in stored order. Both overloads of EncodeTga end in one encoder. An indexed image
 * goes in with its indices as pixels and its palette beside them, and a palette with entries is
 * what selects the mapped type.
 */
#include <algorithm>
#include <bit>

#include "content/ImageWriter.h"
#include "foundation/images/TgaFormat.h"

namespace content {
namespace {

// At 8 bits just the red channel is stored, as a grey level or as an index. The 16-bit form keeps
// the top five bits of each channel and leaves the highest bit clear: red 255, green 128, blue 0
// gives 31 << 10 | 16 << 5 = 0x7E00.
void sWriteColor(CByteWriter& out, uint32_t pixel, int bits) {
    const uint32_t red = PixelChannel(pixel, 0), green = PixelChannel(pixel, 1),
                   blue = PixelChannel(pixel, 2);
    switch (bits) {
        case 8: out.U8(red); break;
        case 24: out.U8(blue).U8(green).U8(red); break;
        case 32: out.U32(SwapRedAndBlue(pixel)); break;
        default: out.U16(red >> 3 << 10 | green >> 3 << 5 | blue >> 3); break;
    }
}

void sWriteRunLengthRow(CByteWriter& out, std::span<const uint32_t> row, int bits) {
    while (!row.empty()) {
        const std::span<const uint32_t> reach = row.first(std::min<size_t>(row.size(), kTgaMaxPacket));
        const bool repeats = reach.size() > 1 && reach[0] == reach[1];
        // A run ends at the first different pixel, and a raw packet ends just before the next
        // equal pair, so that the pair can start a run. A A A B C C becomes a run of 3, a raw
        // packet of 1 and a run of 2. The count is at least 1, so the loop moves on.
        const auto end = repeats
                             ? std::ranges::find_if(reach, [&](uint32_t pixel) { return pixel != reach[0]; })
                             : std::ranges::adjacent_find(reach);
        const size_t count = size_t(end - reach.begin());

        out.U8(uint32_t(count - 1) | (repeats ? kTgaRunPacket : 0));
        for (const uint32_t pixel : reach.first(repeats ? 1 : count)) sWriteColor(out, pixel, bits);
        row = row.subspan(count);
    }
}

/// With a colour map, the image's red channel holds the indices.
Bytes sEncode(const SImage& image, std::span<const uint32_t> map, const STgaOptions& options) {
    const bool mapped = !map.empty();
    const int bits = mapped ? 8 : options.bitsPerPixel;
    const int type = mapped ? kTgaMapped : bits == 8 ? kTgaGrey : kTgaTrueColor;
    const int alphaBits = bits == 32 ? 8 : 0;
    // The header holds the base-two logarithm, so an interleave of 1, 2 or 4 becomes 0, 1 or 2.
    const int interleave = std::countr_zero(unsigned(options.interleave));

    CByteWriter out;
    out.U8(0).U8(mapped).U8(uint32_t(type | (options.runLength ? kTgaRunLength : 0)));
    out.U16(0).U16(uint32_t(map.size())).U8(uint32_t(mapped ? options.bitsPerPixel : 0));
    out.U16(0).U16(0).I16(image.width).I16(image.height).U8(uint32_t(bits));
    out.U8(uint32_t(alphaBits | (options.topFirst ? kTgaTopFirst : 0) | interleave << kTgaInterleaveShift));
    for (const uint32_t color : map) sWriteColor(out, color, options.bitsPerPixel);

    for (int pass = 0; pass < options.interleave; ++pass) {
        // With interleave 4 and 10 rows, the stored order is 0, 4, 8, 1, 5, 9, 2, 6, 3, 7.
        // Bottom-first files count these from the last image row, so stored row 0 is y = 9.
        for (int stored = pass; stored < image.height; stored += options.interleave) {
            const int y = options.topFirst ? stored : image.height - 1 - stored;
            const std::span<const uint32_t> row(image.pixels.data() + y * image.width, size_t(image.width));
            if (options.runLength) {
                sWriteRunLengthRow(out, row, bits);
            } else {
                for (const uint32_t pixel : row) sWriteColor(out, pixel, bits);
            }
        }
    }
    return out.Take();
}

}  // namespace

Bytes EncodeTga(const SImage& image, const STgaOptions& options) {
    return sEncode(image, {}, options);
}

Bytes EncodeTga(const SIndexedImage& image, const STgaOptions& options) {
    return sEncode({image.width, image.height, {image.indices.begin(), image.indices.end()}}, image.palette,
                   options);
}

}  // namespace content

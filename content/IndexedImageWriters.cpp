// PCX and GIF.

#include <algorithm>
#include <bit>
#include <unordered_map>

#include "content/ImageWriter.h"
#include "foundation/images/GifFormat.h"
#include "foundation/images/GifLzw.h"
#include "foundation/images/ImageFile.h"
#include "foundation/images/PcxFormat.h"

namespace content {
namespace {

// Takes the palette by value to cut or pad it to `entries`; the padding is black.
void sWritePalette(CByteWriter& out, std::vector<uint32_t> palette, size_t entries) {
    palette.resize(entries);
    for (const uint32_t color : palette) {
        out.U8(PixelChannel(color, 0)).U8(PixelChannel(color, 1)).U8(PixelChannel(color, 2));
    }
}

Bytes sRow(const SIndexedImage& image, int y) {
    const auto first = image.indices.begin() + y * image.width;
    return Bytes(first, first + image.width);
}

void sWritePcxRow(CByteWriter& out, const Bytes& row) {
    for (size_t x = 0; x < row.size();) {
        uint32_t run = 1;
        while (run < kPcxMaxRun && x + run < row.size() && row[x + run] == row[x]) ++run;
        // A single byte that looks like a run mark has to go as a run of 1, or it would be read as
        // a count. The bytes 7 7 7 become kPcxRunMark | 3, then 7.
        if (run > 1 || row[x] >= kPcxRunMark) out.U8(kPcxRunMark | run);
        out.U8(row[x]);
        x += run;
    }
}

// Emits the code of the longest known phrase, then enters that phrase plus the next symbol under
// the next free code. With symbolBits 2, the symbols 1 1 1 1 give clear 4, then 1, 6, 1 and end 5.
Bytes sEncodeLzw(const Bytes& symbols, int symbolBits) {
    const uint32_t clearCode = 1u << symbolBits;
    const uint32_t endCode = clearCode + 1;
    std::unordered_map<uint32_t, uint32_t> codeOf;  // by a phrase's code and the symbol that extends it
    const auto numCodes = [&] { return clearCode + 2 + uint32_t(codeOf.size()); };

    Bytes out;
    size_t bitCount = 0;
    const auto put = [&](uint32_t code) {
        // The width is that of the highest code assigned so far; bits fill each byte from the
        // lowest.
        for (int bit = 0; bit < int(std::bit_width(numCodes() - 1)); ++bit, ++bitCount) {
            if (bitCount % 8 == 0) out.push_back(0);
            out.back() |= uint8_t((code >> bit & 1) << bitCount % 8);
        }
    };

    put(clearCode);
    for (size_t i = 0; i < symbols.size();) {
        uint32_t phrase = symbols[i++];
        // At the end of the data, ~0u matches no entry. It is still entered after the last phrase,
        // which keeps the width of the end code in step with a decoder: 4 bits in the example
        // above.
        const auto extended = [&] { return i < symbols.size() ? phrase << 8 | symbols[i] : ~0u; };
        for (; codeOf.contains(extended()); ++i) phrase = codeOf[extended()];
        put(phrase);
        if (numCodes() < kLzwMaxCodes) {
            codeOf.emplace(extended(), numCodes());
        } else {
            // The clear code goes out before the table is emptied, since put takes its width from
            // the table.
            put(clearCode);
            codeOf.clear();
        }
    }
    put(endCode);
    return out;
}

void sWriteSubBlocks(CByteWriter& out, std::span<const uint8_t> data) {
    while (!data.empty()) {
        // The length is one byte, so a sub-block holds at most 255; length 0 ends the list, even
        // for empty data.
        const size_t size = std::min<size_t>(data.size(), UINT8_MAX);
        out.U8(uint32_t(size)).Raw(data.first(size));
        data = data.subspan(size);
    }
    out.U8(0);
}

}  // namespace

Bytes EncodePcx(const SIndexedImage& image) {
    constexpr uint32_t kPaletteMark = 12;
    // PCX rows have an even number of bytes: width 5 is stored as 6, padded with index 0.
    const int storedWidth = image.width + image.width % 2;

    CByteWriter out;
    out.U32(kPcxSignature).U16(0).U16(0).I16(image.width - 1).I16(image.height - 1);
    out.Zeros(kPcxPlanesField - out.Size()).U8(1).I16(storedWidth).Align(kPcxHeaderSize);
    for (int y = 0; y < image.height; ++y) {
        Bytes row = sRow(image, y);
        row.resize(size_t(storedWidth));
        sWritePcxRow(out, row);
    }
    sWritePalette(out.U8(kPaletteMark), image.palette, kPaletteColors);
    return out.Take();
}

Bytes EncodeGif(const SIndexedImage& image, const SGifOptions& options) {
    // The size of a GIF colour table is a power of two, and the LZW data needs at least 2 bits: 5
    // colours give 3 bits and 8 entries, 2 colours give 2 bits and 4.
    const int bits = std::max(2, int(std::bit_width(image.palette.size() - 1)));
    CByteWriter table;
    sWritePalette(table, image.palette, size_t(1) << bits);
    const auto tableFlags = uint32_t(kGifHasTable | (bits - 1));

    CByteWriter out;
    out.Text("GIF89a")
        .I16(image.width)
        .I16(image.height)
        .U8(options.localPalette ? 0 : tableFlags)
        .U8(0)
        .U8(0);
    if (!options.localPalette) out.Raw(table.Data());
    if (options.transparentIndex >= 0) {
        const uint8_t control[] = {kGifHasTransparency, 0, 0, uint8_t(options.transparentIndex)};
        sWriteSubBlocks(out.U8(kGifExtension).U8(kGifGraphicControl), control);
    }

    out.U8(kGifImage).U16(0).U16(0).I16(image.width).I16(image.height);
    out.U8((options.localPalette ? tableFlags : 0) | (options.interlaced ? kGifInterlaced : 0));
    if (options.localPalette) out.Raw(table.Data());

    CByteWriter rows;
    ForEachGifRow(image.height, options.interlaced, [&](int y) { rows.Raw(sRow(image, y)); });
    sWriteSubBlocks(out.U8(uint32_t(bits)), sEncodeLzw(rows.Data(), bits));
    return out.Text(";").Take();
}

}  // namespace content

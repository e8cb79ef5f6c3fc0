#include <algorithm>

#include "foundation/ByteReader.h"
#include "foundation/images/Decoders.h"
#include "foundation/images/PcxFormat.h"

/// Reads `storedWidth` pixels and keeps those that fit `row`. What a run has beyond the row is dropped.
static void sReadRow(CByteReader& in, int storedWidth, std::span<uint8_t> row) {
    for (size_t x = 0; x < size_t(storedWidth) && in.Ok();) {
        uint8_t index = in.U8();
        size_t count = 1;
        if ((index & kPcxRunMark) == kPcxRunMark) {
            count = index & kPcxMaxRun;
            index = in.U8();
        }
        if (x < row.size()) std::fill_n(&row[x], std::min(count, row.size() - x), index);
        x += count;
    }
}

template <>
EImageError CImagePcx::mfDecode(ByteSpan file) {
    constexpr int kMaxWidth = 640, kMaxHeight = 480;
    CByteReader in(file);
    if (in.U32() != kPcxSignature) return EIE_OtherFormat;
    in.Skip(4);  // The upper left corner is taken to be (0, 0).
    const int width = in.U16() + 1;
    const int height = in.U16() + 1;
    in.Seek(kPcxPlanesField);
    const int planes = in.U8();
    // Rows are padded to an even number of bytes.
    const int storedWidth = std::max<int>(width, in.U16());
    if (width > kMaxWidth || height > kMaxHeight || planes > 1) return EIE_OtherFormat;

    CByteReader rows = in.Section(kPcxHeaderSize, int64_t(file.size()) - kPcxHeaderSize - kPaletteBytes);
    if (!rows.Require(width * height / kPcxMaxRun)) return EIE_Damaged;
    if (!mfSetSize(width, height) || !mfSetPalette(file.last(kPaletteBytes))) return EIE_Failed;

    for (int y = 0; y < height; ++y) sReadRow(rows, storedWidth, {mIndices + y * width, size_t(width)});
    mfApplyPalette();
    return rows.Ok() ? EIE_None : EIE_Damaged;
}

/*
 * Decodes the first picture of a GIF file into indices, palette and pixels. sReadHeaders gathers
 * the size, colours and flags in an SGifPicture; mfDecode then joins the packed sub-blocks,
 * unpacks them and puts the rows in order. All helpers advance one shared CByteReader, so they
 * must consume the fields exactly in file order.
 */
#include <algorithm>
#include <string_view>

#include "foundation/ByteReader.h"
#include "foundation/images/Decoders.h"
#include "foundation/images/GifFormat.h"
#include "foundation/images/GifLzw.h"

namespace {

struct SGifPicture {
    int width = 0, height = 0;
    bool interlaced = false;
    int transparentIndex = -1;
    ByteSpan colors;
};

/// Moves past a run of sub-blocks and returns the number of bytes that they hold.
int64_t sSkipSubBlocks(CByteReader& in) {
    int64_t total = 0;
    while (const int size = in.U8()) total += int64_t(in.Bytes(size).size());
    return total;
}

/// The sub-blocks' bytes in one buffer, which has no bytes when there are none or no memory for them.
CByteBuffer sJoinSubBlocks(CByteReader& in) {
    // Measures with a copy of the reader, so `in` still stands at the first sub-block for the
    // copying below.
    CByteReader counter = in;
    CByteBuffer joined(size_t(sSkipSubBlocks(counter)));
    uint8_t* out = joined.Data();
    while (const int size = in.U8()) {
        const ByteSpan block = in.Bytes(size);
        // Without a buffer the blocks are still consumed, which leaves `in` behind the run either
        // way.
        if (out) out = std::copy(block.begin(), block.end(), out);
    }
    return joined;
}

void sReadColorTable(CByteReader& in, int flags, SGifPicture& picture) {
    // Called for the screen and then for the picture, so a picture's own table replaces the global
    // one. Size bits of 7 mean 2 << 7 = 256 colours, or 768 bytes.
    if (flags & kGifHasTable) picture.colors = in.Bytes(3 * (2 << (flags & kGifTableSizeBits)));
}

bool sReadScreen(CByteReader& in, SGifPicture& picture) {
    char text[7];
    in.Text(text, sizeof text - 1);
    const std::string_view signature = text;
    if (signature != "GIF87a" && signature != "GIF89a") return false;

    in.Skip(4);  // The picture's own size counts, not the screen's.
    const int flags = in.U8();
    in.Skip(1);  // background
    const bool squarePixels = in.U8() == 0;
    sReadColorTable(in, flags, picture);
    return squarePixels;
}

bool sReadExtension(CByteReader& in, SGifPicture& picture) {
    const int label = in.U8();
    if (label != kGifGraphicControl) {
        sSkipSubBlocks(in);
        return label == kGifPlainText || label == kGifComment || label == kGifApplication;
    }

    // Its fields are the first sub-block.
    const int size = in.U8();
    // A reader of its own confines the fields to this sub-block: if it is too short, control.Ok()
    // fails instead of the next block being read as fields.
    CByteReader control(in.Bytes(size));
    // A size of 0 was already the end of the run; skipping again would swallow the block after it.
    if (size != 0) sSkipSubBlocks(in);
    const int flags = control.U8();
    control.Skip(2);  // delay
    if (flags & kGifHasTransparency) picture.transparentIndex = control.U8();
    return control.Ok();
}

/// Reads all that comes before the first picture's data.
bool sReadHeaders(CByteReader& in, SGifPicture& picture) {
    if (!sReadScreen(in, picture)) return false;
    // Passes over extensions up to the first picture. Any other block, the trailer included, makes
    // the file count as another format.
    for (int block; (block = in.U8()) != kGifImage;) {
        if (block != kGifExtension || !sReadExtension(in, picture)) return false;
    }
    in.Skip(4);  // position on the screen
    picture.width = in.U16();
    picture.height = in.U16();
    const int flags = in.U8();
    picture.interlaced = (flags & kGifInterlaced) != 0;
    sReadColorTable(in, flags, picture);
    return in.Ok();
}

}  // namespace

template <>
EImageError CImageGif::mfDecode(ByteSpan file) {
    CByteReader in(file);
    SGifPicture picture;
    if (!sReadHeaders(in, picture)) return EIE_OtherFormat;

    const int symbolBits = in.U8();
    CByteReader counter = in;
    const int64_t packedSize = sSkipSubBlocks(counter);
    // Checked before anything is allocated for the picture: 100 packed bytes can stand for at most
    // 409600 pixels, so a claim of 1000 x 1000 is refused.
    if (int64_t(picture.width) * picture.height > packedSize * kLzwMaxCodes) return EIE_Damaged;
    const CByteBuffer packed = sJoinSubBlocks(in);
    if (!packed) return EIE_Failed;

    if (!mfSetSize(picture.width, picture.height) || !mfSetPalette(picture.colors)) return EIE_Failed;
    const CByteBuffer storedRows{size_t(mfPixelCount())};
    if (!storedRows) return EIE_Failed;
    if (!DecodeGifLzw(packed.Bytes(), symbolBits, storedRows.Bytes())) return EIE_Damaged;

    const uint8_t* row = storedRows.Data();
    // The unpacked rows are in stored order and `y` says where each belongs. Interlaced, a height
    // of 8 arrives as rows 0, 4, 2, 6, 1, 3, 5, 7.
    ForEachGifRow(mHeight, picture.interlaced, [&](int y) {
        std::copy_n(row, mWidth, mIndices + y * mWidth);
        row += mWidth;
    });
    mTransparentIndex = picture.transparentIndex;
    mfApplyPalette();
    return EIE_None;
}

/*
 * Decodes a JPEG through CJpegReader, header first and then the pixels straight into mPixels, and
 * tells a lack of memory from bad data.
 */
#include "foundation/images/Decoders.h"
#include "foundation/images/JpegReader.h"

template <>
EImageError CImageJpeg::mfDecode(ByteSpan file) {
    CJpegReader reader;
    if (!reader.mfReadHeader(file)) return reader.mfOutOfMemory() ? EIE_Failed : EIE_OtherFormat;

    // A block of 8 x 8 pixels takes at least one bit.
    constexpr int kMaxPixelsPerByte = 8 * 8 * 8;
    // By this bound 100 bytes cover at most 51200 pixels; a larger claim is refused before
    // allocation.
    if (int64_t(reader.mfWidth()) * reader.mfHeight() > int64_t(file.size()) * kMaxPixelsPerByte)
        return EIE_Damaged;

    if (!mfSetSize(reader.mfWidth(), reader.mfHeight())) return EIE_Failed;
    if (reader.mfChannels() == kPixelChannels) mBitsPerPixel = 32;
    if (reader.mfReadPixels(mPixels)) return EIE_None;
    return reader.mfOutOfMemory() ? EIE_Failed : EIE_Damaged;
}

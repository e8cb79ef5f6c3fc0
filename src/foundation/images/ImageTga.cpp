/*
 * Decodes Targa pictures: the header is read and checked, then a stream hands out pixels in file
 * order while the decoder works out which row each belongs to. The stream holds the colour map and
 * the packet state, and takes the map on construction because the pixels follow it. A header that
 * does not fit gives EIE_OtherFormat, missing data EIE_Damaged, and a map or size that cannot be
 * had EIE_Failed.
 */
#include <algorithm>

#include "engine_link/Memory.h"
#include "foundation/ByteReader.h"
#include "foundation/images/Decoders.h"
#include "foundation/images/TgaFormat.h"

namespace {

constexpr int kMaxMapEntries = 16382;

struct STgaHeader {
    int mapType, imageType;
    int mapFirst, mapLength, mapBits;
    int width, height, pixelBits, descriptor;

    int Content() const { return imageType & ~kTgaRunLength; }
    bool IsMapped() const { return Content() == kTgaMapped; }
    bool IsRunLength() const { return (imageType & kTgaRunLength) != 0; }
};

STgaHeader sReadHeader(CByteReader& in) {
    STgaHeader header;
    const int idLength = in.U8();
    header.mapType = in.U8();
    header.imageType = in.U8();
    header.mapFirst = in.U16();
    header.mapLength = in.U16();
    header.mapBits = in.U8();
    in.Skip(4);  // origin
    header.width = in.U16();
    header.height = in.U16();
    header.pixelBits = in.U8();
    header.descriptor = in.U8();
    in.Skip(idLength);
    return header;
}

int sBytesFor(int bits) {
    return (bits + 7) / 8;
}

bool sIsColorSize(int bits) {
    return bits == 8 || bits == 15 || bits == 16 || bits == 24 || bits == 32;
}

bool sIsSupported(const STgaHeader& header) {
    if (header.Content() < kTgaMapped || header.Content() > kTgaGrey) return false;
    if (header.mapType != 0 && header.mapFirst + header.mapLength > kMaxMapEntries) return false;
    if (!sIsColorSize(header.pixelBits)) return false;
    // Indices are limited to 16 bits because ReadPixel takes them as one or two bytes.
    return !header.IsMapped() ||
           (header.mapType == 1 && sIsColorSize(header.mapBits) && header.pixelBits <= 16);
}

uint32_t sReadColor(CByteReader& in, int bits) {
    if (bits == 32) return SwapRedAndBlue(in.U32());
    if (bits == 24) {
        // Read in a statement of its own: the order in which arguments are evaluated is not fixed,
        // so the call below may hold one read at most.
        const uint32_t blueGreen = in.U16();
        return PackPixel(in.U8(), blueGreen >> 8, blueGreen & 0xFF);
    }
    if (bits == 8) {
        const uint8_t grey = in.U8();
        return PackPixel(grey, grey, grey);
    }
    const uint32_t packed = in.U16();
    // Repeats the field's top bits below it to reach the full range: 31 gives 248 | 7 = 255, and
    // 16 gives 128 | 4 = 132.
    const auto widen = [](uint32_t field) { return (field & 31) << 3 | (field & 31) >> 2; };
    return PackPixel(widen(packed >> 10), widen(packed >> 5), widen(packed));
}

/// Hands out the pixels in the order of the file. A packet may run on into the next row.
class CPixelStream {
public:
    /// `in` stands at the colour map.
    CPixelStream(CByteReader in, const STgaHeader& header) : mIn(in), mHeader(header) {
        if (header.mapType == 0) return;
        // Taken even when the picture does not use the map, since the pixels start behind it.
        CByteReader map = mIn.Records(header.mapLength, size_t(sBytesFor(header.mapBits)));
        if (!header.IsMapped() || !map.Ok()) return;
        // Set before the allocation, so that HasMap can tell a refused one from a picture without
        // a map. Pixel values index the table directly: with mapFirst 16 and mapLength 16 it has
        // 32 entries, the first 16 black.
        mMapSize = size_t(header.mapFirst + header.mapLength);
        mMap.reset(MemAllocArray<uint32_t>(mMapSize));
        if (!mMap) return;
        std::fill_n(mMap.get(), header.mapFirst, kOpaqueBlack);
        for (size_t i = size_t(header.mapFirst); i < mMapSize; ++i)
            mMap[i] = sReadColor(map, header.mapBits) | kOpaqueBlack;
    }

    bool Ok() const { return mIn.Ok(); }
    /// False when the host had no memory for the colour map.
    bool HasMap() const { return mMapSize == 0 || mMap; }

    /// Whether what is left of the file could hold the picture at all.
    bool MayHoldPicture() {
        const int64_t pixels = int64_t(mHeader.width) * mHeader.height;
        // A packet covers up to 128 pixels with one stored value, so 256 x 256 packed pixels of 24
        // bits need at least 512 x 3 bytes.
        return mIn.Require(mHeader.IsRunLength() ? pixels / kTgaMaxPacket : pixels,
                           size_t(sBytesFor(mHeader.pixelBits)));
    }

    uint32_t Next() {
        if (!mHeader.IsRunLength()) return ReadPixel();
        const bool startsPacket = mLeftInPacket == 0;
        if (startsPacket) {
            const int packet = mIn.U8();
            mRepeats = (packet & kTgaRunPacket) != 0;
            mLeftInPacket = (packet & ~kTgaRunPacket) + 1;
        }
        --mLeftInPacket;
        // Packet byte 0x82 reads one pixel and returns it three times; 0x02 reads three.
        if (startsPacket || !mRepeats) mPixel = ReadPixel();
        return mPixel;
    }

private:
    uint32_t ReadPixel() {
        if (!mHeader.IsMapped()) return sReadColor(mIn, mHeader.pixelBits);
        const size_t index = mHeader.pixelBits == 8 ? mIn.U8() : mIn.U16();
        return index < mMapSize ? mMap[index] : kOpaqueBlack;
    }

    CByteReader mIn;
    STgaHeader mHeader;
    TMemPtr<uint32_t[]> mMap;
    size_t mMapSize = 0;
    int mLeftInPacket = 0;
    bool mRepeats = false;
    uint32_t mPixel = 0;
};

int sRowStep(int descriptor) {
    const int interleave = descriptor >> kTgaInterleaveShift;
    return interleave == 1 ? 2 : interleave == 2 ? 4 : 1;
}

}  // namespace

template <>
EImageError CImageTga::mfDecode(ByteSpan file) {
    CByteReader in(file);
    const STgaHeader header = sReadHeader(in);
    if (!in.Ok() || !sIsSupported(header)) return EIE_OtherFormat;

    CPixelStream pixels(in, header);
    if (!pixels.MayHoldPicture()) return EIE_Damaged;
    if (!pixels.HasMap()) return EIE_Failed;
    if (!mfSetSize(header.width, header.height)) return EIE_Failed;
    mBitsPerPixel = header.pixelBits;

    const int step = sRowStep(header.descriptor);
    // Five rows with a step of 2 are stored in the order 0, 2, 4, 1, 3.
    for (int pass = 0; pass < step; ++pass) {
        for (int row = pass; row < mHeight && pixels.Ok(); row += step) {
            const int y = header.descriptor & kTgaTopFirst ? row : mHeight - 1 - row;
            // The lambda refers to the one stream: generate_n copies its generator, and a packet
            // must carry on into the next row.
            std::generate_n(mPixels + y * mWidth, mWidth, [&] { return pixels.Next(); });
        }
    }
    return pixels.Ok() ? EIE_None : EIE_Damaged;
}

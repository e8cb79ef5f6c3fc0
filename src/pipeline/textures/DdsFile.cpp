/*
 * Reads a DXT image out of a DDS file, taking size and format from fixed offsets and copying all
 * that follows the header.
 */
#include "pipeline/textures/DdsFile.h"

#include "foundation/ByteReader.h"
#include "pipeline/textures/Dxt.h"

SDdsResult ParseDds(ByteSpan file) {
    constexpr int kSizeOffset = 12;
    constexpr int kFourCCOffset = 84;
    constexpr int kPayloadOffset = 128;

    CByteReader in(file);
    if (in.U32() != FourCC("DDS ")) return {};
    SSourceImage image;
    in.Seek(kSizeOffset);
    image.height = in.I32();
    image.width = in.I32();
    in.Seek(kFourCCOffset);
    const uint32_t fourCC = in.U32();
    if (!in.Seek(kPayloadOffset)) return {};

    switch (fourCC) {
        case FourCC("DXT1"): image.format = ETF_DXT1; break;
        case FourCC("DXT3"): image.format = ETF_DXT3; break;
        case FourCC("DXT5"): image.format = ETF_DXT5; break;
        // Handing the code back tells this case apart from the other failures, which return
        // nothing.
        default: return {std::nullopt, fourCC};
    }
    if (!IsTextureSize(image.width, image.height)) return {};
    // Only level 0 has to be complete; CDxtChain checks for the smaller levels.
    if (in.Remaining() < DxtLevelSize(image.format, image.width, image.height)) return {};
    image.data = CByteBuffer::CopyOf(in.Bytes(int64_t(in.Remaining())));
    if (!image.data) return {};
    return {std::move(image), std::nullopt};
}

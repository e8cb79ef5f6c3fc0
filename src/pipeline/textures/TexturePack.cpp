/*
 * Turns a member of a texture pack into a source image. The pack file is opened under the host's
 * texture path, then a compressed twin is tried before the plain member. Each attempt parses the
 * header, settles the palette and converts the pixels with a single reader, so an own palette is
 * taken from the data offset and the pixels from right behind it.
 */
#include "pipeline/textures/TexturePack.h"

#include <cstring>

#include "engine_link/Services.h"
#include "foundation/ByteReader.h"
#include "foundation/Path.h"
#include "foundation/resources/ResFile.h"
#include "pipeline/textures/Dxt.h"
#include "pipeline/textures/TextureRecord.h"

namespace {

constexpr uint32_t kOwnPalette = 0x1;

struct STexPackHeader {
    int width;
    int height;
    int dataOffset;
    int format;
    uint32_t flags;
    Vec3 average;
};

// Reads fields in file order without checking any; the caller asks in.Ok() once afterwards.
STexPackHeader sReadHeader(CByteReader& in) {
    STexPackHeader header;
    in.Skip(32);
    header.width = in.I32();
    header.height = in.I32();
    header.dataOffset = in.I32();
    in.Skip(32);
    header.format = in.I32();
    in.Skip(4);
    header.flags = in.U32();
    in.Skip(8);
    // Stored per channel as integers up to 255, so 51 becomes 0.2.
    header.average = Vec3{float(in.I32()), float(in.I32()), float(in.I32())} * (1 / 255.0f);
    return header;
}

bool sCopyPalette(ByteSpan bytes, Palette& palette) {
    if (bytes.size() < sizeof palette) return false;
    std::memcpy(palette.data(), bytes.data(), sizeof palette);
    return true;
}

// Bytes beyond the last whole triplet are dropped: 7 bytes give 2 pixels. Without memory the loop
// is skipped and the empty buffer goes back to the caller.
CByteBuffer sWidenRgb(ByteSpan triplets) {
    const size_t count = triplets.size() / 3;
    CByteBuffer pixels(count * sizeof(uint32_t));
    for (size_t i = 0; pixels && i < count; ++i)
        pixels.As<uint32_t>()[i] = PackPixel(triplets[3 * i], triplets[3 * i + 1], triplets[3 * i + 2]);
    return pixels;
}

/// False when the member ends too soon, or, reported, when the host refuses the memory for its pixels.
bool sReadPixels(CByteReader& in, const char* member, bool allowCompressed, SSourceImage& image) {
    // 64 bits wide, so that the byte counts below cannot overflow an int.
    const auto count = int64_t(image.PixelCount());
    switch (image.format) {
        case ETF_Paletted: image.data = CByteBuffer::CopyOf(in.Bytes(count)); break;
        case ETF_RGB: image.data = sWidenRgb(in.Bytes(3 * count)); break;
        case ETF_RGBA: image.data = CByteBuffer::CopyOf(in.Bytes(4 * count)); break;
        case ETF_DXT1:
        case ETF_DXT3:
        case ETF_DXT5:
            // Only the largest level has to be complete; whatever follows it in the member is
            // copied along.
            if (!allowCompressed || in.Remaining() < DxtLevelSize(image.format, image.width, image.height))
                return false;
            image.data = CByteBuffer::CopyOf(in.Bytes(int64_t(in.Remaining())));
            break;
        default: return true;
    }
    if (image.data) return true;
    // No data although the reader is sound means that memory was refused. A member that ended
    // early fails without a report.
    if (in.Ok()) ReportNoTextureMemory(member, image.PixelCount() * sizeof(uint32_t), "pixels");
    return false;
}

EPackResult sReadMember(CResFile& pack, const char* member, bool allowCompressed, SSourceImage& image) {
    // A copy, or the container cache would keep every texture of a level in memory.
    const CByteBuffer bytes = pack.mfFileCopy(member);
    CByteReader in(bytes.Bytes(), CByteReader::kConvertByHost);
    const STexPackHeader header = sReadHeader(in);
    if (!in.Ok() || !IsTextureSize(header.width, header.height) || !in.Seek(header.dataOffset))
        return EPackResult::NotFound;

    // Clears what a failed attempt at the twin may have left in the same image.
    image = {};
    image.width = header.width;
    image.height = header.height;
    image.format = header.format;
    image.average = header.average;
    if (image.format == ETF_Paletted) {
        if (header.flags & kOwnPalette)
            sCopyPalette(in.Bytes(sizeof(Palette)), image.palette);
        else if (!sCopyPalette(pack.mfFileLoad("Palette"), image.palette))
            return EPackResult::NoPalette;
    }
    return sReadPixels(in, member, allowCompressed, image) ? EPackResult::Loaded : EPackResult::NotFound;
}

}  // namespace

EPackResult ReadPackTexture(CResFile& pack, const char* member, bool allowCompressed, SSourceImage& image) {
    char twin[kMaxPath];
    FormatText(twin, "%s_tc", member);
    // Whatever is wrong with the twin, even a missing palette, only leads on to the plain member,
    // whose result is the one returned.
    if (allowCompressed && sReadMember(pack, twin, true, image) == EPackResult::Loaded)
        return EPackResult::Loaded;
    return sReadMember(pack, member, allowCompressed, image);
}

EPackResult LoadPackTexture(const char* packFile, const char* member, bool allowCompressed,
                            SSourceImage& image) {
    char path[MAX_HOST_PATH];
    gFiles->mfMakePath(packFile, gTexturesPath, path);
    PathToBackslashes(path, path);
    CResFile pack(path);
    return pack.Open() ? ReadPackTexture(pack, member, allowCompressed, image) : EPackResult::NotFound;
}

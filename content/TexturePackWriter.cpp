/*
 * Encodes images as texture members and collects them in a container. A member is a fixed header
 * followed by pixel data: plain channels, DXT blocks or palette indices. The header carries the
 * image's mean colour, so paletted images are first expanded to colours to measure it. A palette
 * goes either inside the member or into the container as an entry of its own.
 */
#include "content/TexturePackWriter.h"

#include <utility>

namespace content {
namespace {

constexpr int kHeaderSize = 108;
constexpr size_t kPaletteEntries = 256;

uint32_t sMeanChannel(const SImage& image, int channel) {
    // A 32-bit sum could overflow at a little over 16.8 million white pixels. The mean is rounded
    // down: 255 and 0 give 127.
    uint64_t sum = 0;
    for (const uint32_t pixel : image.pixels) sum += PixelChannel(pixel, channel);
    return image.pixels.empty() ? 0 : uint32_t(sum / image.pixels.size());
}

CByteWriter sHeader(const SImage& image, ETextureFormat format, bool ownPalette) {
    CByteWriter out;
    // The three writing statements add 44, 52 and 12 bytes, which must stay equal to kHeaderSize.
    out.Zeros(32).I32(image.width).I32(image.height).I32(kHeaderSize);
    out.Zeros(32).I32(int(format)).Zeros(4).U32(ownPalette).Zeros(8);
    for (int channel = 0; channel < 3; ++channel) out.U32(sMeanChannel(image, channel));
    return out;
}

Bytes sPaletteBytes(std::span<const uint32_t> palette) {
    CByteWriter out;
    // Short palettes are filled up with opaque black and entries past 256 are dropped, so the size
    // is fixed at 1024 bytes.
    for (size_t i = 0; i < kPaletteEntries; ++i) out.U32(i < palette.size() ? palette[i] : kOpaqueBlack);
    return out.Take();
}

}  // namespace

Bytes EncodeTextureMember(const SImage& image, ETextureFormat format) {
    CByteWriter out = sHeader(image, format, false);
    if (format != ETextureFormat::Rgb && format != ETextureFormat::Rgba)
        return out.Raw(EncodeDxt(image, format)).Take();

    const int channels = format == ETextureFormat::Rgb ? 3 : 4;
    for (const uint32_t pixel : image.pixels) {
        for (int channel = 0; channel < channels; ++channel) out.U8(PixelChannel(pixel, channel));
    }
    return out.Take();
}

Bytes EncodeTextureMember(const SIndexedImage& image, EPalettePlace place) {
    const SImage colors = MakeImage(image.width, image.height, [&](int x, int y) {
        // Both lookups are checked, so too few indices or one beyond the palette throws before
        // anything is written.
        return image.palette.at(image.indices.at(size_t(y * image.width + x)));
    });
    CByteWriter out = sHeader(colors, ETextureFormat::Paletted, place == EPalettePlace::InMember);
    // The palette must stand between the header and the indices, matching the flag set in the
    // header.
    if (place == EPalettePlace::InMember) out.Raw(sPaletteBytes(image.palette));
    return out.Raw(image.indices).Take();
}

CTexturePackWriter& CTexturePackWriter::Add(std::string name, const SImage& image, ETextureFormat format) {
    mContainer.Add(std::move(name), EncodeTextureMember(image, format));
    return *this;
}

CTexturePackWriter& CTexturePackWriter::Add(std::string name, const SIndexedImage& image,
                                            EPalettePlace place) {
    mContainer.Add(std::move(name), EncodeTextureMember(image, place));
    return *this;
}

CTexturePackWriter& CTexturePackWriter::AddPalette(std::span<const uint32_t> palette) {
    mContainer.Add("Palette", sPaletteBytes(palette));
    return *this;
}

}  // namespace content

/*
 * Cuts an image into 4 x 4 blocks, from the top left, and packs each into DXT form, any alpha part
 * before the colours. EncodeDxt writes the full image and then its repeatedly halved copies.
 * EncodeDds puts a header before the same bytes, so its level count has to agree with that loop.
 */
#include "content/DxtEncoder.h"

#include <algorithm>
#include <array>
#include <bit>

namespace content {
namespace {

constexpr int kBlockSide = 4;
constexpr int kAlpha = 3;
using Block = std::array<uint32_t, kBlockSide * kBlockSide>;

/// Blocks that hang over the edge repeat the last row and column.
Block sBlockAt(const SImage& image, int left, int top) {
    Block block;
    // Pixel i lies at column i % 4, row i / 4, the order in which the codes are packed. In an
    // image 6 wide, the block at 4 reads columns 4, 5, 5, 5.
    for (int i = 0; i < int(block.size()); ++i) {
        block[size_t(i)] = image.At(std::min(left + i % kBlockSide, image.width - 1),
                                    std::min(top + i / kBlockSide, image.height - 1));
    }
    return block;
}

uint32_t sTo565(uint32_t pixel) {
    return uint32_t(PixelChannel(pixel, 0) >> 3 << 11 | PixelChannel(pixel, 1) >> 2 << 5 |
                    PixelChannel(pixel, 2) >> 3);
}

/// Where `pixel` falls on the line from `first` to `last`, in thirds.
int sNearestThird(uint32_t pixel, uint32_t first, uint32_t last) {
    int along = 0;
    int length = 0;
    for (int c = 0; c < kAlpha; ++c) {
        const int step = PixelChannel(last, c) - PixelChannel(first, c);
        along += (PixelChannel(pixel, c) - PixelChannel(first, c)) * step;
        length += step * step;
    }
    // The fraction along / length, times three, is rounded to the nearest whole. In one channel
    // from 0 to 90, pixel 40 gives (6 * 3600 + 8100) / 16200 = 1. The clamp keeps the result an
    // index for kCodeOfThird.
    return length == 0 ? 0 : std::clamp((6 * along + length) / (2 * length), 0, 3);
}

void sWriteColors(CByteWriter& out, const Block& block) {
    // Orders by the sum of the channels; the 5:6:5 word breaks ties, so two colours of equal sum
    // but different words still become the two ends.
    const auto [last, first] = std::ranges::minmax(block, {}, [](uint32_t pixel) {
        return std::pair(PixelChannel(pixel, 0) + PixelChannel(pixel, 1) + PixelChannel(pixel, 2),
                         sTo565(pixel));
    });
    // The larger word must come first, or DXT1 would read code 3 as transparent.
    const uint32_t high = sTo565(first) >= sTo565(last) ? first : last;
    const uint32_t low = high == first ? last : first;

    // Code 0 is the first word and 1 the second; 2 and 3 lie one and two thirds of the way
    // between.
    constexpr uint32_t kCodeOfThird[] = {0, 2, 3, 1};
    uint32_t codes = 0;
    // Equal words leave the codes at 0, which DXT1 reads as opaque too.
    for (size_t i = 0; i < block.size() && sTo565(high) != sTo565(low); ++i)
        codes |= kCodeOfThird[sNearestThird(block[i], high, low)] << (2 * i);
    out.U16(sTo565(high)).U16(sTo565(low)).U32(codes);
}

void sWriteExplicitAlpha(CByteWriter& out, const Block& block) {
    // The even pixel takes the low half: alphas 0xFF and 0x80 make the byte 0x8F.
    for (size_t i = 0; i < block.size(); i += 2)
        out.U8(uint32_t(PixelChannel(block[i], kAlpha) >> 4 | (PixelChannel(block[i + 1], kAlpha) & 0xF0)));
}

void sWriteInterpolatedAlpha(CByteWriter& out, const Block& block) {
    const auto alphaOf = [](uint32_t pixel) { return int(PixelChannel(pixel, kAlpha)); };
    const int high = alphaOf(std::ranges::max(block, {}, alphaOf));
    const int low = alphaOf(std::ranges::min(block, {}, alphaOf));

    constexpr uint64_t kCodeOfSeventh[] = {0, 2, 3, 4, 5, 6, 7, 1};
    uint64_t codes = 0;
    // Counts sevenths down from high, rounded: with 240 and 100, alpha 200 gives (560 + 140) / 280
    // = 2, hence code 3. Equal ends skip the loop, which would divide by zero.
    for (size_t i = 0; i < block.size() && high != low; ++i)
        codes |= kCodeOfSeventh[(14 * (high - alphaOf(block[i])) + high - low) / (2 * (high - low))]
                 << (3 * i);
    out.U8(uint32_t(high)).U8(uint32_t(low)).U32(uint32_t(codes)).U16(uint32_t(codes >> 32));
}

void sWriteLevel(CByteWriter& out, const SImage& image, ETextureFormat format) {
    for (int y = 0; y < image.height; y += kBlockSide) {
        for (int x = 0; x < image.width; x += kBlockSide) {
            const Block block = sBlockAt(image, x, y);
            if (format == ETextureFormat::Dxt3) sWriteExplicitAlpha(out, block);
            if (format == ETextureFormat::Dxt5) sWriteInterpolatedAlpha(out, block);
            sWriteColors(out, block);
        }
    }
}

SImage sHalve(const SImage& image) {
    return MakeImage(std::max(1, image.width / 2), std::max(1, image.height / 2), [&](int x, int y) {
        // A side of 1 has no second column or row, so the first counts twice.
        const int right = std::min(2 * x + 1, image.width - 1);
        const int below = std::min(2 * y + 1, image.height - 1);
        const auto mean = [&](int c) {
            return uint32_t(
                       PixelChannel(image.At(2 * x, 2 * y), c) + PixelChannel(image.At(right, 2 * y), c) +
                       PixelChannel(image.At(2 * x, below), c) + PixelChannel(image.At(right, below), c)) /
                   4;
        };
        return PackPixel(mean(0), mean(1), mean(2), mean(kAlpha));
    });
}

}  // namespace

Bytes EncodeDxt(const SImage& image, ETextureFormat format, bool withMips) {
    CByteWriter out;
    sWriteLevel(out, image, format);
    // Each level comes from the one before: 8 x 2, 4 x 1, 2 x 1, 1 x 1.
    for (SImage level = image; withMips && (level.width > 1 || level.height > 1);) {
        level = sHalve(level);
        sWriteLevel(out, level, format);
    }
    return out.Take();
}

Bytes EncodeDds(const SImage& image, ETextureFormat format, bool withMips) {
    constexpr uint32_t kHeaderSize = 124;
    constexpr uint32_t kHasSizesAndFormat = 0x81007;
    constexpr uint32_t kHasMipCount = 0x20000;
    constexpr uint32_t kPixelFormatSize = 32;
    constexpr uint32_t kIsFourCC = 0x4;
    constexpr uint32_t kCapsTexture = 0x1000;
    constexpr uint32_t kCapsMipChain = 0x400008;

    // Counts the full size and its halvings down to 1: a longer side of 8 gives 4 levels.
    const int levels = withMips ? int(std::bit_width(unsigned(std::max(image.width, image.height)))) : 0;
    const char* fourCC = format == ETextureFormat::Dxt1   ? "DXT1"
                         : format == ETextureFormat::Dxt3 ? "DXT3"
                                                          : "DXT5";

    CByteWriter out;
    out.Text("DDS ").U32(kHeaderSize).U32(kHasSizesAndFormat | (withMips ? kHasMipCount : 0));
    // This size is that of the largest level alone, hence the encoding without mips.
    out.I32(image.height).I32(image.width).U32(uint32_t(EncodeDxt(image, format, false).size()));
    out.U32(0).I32(levels).Zeros(44);
    out.U32(kPixelFormatSize).U32(kIsFourCC).Text(fourCC).Zeros(20);
    out.U32(kCapsTexture | (withMips ? kCapsMipChain : 0)).Zeros(16);
    return out.Raw(EncodeDxt(image, format, withMips)).Take();
}

}  // namespace content

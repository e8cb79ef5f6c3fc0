/*
 * Converts decoded image files into source images and source images into plain 32-bit pixels.
 * ConvertImage keeps indices and palette apart and works out the average colour; ExpandImage later
 * joins them and reports alpha through the caller's flags. Compressed images are not expanded
 * here.
 */
#include "pipeline/textures/SourceImage.h"

#include <algorithm>
#include <cstring>

#include "engine_link/Services.h"
#include "pipeline/textures/Dxt.h"

namespace {

template <class PixelAt>
Vec3 sAverageColor(size_t count, PixelAt pixelAt) {
    // 8192 x 8192 texels of 255 add up to 17112760320, which 32 bits cannot hold. The count must
    // not be 0, as the sums are divided by it.
    uint64_t sums[3] = {};
    for (size_t i = 0; i < count; ++i) {
        for (int channel = 0; channel < 3; ++channel) sums[channel] += PixelChannel(pixelAt(i), channel);
    }
    return Vec3{float(sums[0] / count), float(sums[1] / count), float(sums[2] / count)} * (1 / 255.0f);
}

void sConvertIndexed(const CImageFile& image, SSourceImage& out) {
    for (int i = 0; i < kPaletteColors; ++i) {
        const uint8_t* color = image.mPalette + 3 * i;
        // A transparent index outside the palette matches no entry, which leaves every colour
        // opaque. The palette has to be complete before the average is taken, because that looks
        // each pixel up in it.
        out.palette[size_t(i)] =
            PackPixel(color[0], color[1], color[2], i == image.mTransparentIndex ? 0 : 255);
    }
    std::memcpy(out.data.Data(), image.mIndices, out.PixelCount());
    out.average = sAverageColor(out.PixelCount(), [&](size_t i) { return out.palette[image.mIndices[i]]; });
}

void sConvertTrueColor(const CImageFile& image, SSourceImage& out) {
    // Or-ing in full alpha makes RGB pixels opaque whatever their fourth byte held; or-ing in 0
    // keeps the alpha of RGBA.
    const uint32_t forcedAlpha = out.format == ETF_RGB ? kOpaqueBlack : 0;
    std::transform(image.mPixels, image.mPixels + out.PixelCount(), out.data.As<uint32_t>(),
                   [=](uint32_t pixel) { return pixel | forcedAlpha; });
    out.average = sAverageColor(out.PixelCount(), [&](size_t i) { return image.mPixels[i]; });
}

// (200, 40, 90) gets alpha 200, and black becomes fully transparent.
uint32_t sAlphaFromBrightness(uint32_t pixel) {
    const uint8_t r = PixelChannel(pixel, 0), g = PixelChannel(pixel, 1), b = PixelChannel(pixel, 2);
    return PackPixel(r, g, b, std::max({r, g, b}));
}

}  // namespace

bool SSourceImage::IsCompressed() const {
    return DxtFlag(format) != 0;
}

std::optional<SSourceImage> ConvertImage(const CImageFile& image) {
    // This relies on the order of the enumeration: a kind placed outside the range from EIK_Pcx to
    // EIK_Png is refused.
    if (image.eKind < EIK_Pcx || image.eKind > EIK_Png) return std::nullopt;
    const bool indexed = image.eKind == EIK_Pcx || image.eKind == EIK_Gif;

    SSourceImage out;
    out.width = image.mWidth;
    out.height = image.mHeight;
    out.format = indexed ? ETF_Paletted : image.mBitsPerPixel == 32 ? ETF_RGBA : ETF_RGB;
    out.data = CByteBuffer(out.PixelCount() * (indexed ? 1 : sizeof(uint32_t)));
    if (!out.data) {
        // Dravik, the plug-in that swaps colours, gives this at the lower level for every format.
        gLog->mfMessage(out.format == ETF_RGBA || gSwapRB ? LOG_TEARDOWN : LOG_WARNING,
                        "Can't allocate memory for mip texture");
        return std::nullopt;
    }
    (indexed ? sConvertIndexed : sConvertTrueColor)(image, out);
    return out;
}

CTexels ExpandImage(const SSourceImage& image, uint32_t& flags) {
    if (!image.data || image.IsCompressed()) return {};
    if (image.format != ETF_Paletted) {
        if (image.format == ETF_RGBA) flags |= TF_ALPHA;
        return CTexels::CopyOf(image.data.Data(), image.width, image.height);
    }

    Palette palette = image.palette;
    // TF_ALPHA is a request at this point, and brightness replaces the palette's own alpha: a
    // white transparent entry becomes opaque. Below, the flag is only ever added, so a request
    // stays set even when every pixel turns out opaque.
    if (flags & TF_ALPHA) std::ranges::transform(palette, palette.begin(), sAlphaFromBrightness);
    CTexels texels(image.width, image.height);
    ExpandIndices(image.data.Data(), texels.Pixels().size(), palette.data(), texels.Data());
    if (AnyTranslucent(texels.Data(), texels.Pixels().size())) flags |= TF_ALPHA;
    return texels;
}

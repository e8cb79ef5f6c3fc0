/*
 * Scales 32-bit pictures in one of three ways: by picking single pixels, by averaging areas, or by
 * blending four neighbours. txImgResample checks the sides first, and the arithmetic of all three
 * relies on that for its divisions and integer ranges. The area average works in two passes that
 * share one routine for dealing out weights: each source row is averaged to the new width, then
 * added into a line of sums that becomes a destination row when full.
 */
#include "foundation/images/Resample.h"

#include <algorithm>

#include "engine_link/Memory.h"
#include "engine_link/Services.h"
#include "foundation/images/Pixel.h"

namespace {

// The largest side that still fits 32 bits when shifted left by kFixedShift.
constexpr int kMaxSide = 0xFFFF;
constexpr int kFixedShift = 16;

template <class Pixel>
struct TImageView {
    Pixel* pixels;
    int width, height;

    Pixel* Row(int y) const { return pixels + size_t(y) * size_t(width); }
};
using Source = TImageView<const uint32_t>;
using Destination = TImageView<uint32_t>;

void sResamplePoint(const Destination& dst, const Source& src) {
    // Columns are sampled at their centres in 16.16 fixed point, rows at their upper edge: going
    // from 4 x 4 to 2 x 2 takes columns 1 and 3 of rows 0 and 2. Rounding the step down keeps the
    // last position inside the row.
    const uint32_t step = (uint32_t(src.width) << kFixedShift) / uint32_t(dst.width);
    for (int y = 0; y < dst.height; ++y) {
        const uint32_t* in = src.Row(int(int64_t(y) * src.height / dst.height));
        uint32_t* out = dst.Row(y);
        uint32_t position = step / 2;
        for (int x = 0; x < dst.width; ++x, position += step) out[x] = in[position >> kFixedShift];
    }
}

/// What one pass of the area average tells the host when its weights do not add up.
struct SPassReports {
    const char* outOfRange;
    const char* leftOver;
};
constexpr SPassReports kRowPass = {"_txResampleX:  ARGB: out of range (%d %d %d %d)\n",
                                   "_txResampleX:  Row resampling: accf != 0!\n"};
constexpr SPassReports kColumnPass = {"txImgResample:  ARGB out of range (%d %d %d %d)\n",
                                      "txImgResample:  Img resampling: accf != 0!\n"};

// Weights for one average add up to at most 65535, so a channel reaches no more than 255 x 65535,
// which an int holds.
struct SPixelSum {
    int channels[kPixelChannels];

    void Add(uint32_t pixel, int weight) {
        for (int i = 0; i < kPixelChannels; ++i) channels[i] += PixelChannel(pixel, i) * weight;
    }

    /// The average, after which the sum starts afresh.
    uint32_t Take(int totalWeight, const SPassReports& reports) {
        uint32_t c[kPixelChannels];
        for (int i = 0; i < kPixelChannels; ++i) c[i] = uint32_t(channels[i] / totalWeight);
        if ((c[0] | c[1] | c[2] | c[3]) > 255) gLog->mfError(reports.outOfRange, c[3], c[2], c[1], c[0]);
        *this = {};
        return PackPixel(c[0], c[1], c[2], c[3]);
    }
};

/// Shares out a line of `from` items over one of `to`: each source item has `to` units to give, and each
/// destination item collects `from`. Calls `add(source, units)`, and `complete(destination)` when one is
/// full.
template <class Add, class Complete>
void sShareOut(int from, int to, const SPassReports& reports, Add add, Complete complete) {
    // Both sides total from x to units, so nothing is left at the end. From 3 items to 2, the
    // first result takes 2 units of item 0 and 1 of item 1, the second takes 1 of item 1 and 2 of
    // item 2.
    int collected = 0, destination = 0;
    for (int source = 0; source < from; ++source) {
        for (int left = to; left > 0;) {
            const int units = std::min(left, from - collected);
            add(source, units);
            left -= units;
            collected += units;
            if (collected < from) continue;
            complete(destination++);
            collected = 0;
        }
    }
    if (collected != 0) gLog->mfError("%s", reports.leftOver);
}

void sAverageRow(uint32_t* out, int outWidth, const uint32_t* in, int inWidth) {
    SPixelSum sum{};
    sShareOut(
        inWidth, outWidth, kRowPass, [&](int x, int units) { sum.Add(in[x], units); },
        [&](int x) { out[x] = sum.Take(inWidth, kRowPass); });
}

void sResampleArea(const Destination& dst, const Source& src) {
    const size_t width = size_t(dst.width);
    const TMemPtr<uint32_t[]> row(MemAllocArray<uint32_t>(width));
    const TMemPtr<SPixelSum[]> sums(MemAllocArray<SPixelSum>(width));
    // Without memory for the line buffers the picture is still scaled, just more coarsely.
    if (!row || !sums) return sResamplePoint(dst, src);

    int rowInHand = -1;
    const auto addRow = [&](int y, int units) {
        // A source row may be shared by several destination rows, so its average is kept until
        // another row is asked for.
        if (y != rowInHand) sAverageRow(row.get(), dst.width, src.Row(y), src.width);
        rowInHand = y;
        for (size_t x = 0; x < width; ++x) sums[x].Add(row[x], units);
    };
    const auto completeRow = [&](int y) {
        for (size_t x = 0; x < width; ++x) dst.Row(y)[x] = sums[x].Take(src.height, kColumnPass);
    };
    sShareOut(src.height, dst.height, kColumnPass, addRow, completeRow);
}

constexpr int kBlendUnits = 256;

/// The two source items around the centre of a destination item.
struct SNeighbours {
    int first, second;
    int secondShare;  ///< In kBlendUnits.

    SNeighbours(int destination, int from, int to) {
        // The destination centre in source units of 1/256, less half an item because source
        // centres lie there too. From 4 to 2, item 0 gives 256 - 128 = 128: halfway between items
        // 0 and 1. When enlarging, the first centres can fall below 0 and are clamped.
        const int64_t centre = int64_t(2 * destination + 1) * from * kBlendUnits / (2 * to) - kBlendUnits / 2;
        const int position = std::max(int(centre), 0);
        first = position / kBlendUnits;
        // At the far edge both neighbours are the last item, so the share no longer matters.
        second = std::min(first + 1, from - 1);
        secondShare = position % kBlendUnits;
    }

    uint32_t Blend(uint32_t a, uint32_t b) const {
        const auto channel = [&](int i) {
            const int sum =
                PixelChannel(a, i) * (kBlendUnits - secondShare) + PixelChannel(b, i) * secondShare;
            // The shares add up to 256, so adding half of that rounds to nearest and cannot exceed
            // 255.
            return uint32_t(sum + kBlendUnits / 2) / kBlendUnits;
        };
        return PackPixel(channel(0), channel(1), channel(2), channel(3));
    }
};

void sResampleBilinear(const Destination& dst, const Source& src) {
    for (int y = 0; y < dst.height; ++y) {
        const SNeighbours rows(y, src.height, dst.height);
        const uint32_t* upper = src.Row(rows.first);
        const uint32_t* lower = src.Row(rows.second);
        for (int x = 0; x < dst.width; ++x) {
            // Just two columns count however strong the reduction: from 8 to 2, the first result
            // uses columns 1 and 2 and ignores 0 and 3.
            const SNeighbours columns(x, src.width, dst.width);
            dst.Row(y)[x] = rows.Blend(columns.Blend(upper[columns.first], upper[columns.second]),
                                       columns.Blend(lower[columns.first], lower[columns.second]));
        }
    }
}

}  // namespace

EResampleMode ChooseResampleMode(int resampleType, bool hasImageLibrary) {
    if (resampleType != 0) return EResampleMode::Area;
    // The host's setting is read only when the plug-in has the image library.
    return hasImageLibrary && *gUseImageLib == 1 ? EResampleMode::ImageLibrary : EResampleMode::Point;
}

void txImgResample(uint32_t* dst, int dstWidth, int dstHeight, const uint32_t* src, int srcWidth,
                   int srcHeight, EResampleMode mode) {
    const auto [shortest, longest] = std::minmax({dstWidth, dstHeight, srcWidth, srcHeight});
    if (shortest < 1 || longest > kMaxSide) return;

    const Destination to{dst, dstWidth, dstHeight};
    const Source from{src, srcWidth, srcHeight};
    switch (mode) {
        case EResampleMode::Point: return sResamplePoint(to, from);
        case EResampleMode::Area: return sResampleArea(to, from);
        case EResampleMode::ImageLibrary: return sResampleBilinear(to, from);
    }
}

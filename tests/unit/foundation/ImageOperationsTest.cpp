/*
 * Checks image reduction, dithering, resampling, mip levels, height extraction and size rounding
 * on pictures small or regular enough to know the right answer. The quantizer's tests go through
 * sQuantize, which copies the raw arrays it is handed into an SIndexedImage and frees them, so
 * that the tests compare plain containers. The fixtures are aliases of CHostedTest, whose engine,
 * log and leak list some tests use to set host state or to look for side effects.
 */
#include <set>

#include "content/ImageWriter.h"
#include "foundation/images/Dither.h"
#include "foundation/images/Quantizer.h"
#include "foundation/images/Resample.h"
#include "foundation/images/TextureImage.h"
#include "tests/support/HostedTest.h"

using namespace testing;
using namespace content;

namespace {

using Pixels = std::vector<uint32_t>;

SIndexedImage sQuantize(const SImage& image, int colors, bool dither) {
    // QuantizeImage hands over two new arrays, which the caller must delete, and lowers colors to
    // the entries it made: 256 comes back as 1 for a picture of one colour.
    uint8_t* indices = nullptr;
    uint32_t* palette = nullptr;
    const int count = int(image.pixels.size());
    EXPECT_TRUE(QuantizeImage(image.pixels.data(), count, image.width, indices, palette, colors, dither));
    SIndexedImage result{image.width, image.height, Bytes(indices, indices + count),
                         Pixels(palette, palette + colors)};
    delete[] indices;
    delete[] palette;
    return result;
}

/// Every channel carries the value, each with its own offset.
Pixels sLevels(Pixels values) {
    for (uint32_t& value : values) value = PackPixel(value, value + 1, value + 2, value + 3);
    return values;
}

}  // namespace

using Quantizer = CHostedTest;

// The expected centre fits cells 8 levels wide in red and blue and 4 in green: 255 lies in 248 to
// 255, centre 252, while 0 gives 2 in green and 4 in blue. With dithering the palette holds the
// cell's lower corner.
TEST_F(Quantizer, GivesOneColourTheCentreOfItsCell) {
    const uint32_t red = PackPixel(255, 0, 0);
    EXPECT_THAT(sQuantize(SolidImage(4, 1, red), 256, false).palette, ElementsAre(PackPixel(252, 2, 4)));
    EXPECT_THAT(sQuantize(SolidImage(1, 1, red), 256, true).palette, ElementsAre(PackPixel(248, 0, 0)));
    // As many pixels as would wrap a cell's count to zero.
    EXPECT_EQ(sQuantize(SolidImage(256, 256, red), 256, false).palette.size(), 1u);
}

TEST_F(Quantizer, PutsTheMostUsedColourFirst) {
    const SIndexedImage result =
        sQuantize({6, 1, {0xFF, 0xFF00, 0xFF00, 0xFF00, 0xFF0000, 0xFF0000}}, 256, false);
    EXPECT_THAT(result.indices, ElementsAre(2, 0, 0, 0, 1, 1));
}

TEST_F(Quantizer, StaysCloseToARichPicture) {
    const SImage image =
        MakeImage(64, 64, [](uint32_t x, uint32_t y) { return PackPixel(4 * x, 4 * y, x * y / 16); });
    for (const bool dither : {false, true}) {
        const SIndexedImage result = sQuantize(image, 256, dither);
        EXPECT_EQ(std::set(result.indices.begin(), result.indices.end()).size(), 256u);
        int error = 0;
        for (size_t i = 0; i < image.pixels.size(); ++i) {
            for (int c = 0; c < 3; ++c) {
                error += std::abs(PixelChannel(result.palette[result.indices[i]], c) -
                                  PixelChannel(image.pixels[i], c));
            }
        }
        EXPECT_LT(error / (3.0 * 64 * 64), 6) << dither;
    }
    EXPECT_THAT(mfLeaks(), IsEmpty());
}

TEST_F(Quantizer, DitheringKeepsTheAverageOfEachBand) {
    constexpr int kSide = 32, kBands = 16;
    const SImage steps =
        MakeImage(kBands * kSide, kSide, [](uint32_t x, int) { return x / kSide * 0x101010; });
    const SIndexedImage result = sQuantize(steps, 4, true);
    int sums[kBands] = {};
    for (size_t i = 0; i < result.indices.size(); ++i) {
        // A row has 512 pixels, so i / 32 counts band pieces over all rows and the remainder by 16
        // is the band: pixel 552, at x = 40 of the second row, gives 17 and then band 1.
        sums[i / kSide % kBands] += PixelChannel(result.palette[result.indices[i]], 1);
    }
    // Between the darkest and the brightest colour of the palette.
    for (int band = 3; band < 13; ++band)
        EXPECT_NEAR(sums[band] / double(kSide * kSide), 16 * band, 3) << band;
}

TEST_F(Quantizer, DithersRowsInTurnFromEitherSide) {
    const Pixels grey(12, PackPixel(100, 100, 100));
    uint8_t indices[12];
    // The first row agrees with passing 7/16 of each error to the next pixel: 100 turns black,
    // 143.75 white, then about 51 and 122 both black, being below 127.5.
    ASSERT_TRUE(DitherToPalette(grey, 4, Pixels{PackPixel(0, 0, 0), PackPixel(255, 255, 255)}, indices));
    // Worked by hand; the middle row, taken from the left, would be 0 1 0 1.
    EXPECT_THAT(indices, ElementsAre(0, 1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0));
}

using Resampler = CHostedTest;

TEST_F(Resampler, ScalesRowsAndColumns) {
    using enum EResampleMode;
    const struct {
        EResampleMode mode;
        // Rows and columns are listed apart because point sampling differs: of 0 1 2 3 it takes 1
        // and 3 along a row but 0 and 2 down a column. Area weighs by overlap and truncates: 0 100
        // 250 becomes (0 + 50) / 1.5 = 33 and (50 + 250) / 1.5 = 200.
        Pixels from, row, column;
    } cases[] = {
        {Area, {10, 21, 30, 50}, {15, 40}, {15, 40}},
        {Area, {0, 100, 250}, {33, 200}, {33, 200}},
        {Area, {0, 100}, {0, 50, 100}, {0, 50, 100}},
        {Point, {0, 1, 2, 3}, {1, 3}, {0, 2}},
        {Point, {5, 9}, {5, 5, 9, 9}, {5, 5, 9, 9}},
        {ImageLibrary, {0, 100}, {0, 25, 75, 100}, {0, 25, 75, 100}},
    };
    for (const auto& c : cases) {
        const Pixels from = sLevels(c.from);
        Pixels to(c.row.size());
        txImgResample(to.data(), int(to.size()), 1, from.data(), int(from.size()), 1, c.mode);
        EXPECT_EQ(to, sLevels(c.row)) << &c - cases;
        txImgResample(to.data(), 1, int(to.size()), from.data(), 1, int(from.size()), c.mode);
        EXPECT_EQ(to, sLevels(c.column)) << &c - cases;
    }
}

TEST_F(Resampler, FillsAnyDestinationWithoutChangingAFlatColour) {
    const SImage from = SolidImage(37, 11, 0xFF01FE80);
    for (const EResampleMode mode :
         {EResampleMode::Point, EResampleMode::Area, EResampleMode::ImageLibrary}) {
        for (const auto& [width, height] : {std::pair{1, 1}, {5000, 3}, {16, 64}}) {
            // Starts at zero, which is not the source colour, so a pixel left unwritten lowers the
            // count.
            SImage to = SolidImage(width, height, 0);
            txImgResample(to.pixels.data(), width, height, from.pixels.data(), from.width, from.height, mode);
            EXPECT_EQ(std::ranges::count(to.pixels, from.pixels[0]), width * height);
        }
    }
    EXPECT_EQ(mLog.mfProblems(), "");
}

TEST_F(Resampler, UsesTheImageLibraryOnlyWhileTheHostAsks) {
    EXPECT_EQ(ChooseResampleMode(0, true), EResampleMode::Point);
    mEngine.mShared.mUseImageLib = 1;
    EXPECT_EQ(ChooseResampleMode(0, true), EResampleMode::ImageLibrary);
    EXPECT_EQ(ChooseResampleMode(0, false), EResampleMode::Point);
    // A first argument of 1 gives Area even while the host's flag is set.
    EXPECT_EQ(ChooseResampleMode(1, true), EResampleMode::Area);
}

using TextureImage = CHostedTest;

TEST_F(TextureImage, HalvesIndicesThroughThePaletteAlsoAtAnOddWidth) {
    const uint8_t palette[] = {0, 0, 0, 255, 0, 64};
    Bytes inverse(kInversePaletteSize);
    // The table takes 5 bits a channel, red lowest. The left 2 x 2 block holds each colour twice:
    // red 127 >> 3 = 15, blue 32 >> 3 = 4. The odd last column has only the second colour, hence
    // 31 and 8 below.
    inverse[15 | 4 << 10] = 7;
    inverse[31 | 8 << 10] = 9;
    Bytes indices = {0, 1, 1, 1, 0, 1};
    BuildPalMipLevel(palette, 3, inverse.data(), indices.data(), 3, 2);
    EXPECT_THAT(std::span(indices).first(2), ElementsAre(7, 9));
}

TEST_F(TextureImage, ChoosesTheHeightChannel) {
    const uint32_t pixel = PackPixel(10, 20, 62, 40);
    // Without flags the height is the truncated mean, (10 + 20 + 62) / 3 = 30; the other values
    // each pick one channel.
    const std::pair<uint32_t, int> cases[] = {
        {0, 30}, {0xFu << 27, 20}, {0xDu << 27, 10}, {0x9u << 27, 62}, {1u << 27, 40}};
    for (const auto& [flags, height] : cases)
        EXPECT_EQ(*ExtractHeightChannel(&pixel, 1, 1, flags).Data(), height);
}

TEST_F(TextureImage, RoundsSizesEitherWay) {
    for (const auto& [size, up, down] :
         {std::tuple{48, 64, 32}, {64, 64, 64}, {1, 1, 1}, {0, 0, 0}, {-3, 0, 0}}) {
        EXPECT_EQ(RoundTextureSize(size, false), up);
        EXPECT_EQ(RoundTextureSize(size, true), down);
    }
}

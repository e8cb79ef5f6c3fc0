/*
 * Decodes one small picture in many formats and compares it with colours computed from a formula.
 * sIndex gives a pixel's palette index, and the colour functions build on it what a format should
 * yield. sSamples pairs files with such a function and the error allowed, and sWorstError measures
 * the distance. The samples are decoded whole and cut short, and some of the files again with
 * memory refused; later tests cover palettes, long LZW data and the error codes.
 */
#include "foundation/images/ImageFile.h"

#include "content/ImageWriter.h"
#include "tests/unit/foundation/Fixtures.h"

using namespace testing;
using namespace content;

namespace {

// The pattern of data/make.py.
constexpr int kWidth = 19, kHeight = 17;

// Runs of three equal pixels, shifted by one index per row, give run-length coders both runs and
// changes. At x = 18, y = 16 this is (6 + 16) % 16 = 6.
int sIndex(int x, int y) {
    return (x / 3 + y) % 16;
}
uint32_t sPaletteColor(uint32_t i) {
    // The channels stay within a byte up to i = 15, which gives 255, 15 and 75. Alpha is 0, so the
    // functions below can OR one in.
    return PackPixel(17 * i, 255 - 16 * i, 5 * i, 0);
}
uint32_t sColor(int x, int y) {
    return sPaletteColor(uint32_t(sIndex(x, y)));
}
uint32_t sOpaqueColor(int x, int y) {
    return sColor(x, y) | kOpaqueBlack;
}
uint32_t sFadingColor(int x, int y) {
    // The last row, 16, gets 240, so alpha stays below 256.
    return sColor(x, y) | PackPixel(0, 0, 0, uint32_t(15 * y));
}
uint32_t sKeyedColor(int x, int y) {
    // Index 3 stands for the transparent entry and keeps alpha 0.
    return sIndex(x, y) == 3 ? sColor(x, y) : sOpaqueColor(x, y);
}
uint32_t sGrey(int x, int y) {
    // Multiplying copies the byte into three channels: 0x11 becomes 0x111111, with alpha 0.
    return PixelChannel(sColor(x, y), 0) * 0x010101u;
}
uint32_t sOpaqueGrey(int x, int y) {
    return sGrey(x, y) | kOpaqueBlack;
}
uint32_t sBlackAndWhite(int x, int y) {
    return sIndex(x, y) % 2 ? 0xFFFFFF : 0;
}

SIndexedImage sIndexedPattern() {
    const SImage indices = MakeImage(kWidth, kHeight, sIndex);
    return {kWidth, kHeight, Bytes(indices.pixels.begin(), indices.pixels.end()),
            MakeImage(16, 1, [](int i, int) { return sPaletteColor(uint32_t(i)); }).pixels};
}

struct SSample {
    std::string name;
    Bytes file;
    EImageKind kind;
    int bitsPerPixel;
    uint32_t (*expected)(int x, int y);
    // The largest difference allowed in a channel: lossy JPEG needs a few steps, and 5-bit
    // channels may be off by 7, as they drop the low three bits.
    int tolerance = 0;
};

std::vector<SSample> sSamples() {
    const SImage fading = MakeImage(kWidth, kHeight, sFadingColor);
    const SIndexedImage indexed = sIndexedPattern();
    std::vector<SSample> samples = {
        {"rgb.tga", {}, EIK_Tga, 24, sOpaqueColor},
        {"rgba-rle.tga", {}, EIK_Tga, 32, sFadingColor},
        {"grey-rle.tga", {}, EIK_Tga, 8, sOpaqueGrey},
        {"mapped.tga", {}, EIK_Tga, 8, sOpaqueColor},
        {"odd-width.pcx", {}, EIK_Pcx, 24, sColor},
        {"interlaced.gif", {}, EIK_Gif, 24, sColor},
        {"rgba.png", {}, EIK_Png, 32, sFadingColor},
        {"mapped4.png", {}, EIK_Png, 24, sColor},
        {"mapped-alpha.png", {}, EIK_Png, 32, sKeyedColor},
        {"grey16.png", {}, EIK_Png, 24, sGrey},
        {"grey1.png", {}, EIK_Png, 24, sBlackAndWhite},
        {"interlaced.png", {}, EIK_Png, 24, sColor},
        {"progressive.jpg", {}, EIK_Jpeg, 24, sOpaqueColor, 4},
        {"alpha.jpg", {}, EIK_Jpeg, 32, sFadingColor, 5},
        {"grey.jpg", {}, EIK_Jpeg, 24, sOpaqueGrey, 2},
        {"TGA, two-way", EncodeTga(fading, {.runLength = true, .interleave = 2}), EIK_Tga, 32, sFadingColor},
        {"TGA, 16 bits, four-way", EncodeTga(fading, {16, false, true, 4}), EIK_Tga, 16, sOpaqueColor, 7},
        {"TGA, grey", EncodeTga(fading, {8}), EIK_Tga, 8, sOpaqueGrey},
        {"TGA, 15-bit map", EncodeTga(indexed, {15, true}), EIK_Tga, 8, sOpaqueColor, 7},
        {"TGA, 32-bit map", EncodeTga(indexed, {32}), EIK_Tga, 8, sOpaqueColor},
        {"PCX", EncodePcx(indexed), EIK_Pcx, 24, sColor},
        {"GIF, local table", EncodeGif(indexed, {.localPalette = true}), EIK_Gif, 24, sColor},
        {"PNG", EncodePng(fading, false), EIK_Png, 24, sColor},
        {"JPEG", EncodeJpeg(MakeImage(kWidth, kHeight, sGrey), 100), EIK_Jpeg, 24, sOpaqueGrey, 2},
    };
    for (SSample& sample : samples) {
        // An empty file means that the sample's name is that of a stored file.
        if (sample.file.empty()) sample.file = ForeignFile(sample.name);
    }
    return samples;
}

int sWorstError(const CImageFile& image, const SSample& sample) {
    int worst = 0;
    for (int i = 0; i < image.mfPixelCount(); ++i) {
        const uint32_t expected = sample.expected(i % kWidth, i / kWidth);
        for (int c = 0; c < kPixelChannels; ++c) {
            worst = std::max(worst, std::abs(PixelChannel(image.mPixels[i], c) - PixelChannel(expected, c)));
        }
    }
    return worst;
}

class Images : public CHostedTest {
protected:
    // Runs after the test body, when its images are gone, so that what is still held is a leak.
    ~Images() override { EXPECT_THAT(mfLeaks(), IsEmpty()); }
};

}  // namespace

TEST_F(Images, DecodeToThePattern) {
    for (const SSample& sample : sSamples()) {
        SCOPED_TRACE(sample.name);
        // The name has no extension, so the kind must come from the contents.
        host::SaveFile("picture", sample.file);
        const auto image = LoadImageFile("picture");
        ASSERT_TRUE(image);
        ASSERT_EQ(std::pair(image->mWidth, image->mHeight), std::pair(kWidth, kHeight));
        EXPECT_EQ(image->eKind, sample.kind);
        EXPECT_EQ(image->mBitsPerPixel, sample.bitsPerPixel);
        EXPECT_LE(sWorstError(*image, sample), sample.tolerance);
    }
}

TEST_F(Images, CutAnywhereAreRefusedOrStillRight) {
    for (const SSample& sample : sSamples()) {
        for (size_t length = 0; length < sample.file.size(); ++length) {
            const auto image = DecodeImage(CutTo(sample.file, length));
            // A PCX file's palette is whatever comes last, so one that lost a byte cannot be told from a
            // whole one.
            if (!image || sample.kind == EIK_Pcx) continue;
            ASSERT_LE(sWorstError(*image, sample), sample.tolerance) << sample.name << " cut to " << length;
        }
    }
}

TEST_F(Images, KeepAGifsIndicesAndAFullPalette) {
    for (const Bytes& file : {ForeignFile("interlaced.gif"), EncodeGif(sIndexedPattern(), {3, true})}) {
        const auto image = DecodeImage(file);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->mTransparentIndex, 3);
        // In row order, also for the interlaced file, whose rows are stored in another order.
        EXPECT_EQ(Bytes(image->mIndices, image->mIndices + kWidth * kHeight), sIndexedPattern().indices);
        // The pattern has 16 colours; the end of the palette must be zero, not left unset.
        EXPECT_EQ(image->mPalette[kPaletteBytes - 1], 0);
    }
}

TEST_F(Images, DecodeGifsThatFillTheDictionaryOrMakeLongPhrases) {
    // Noise seldom repeats, so the LZW dictionary runs full. A single value makes phrases that
    // grow by one index each, so 614,400 indices reach phrases about 1,100 long.
    for (const Bytes& indices : {Noise(1024 * 32), Bytes(1024 * 600, 1)}) {
        const auto image =
            DecodeImage(EncodeGif({1024, int(indices.size() / 1024), indices, std::vector<uint32_t>(256)}));
        ASSERT_TRUE(image);
        EXPECT_TRUE(std::equal(indices.begin(), indices.end(), image->mIndices));
    }
}

TEST_F(Images, TakeAllTheirMemoryFromTheHostAndGiveUpCleanlyWithout) {
    const SIndexedImage indexed = sIndexedPattern();
    for (const auto& [name, file] : std::initializer_list<std::pair<std::string, Bytes>>{
             {"rgba.png", ForeignFile("rgba.png")},
             {"interlaced.gif", ForeignFile("interlaced.gif")},
             {"odd-width.pcx", ForeignFile("odd-width.pcx")},
             {"progressive.jpg", ForeignFile("progressive.jpg")},
             {"alpha.jpg", ForeignFile("alpha.jpg")},
             {"TGA, 15-bit map", EncodeTga(indexed, {15, true})},
         }) {
        SCOPED_TRACE(name);
        size_t granted = 0;
        for (;; ++granted) {
            // Grants one request more on each round until decoding succeeds, so that each request
            // in turn is the first refused. In the end granted is the number of requests a whole
            // decode needs.
            mMemory.mfFailAfter(granted);
            if (DecodeImage(file)) break;
            ASSERT_EQ(gImageError, EIE_Failed) << granted;
        }
        mMemory.mfStopFailing();
        // The JPEG library's working memory is the host's too.
        if (name.ends_with(".jpg")) {
            EXPECT_GT(granted, 5u);
        }
    }
}

TEST_F(Images, WidenFiveBitChannelsAndBlackenIndicesBeyondTheMap) {
    // 31 of 31 must become 255; shifting alone would give 248.
    EXPECT_EQ(DecodeImage(EncodeTga(SolidImage(1, 1, 0xFFFFFFFF), {16}))->mPixels[0], 0xFFFFFFFF);
    EXPECT_EQ(DecodeImage(EncodeTga(SIndexedImage{1, 1, {200}, {0xFFFFFF}}))->mPixels[0], kOpaqueBlack);
}

TEST_F(Images, SayWhyTheyAreRefused) {
    const auto patched = [](Bytes file, size_t offset, uint32_t value) {
        // Overwrites four bytes of a copy, low byte first: 1 << 24 at offset 9 clears bytes 9 to
        // 11 and puts 1 into byte 12, the GIF's pixel aspect ratio.
        PatchU32(file, offset, value);
        return file;
    };
    const auto pcx = [](int width) { return EncodePcx({width, 1, Bytes(size_t(width)), {0}}); };
    const Bytes gif = EncodeGif(sIndexedPattern(), {.localPalette = true});
    const Bytes tga = ForeignFile("rgba-rle.tga");
    // Offset 12 holds the TGA's width and height. Offset 18 holds the GIF image's, which is true
    // only while no global colour table stands before it; the palette of gif is local.
    constexpr size_t kTgaSize = 12, kGifFlags = 9, kGifSize = 18;

    const std::pair<Bytes, EImageError> cases[] = {
        {pcx(640), EIE_None},
        {pcx(641), EIE_OtherFormat},
        {patched(gif, kGifFlags, 1 << 24), EIE_OtherFormat},  // pixels that are not square
        {ToBytes("This is certainly no picture at all."), EIE_OtherFormat},
        {patched(gif, kGifSize, 0xFFFFFFFF), EIE_Damaged},
        {patched(tga, kTgaSize, 0xFFFFFFFF), EIE_Damaged},
        {CutTo(ForeignFile("grey.jpg"), 400), EIE_Damaged},
        {patched(tga, kTgaSize, 0), EIE_Failed},
        {CutTo(ForeignFile("rgba.png"), 60), EIE_Failed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeImage(c.first) != nullptr, c.second == EIE_None);
        // gImageError tells of the latest DecodeImage, so it is read right after that call; the
        // index printed names the failing case.
        EXPECT_EQ(gImageError, c.second) << &c - cases;
    }
}

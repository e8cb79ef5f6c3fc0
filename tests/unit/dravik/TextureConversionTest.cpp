/*
 * Converts small hand-made levels, resizes small planes and compares the texels with known values.
 * sConvert gives the surface wider rows than the image, so a wrong pitch shows as a moved or
 * overwritten 0xEEEE. sResize sends one channel of a 32-bit image through the spline and hands it
 * back as plain numbers.
 */
#include <cstring>

#include "dravik/textures/SplineResample.h"
#include "dravik/textures/TexelConversion.h"
#include "tests/support/HostedTest.h"

using testing::ElementsAre;

namespace {

using Spline = CHostedTest;
using Values = std::vector<int>;

/// The 16-bit texels that `convert` makes, in rows with one texel of padding, which stays 0xEEEE.
std::vector<uint16_t> sConvert(FConvertLevel convert, std::span<const std::byte> level, int width,
                               int height) {
    std::vector<uint16_t> surface(size_t((width + 1) * height), 0xEEEE);
    convert({0, width, height, {reinterpret_cast<const uint8_t*>(level.data()), level.size()}},
            reinterpret_cast<uint8_t*>(surface.data()), 2 * (width + 1));
    return surface;
}

/// Resizes a plane that lies in channel 2; channel 0 holds a constant, which must stay.
Values sResize(const Values& plane, int width, int newWidth, int newHeight) {
    std::vector<uint32_t> source;
    for (const int value : plane) source.push_back(uint32_t(value << 16 | 99));
    std::vector<uint32_t> resized(size_t(newWidth * newHeight));
    ImageResampleSpline(reinterpret_cast<const uint8_t*>(source.data()), width, int(plane.size()) / width,
                        reinterpret_cast<uint8_t*>(resized.data()), newWidth, newHeight);
    Values values;
    for (const uint32_t pixel : resized) {
        EXPECT_EQ(pixel & 0xFF00FFFF, 99u);
        values.push_back(int(pixel >> 16));
    }
    return values;
}

}  // namespace

TEST(Fillers, NarrowColorsAndStepByThePitch) {
    const uint32_t column[] = {0x80FF8040, 0x00000000};
    const auto convert = [&](FConvertLevel filler) {
        return sConvert(filler, std::as_bytes(std::span(column)), 1, 2);
    };
    // 0x80FF8040 is alpha 0x80, red 0xFF, green 0x80 and blue 0x40. In 1555 that leaves 1, 31, 16
    // and 8, which is 0xFE08.
    EXPECT_THAT(convert(ConvertTo1555), ElementsAre(0xFE08, 0xEEEE, 0, 0xEEEE));
    EXPECT_THAT(convert(ConvertTo0555), ElementsAre(0x7E08, 0xEEEE, 0, 0xEEEE));
    EXPECT_THAT(convert(ConvertTo4444), ElementsAre(0x8F84, 0xEEEE, 0, 0xEEEE));
    EXPECT_THAT(convert(ConvertTo0565), ElementsAre(0xFC08, 0xEEEE, 0, 0xEEEE));

    // CopyRows takes the width in bytes: a row of two fills one 16-bit texel, and the next row
    // starts 6 bytes on.
    const uint8_t indices[] = {1, 2, 3, 4};
    EXPECT_THAT(sConvert(CopyRows, std::as_bytes(std::span(indices)), 2, 2),
                ElementsAre(0x0201, 0xEEEE, 0xEEEE, 0x0403, 0xEEEE, 0xEEEE));
}

TEST(Fillers, TurnHeightsIntoSlopes) {
    const uint8_t heights[] = {40, 8, 24, 80};
    const auto bytes = std::as_bytes(std::span(heights));
    // Along a row: wrapped, a valley, falling to the left, wrapped.
    EXPECT_THAT(sConvert(ConvertToU8V8, bytes, 4, 1),
                ElementsAre(72, 32, uint8_t(-72), uint8_t(-16), 0xEEEE));
    // Each slope is an eighth of the one above, in five bits: 72 gives 9, and -72 gives -9, stored
    // as 0x17.
    EXPECT_THAT(sConvert(ConvertToU5V5L6, bytes, 4, 1), ElementsAre(0xFC09, 0xFC04, 0xFC17, 0xFC1E, 0xEEEE));
    // Down a column only the first of the two wraps.
    EXPECT_EQ(sConvert(ConvertToU8V8, bytes, 1, 4)[0], 72 << 8);
    // Here the top row stands in for the row above it: 40 - 8 = 32, and 32 / 8 = 4.
    EXPECT_EQ(sConvert(ConvertToU5V5L6, bytes, 1, 4)[0], 0xFC00 | 4 << 5);
}

TEST_F(Spline, ReproducesACubicBothWays) {
    const Values cubes = {0, 8, 64, 216};
    // The cubes of 0 to 6. Going from 4 samples to 7 steps by 3 / 6 = 0.5, so every second one is
    // a source sample.
    const Values halfSteps = {0, 1, 8, 27, 64, 125, 216};
    EXPECT_EQ(sResize(cubes, 4, 7, 1), halfSteps);
    EXPECT_EQ(sResize(cubes, 1, 1, 7), halfSteps);
    EXPECT_EQ(sResize(halfSteps, 7, 4, 1), cubes);
    EXPECT_THAT(mfLeaks(), testing::IsEmpty());
}

TEST_F(Spline, ClampsOvershoot) {
    const Values edge = sResize({0, 0, 0, 255, 255, 255}, 6, 11, 1);
    // Outputs 3 and 7 lie at 1.5 and 3.5, beside the jump, where an unclamped cubic swings past 0
    // and 255.
    EXPECT_EQ(edge[3], 0);
    EXPECT_NEAR(edge[5], 127.5, 0.5);
    EXPECT_EQ(edge[7], 255);
}

TEST_F(Spline, InterpolatesShortLinesLinearly) {
    EXPECT_EQ(sResize({7}, 1, 2, 2), (Values{7, 7, 7, 7}));
    // The middle is 127.5, which rounds up.
    EXPECT_EQ(sResize({0, 255}, 2, 3, 1), (Values{0, 128, 255}));
    EXPECT_EQ(sResize({0, 100, 20}, 3, 5, 1), (Values{0, 50, 100, 60, 20}));
}

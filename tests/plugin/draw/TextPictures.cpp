// Text on the real driver: where its escapes and flags put the ink, and in which colour.

#include <algorithm>
#include <climits>
#include <functional>
#include <string>

#include "lumra/Font.h"
#include "lumra/Render3D.h"
#include "tests/plugin/harness/PluginTest.h"

namespace {

/// Where the pixels of one colour lie.
struct SInk {
    int count = 0;
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
};

/// Pixels in which channel `channel` (0 red, 1 green, 2 blue) is strong and the other two are weak. The
/// strokes of a glyph are blended at their edges, so only their middle has the full colour.
SInk sInkOf(const CPicture& picture, int channel) {
    constexpr int kStrong = 96, kWeak = 48;
    SInk ink;
    for (int y = 0; y < picture.mfHeight(); ++y) {
        for (int x = 0; x < picture.mfWidth(); ++x) {
            const SRgb pixel = picture.mfAt(x, y);
            const int levels[] = {pixel.r, pixel.g, pixel.b};
            bool only = levels[channel] >= kStrong;
            for (int other = 0; other < 3; ++other) only &= other == channel || levels[other] < kWeak;
            if (!only) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

BOTH_BACK_ENDS(TextPictures);

TEST_P(TextPictures, EscapesAndFlagsPlaceAndColourTheInk) {
    constexpr int kCursorX = 10, kCursorY = 100;
    CRender3D& renderer = mfOpen();
    const int lineHeight = renderer.mfGetFontInfo()->mLineHeight;
    int width = 0;  // of the window, as the pictures show it
    ASSERT_GT(lineHeight, 4);

    std::string manyWords;
    for (int i = 0; i < 12; ++i) manyWords += "Lumra ";

    const struct {
        const char* name;
        std::string text;
        int flags;
        int channel;
        std::function<void(const SInk&)> check;
    } cases[] = {
        {"a byte colour at the cursor", "\\b255/0/0|Lumra", 0, 0,
         [&](const SInk& ink) {
             EXPECT_GE(ink.left, kCursorX);
             EXPECT_LT(ink.left, kCursorX + 4);
             EXPECT_GE(ink.top, kCursorY);
             EXPECT_LT(ink.bottom, kCursorY + lineHeight);
         }},
        {"a tab, then a colour of eighths", "Lu\\t200|\\c0/7/0|mra", 0, 1,
         [&](const SInk& ink) {
             EXPECT_GE(ink.left, 200);
             EXPECT_LT(ink.left, 204);
         }},
        {"upwards, ending at the cursor", "\\c0/0/7|Lumra", TEXT_UPWARDS, 2,
         [&](const SInk& ink) {
             EXPECT_GE(ink.top, kCursorY - lineHeight);
             EXPECT_LT(ink.bottom, kCursorY);
         }},
        {"each line centred", "\\b255/0/0|Lumra", TEXT_CENTER_LINES, 0,
         [&](const SInk& ink) { EXPECT_NEAR(ink.left + ink.right, width, 6); }},
        {"wrapped at the edge of the window", "\\c7/0/0|" + manyWords, 0, 0,
         [&](const SInk& ink) {
             EXPECT_LT(ink.right, width);
             EXPECT_GE(ink.bottom, kCursorY + lineHeight) << "a second line";
             EXPECT_LT(ink.left, kCursorX + 4) << "it starts where the cursor was, as the first";
         }},
    };
    for (const auto& test : cases) {
        const CPicture picture = mfDrawAndSave([&] {
            mEngine.mShared.mTextX = kCursorX;
            mEngine.mShared.mTextY = kCursorY;
            renderer.mfWriteText(test.text.c_str(), test.flags, 0, 1);
        });
        width = picture.mfWidth();
        const SInk ink = sInkOf(picture, test.channel);
        ASSERT_GT(ink.count, 20) << test.name;
        EXPECT_EQ(sInkOf(picture, (test.channel + 1) % 3).count, 0) << test.name << ": no other colour";
        SCOPED_TRACE(test.name);
        test.check(ink);
    }

    // The cursor follows what was written.
    mfDraw([&] {
        mEngine.mShared.mTextX = kCursorX;
        mEngine.mShared.mTextY = kCursorY;
        renderer.mfWriteText("Lumra\nLu", 0, 0, 1);
    });
    EXPECT_EQ(mEngine.mShared.mTextY, kCursorY + 2 * lineHeight);
    EXPECT_GT(mEngine.mShared.mTextX, kCursorX);
    EXPECT_LT(mEngine.mShared.mTextX, kCursorX + 40);
}

}  // namespace

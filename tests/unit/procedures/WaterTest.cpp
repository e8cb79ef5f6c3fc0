/*
 * Checks the water textures from drop to picture: what a drop writes into the height field, how a
 * wave step carries it on, and how slopes become texels. The field holds two grids side by side,
 * each half the texture's width and height. Odd frames write the second grid from the first, even
 * frames the other way round. A level of 128 is water at rest, so the tests find disturbed cells
 * by looking for other values. Each test loads a procedure from a script, then runs frames or
 * editor calls and reads its fields or image; SPlainWater supplies the expected result for the
 * wave step.
 */
#include <random>

#include "lumra/WaterProcedure.h"
#include "tests/unit/procedures/ProcedureTest.h"

using namespace testing;
using Water = CProcedureTest;

namespace {

/// The wave step, cell by cell and without any of the kernel's short cuts.
struct SPlainWater {
    // Both sizes are the image's, in texels. The image has width * height bytes and the field half
    // as many, since two grids of a quarter each share it.
    int width, height;
    std::vector<uint8_t> field, image;

    // Row length is the full width, so grid 1 starts width / 2 bytes into each row. Adding the
    // size before the remainder keeps a coordinate of -1 or -2 positive, which wraps it to the far
    // edge.
    uint8_t& Cell(int grid, int x, int y) {
        return field[(y + height) % (height / 2) * width + grid * width / 2 + (x + width) % (width / 2)];
    }
    uint8_t& Texel(int x, int y) { return image[(y + height) % height * width + (x + width) % width]; }

    void Step(bool odd, const uint8_t* response) {
        // Reads come from the grid that this step does not write, so the order in which cells are
        // visited has no effect.
        const auto s = [&](int x, int y) -> int { return Cell(!odd, x, y); };
        // Rounds down for negative values too: -3 gives -2, where integer division would give -1.
        const auto half = [](int value) { return int(std::floor(value / 2.0)); };
        for (int y = 0; y < height / 2; ++y) {
            for (int x = 0; x < width / 2; ++x) {
                const int n = odd ? 1 : -1;
                // Half the sum of four neighbours minus the cell's own older level. Still water
                // stays still: 4 * 128 / 2 - 128 = 128. The clamp is needed because the result can
                // leave the byte range, as 510 - 0 would.
                Cell(odd, x, y) = std::clamp(
                    half(s(x, y) + s(x + n, y) + s(x, y + n) + s(x + n, y + n)) - Cell(odd, x, y), 0, 255);
                // Slopes are taken across two cells and lie within -255 to 255, so the response
                // index 512 + 2 * d0 stays within 2 to 1022.
                const int d0 = s(x, y) - s(x - 2, y), d1 = s(x + 1, y) - s(x - 1, y);
                const int e0 = half(d0 + s(x, y + 1) - s(x - 2, y + 1)),
                          e1 = half(d1 + s(x + 1, y + 1) - s(x - 1, y + 1));
                // Odd steps shift the picture by one texel up and left, so cell 0 starts at texel
                // -1, which wraps to the last column or row.
                const int px = 2 * x - odd, py = 2 * y - odd;
                Texel(px, py) = response[512 + 2 * d0];
                Texel(px + 1, py) = response[512 + d0 + d1];
                Texel(px, py + 1) = response[512 + 2 * e0];
                Texel(px + 1, py + 1) = response[512 + e0 + e1];
            }
        }
    }
};

}  // namespace

TEST_F(Water, WaveStepMatchesThePlainFormulaOverBothParities) {
    auto& water = mfLoad<CWaterPhongProcedure>("WaterPhong", "USize = 32 VSize = 8");
    std::mt19937 random(1);
    // 128 bytes are 32 * 8 / 2, so both grids start out random.
    std::generate_n(water.mField, 128, random);
    std::generate(std::begin(water.mResponse), std::end(water.mResponse), random);
    SPlainWater plain = {32, 8, {water.mField, water.mField + 128}, std::vector<uint8_t>(256)};

    // Four frames run each parity twice, the later ones on the output of the earlier ones.
    for (int frame = 1; frame <= 4; ++frame) {
        water.mfFrame(0);
        plain.Step(frame & 1, water.mResponse);
        ASSERT_THAT(plain.field, ElementsAreArray(water.mField, 128)) << frame;
        ASSERT_EQ(mfImage(water), plain.image) << frame;
    }
}

TEST_F(Water, EachDropWritesItsCells) {
    // A frame's first wave step leaves grid A as the drops wrote it. Sine: 254 at 64, 0 at 192.
    using Cells = std::map<std::pair<int, int>, int>;
    struct SCase {
        const char* drop;
        Cells cells;
        std::vector<uint32_t> random = {};
    };
    // Positions are in texels and cells are half of that: X = 7, Y = 4 lands on cell (3, 2). A
    // phase moves before it is used, so 60.5 + 3.5 reads the sine at 64. An empty list means that
    // no cell differs from 128, which also covers a drop that writes exactly 128.
    const SCase cases[] = {
        {"'FixedDepth' { X = 7 Y = 4 Depth = 9 }", {{{3, 2}, 9}}},
        {"'phasespot' { Speed = 60.5 Phase = 3.5 }", {{{0, 0}, 254}}},
        {"'ShallowSpot' { Speed = -64 }", {{{0, 0}, 64}}},
        {"'HalfAmpl' { Speed = -64 }", {}},
        {"'RandomMover' { Depth = 9 }", {{{0, 0}, 9}}, {0, 0, 0, 0}},
        {"'FixedRandomSpot' { }", {{{0, 0}, 0x34}}, {0x1234, 0}},
        {"'Whirly' { X = 14 Speed = 64 Size = 4 Depth = 9 }", {{{0, 3}, 9}}},
        {"'HorizontalLine' { X = 14 Size = 3 Depth = 9 }", {{{7, 0}, 9}, {{0, 0}, 9}}},
        {"'VerticalLine' { SizeY = 2 Depth = 9 }", {{{0, 0}, 9}, {{0, 1}, 9}}},
        {"'DiagonalLine1' { SizeX = 2 Depth = 9 }", {{{0, 0}, 9}, {{7, 1}, 9}}},
        {"'DiagonalLine2' { SizeX = 2 Depth = 9 }", {{{0, 0}, 9}, {{1, 1}, 9}}},
        {"'HorizontalOsc' { Size = 2 Speed = 64 }", {{{0, 0}, 254}, {{1, 0}, 254}}},
        {"'VerticalOsc' { Size = 2 Speed = 64 }", {{{0, 0}, 254}, {{0, 1}, 254}}},
        {"'DiagonalOsc1' { Size = 2 Speed = 64 }", {{{0, 0}, 254}, {{7, 1}, 254}, {{6, 2}, 254}}},
        {"'DiagonalOsc2' { Size = 2 Speed = 64 }", {{{0, 0}, 254}, {{1, 1}, 254}}},
        {"'RainDrops' { Size = 8 Depth = 9 }", {{{4, 1}, 9}}, {16, 32, 128}},
        {"'RainDrops' { Size = 8 Depth = 9 }", {}, {1}},
        {"'AreaClamp' { SizeX = 4 SizeY = 3 Depth = 9 }", {{{0, 0}, 9}, {{1, 0}, 9}}},
        {"'LeakyTap' { Speed = 1 Phase = 7 Depth = 9 }", {}},
        {"'DrippyTap' { Speed = 2 Phase = 255 Depth = 9 }", {{{0, 0}, 9}}, {77}},
        {"'FixedDepth' { X = 16 }", {}},
        // 8.8 fixed point: -1.5 is 65152, sine entry 254.
        {"'PhaseSpot' { Speed = -1.5 Radius = 4 }", {{{0, 0}, 121}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.drop);
        auto& water = mfLoad<CWaterProcedure>("Water", std::string("USize = 16 VSize = 16 Drop ") + c.drop);
        mfScriptRandom(c.random);
        water.mfFrame(0);

        Cells written;
        // Walks the 8 by 8 cells of the first grid; rows are 16 bytes apart because the second
        // grid lies between them.
        for (int i = 0; i < 64; ++i)
            if (const int level = water.mField[i / 8 * 16 + i % 8]; level != 128)
                written[{i % 8, i / 8}] = level;
        EXPECT_EQ(written, c.cells);
        // The number of words drawn must match too: the rain case given only the word 1 has to
        // stop after that one draw.
        EXPECT_EQ(mfRandomWordsDrawn(), c.random.size());
        CTexProcedure::mfClearAll();
    }
}

TEST_F(Water, PhaseSpotSwingsWithAPeriodOf64Frames) {
    auto& water = mfLoad<CWaterProcedure>(
        "Water", "USize = 64 VSize = 64 Drop 'phasespot' { X = 20 Y = 10 Speed = 4 }");
    ASSERT_EQ(water.mNumDrops, 1);
    EXPECT_THAT(water.mDrops[0], FieldsAre(EDK_PhaseSpot, 0, 10, 5, 0, 1024, 0, 0));
    // Odd frames leave grid A as the drop wrote it: sine entries 4, 132, 4, 132, 4.
    std::vector<int> levels;
    for (int frame = 1; frame <= 129; frame += 2) {
        water.mfFrame(0);
        // Samples frames 1, 33, 65, 97 and 129. At 4 steps a frame, frame 33 is at 132 and frame
        // 65 at 260, which wraps to 4.
        if (frame % 32 == 1) levels.push_back(water.mField[5 * 64 + 10]);
        water.mfFrame(0);
    }
    EXPECT_THAT(levels, ElementsAre(139, 114, 139, 114, 139));
}

TEST_F(Water, WhirlsTurnEitherWay) {
    // Speed 1023: one frame turns by 3 of 256 steps (the editor's reverse whirl by -4, to 252).
    for (const auto& [kind, x, y] : {std::tuple{EDK_Whirly, 17, 14}, {EDK_ReverseWhirly, 17, 13}}) {
        auto& water = mfLoad<CWaterProcedure>("Water", "USize = 64 VSize = 64");
        // Appended directly, since the values are raw: cell coordinates, and a speed in 1/256
        // steps.
        water.mfAppendDrop({kind, 9, 10, 10, 0, 1023, 8, 8});
        water.mfFrame(0);
        EXPECT_EQ(water.mField[y * 64 + x], 9) << kind;
        CTexProcedure::mfClearAll();
    }
}

TEST_F(Water, TapDripsWhenItsPhaseWraps) {
    // The speed is 19.53125 * 256 = 5000 in fixed point, and the phase wraps at 65536. Frame 13
    // reaches 65000, frame 14 reaches 70000 and drips; the first frame drips as well.
    auto& water = mfLoad<CWaterProcedure>(
        "Water", "USize = 16 VSize = 16 Drop 'LeakyTap' { Speed = 19.53125 Depth = 9 }");
    std::vector<int> drips;
    for (int frame = 1; frame <= 41; ++frame) {
        // Levels the field before each frame, so that a ripple from an earlier drip is not counted
        // as a new one.
        water.mfClear(PROC_CLEAR_IMAGE);
        water.mfFrame(0);
        if (water.mField[0] != 128) drips.push_back(frame);
    }
    EXPECT_THAT(drips, ElementsAre(1, 14, 27, 40));
}

TEST_F(Water, DropsStayOnTheGridWhenTheyWanderOrItShrinks) {
    auto& water = mfLoad<CWaterProcedure>("Water", "USize = 16 VSize = 16");
    // Loads into the same object again. X = 60 is cell 30, which fits the 32 cells of a 64 wide
    // texture but not the 16 left after the final USize = 32, so that drop has to go.
    mfLoad("Water",
           "USize = 64 VSize = 64 Drop 'FixedDepth' { X = 60 } Drop 'RandomMover' { Speed = 3 } USize = 32");
    ASSERT_EQ(water.mNumDrops, 1);
    for (int frame = 0; frame < 200; ++frame) {
        water.mfFrame(0);
        ASSERT_TRUE(water.mDrops[0].mX < 16 && water.mDrops[0].mY < 32);
    }
}

TEST_F(Water, HoldAtMost256Drops) {
    std::string script = "USize = 16 VSize = 16";
    for (int i = 0; i < 300; ++i) script += " Drop 'FixedDepth' { X = " + std::to_string(i % 16) + " }";
    auto& water = mfLoad<CWaterProcedure>("Water", script);
    EXPECT_EQ(water.mNumDrops, MAX_WATER_DROPS);
    // The editor has to respect the same limit as the script.
    water.mfEditDrops(EDIT_ADD, 1, 1);
    EXPECT_EQ(water.mNumDrops, MAX_WATER_DROPS);
}

TEST_F(Water, RefractsBySlopeAndRedrawsTheSamePicture) {
    auto& water = mfLoad<CWaterProcedure>(
        "Water", "USize = 16 VSize = 16 WaveAmplitude = 128 Drop 'FixedDepth' { X = 8 Y = 8 Depth = 134 }");
    mfBind(water, mfRamp("ramp", 16), 1);
    // The bump of 6 at cell 4 gives shifts of (2 x 6 + 1) / 4 at texel 7 and (1 - 2 x 6) / 4 at texel 11.
    const std::vector<uint8_t> image = mfImage(water);
    // Row 7 is the upper texel row of cell row 4 in an odd frame. At texel 7 the shift is 13 / 4 =
    // 3, giving 10; at texel 11 it is -11 / 4 = -2, giving 9.
    EXPECT_THAT(std::span(image).subspan(7 * 16, 16),
                ElementsAre(0, 1, 2, 3, 4, 5, 7, 10, 9, 9, 9, 9, 11, 13, 14, 15));

    water.mfFrame(1);
    EXPECT_EQ(mfImage(water), image);
}

TEST_F(Water, PhongBrightensColourAndKeepsAlpha) {
    auto& water = mfLoad<CWaterPhongProcedure>(
        "WaterPhong",
        "USize = 16 VSize = 16 BumpMapLight = 51 BumpMapAngle = 204 PhongRange = 255 PhongSize = 20");
    STexPic* texture = mfRamp("ramp", 16);
    texture->mPalette[0] = {10, 20, 200, 77};
    mfBind(water, texture, 1);
    // Flat water: 129 sin 36 degrees = 75, and the light is mirrored straight at the viewer: 2 x 20 more.
    EXPECT_THAT(std::span(mRenderer.mUploads.at(0).mPixels).first(4),
                ElementsAre(AnyOf(124, 125), AnyOf(134, 135), 255, 77));

    EXPECT_FALSE(mfLoad("WaterPhong", "BumpOnly").mBindOnly);
    mRenderer.mFeatures |= RFT_BUMP_ENV;
    EXPECT_FALSE(mfBind(mfLoad("WaterPhong", "BumpOnly Refraction"), texture, 2));
    // Reads the load two lines above through the older reference, as both name the same object.
    // The bare word Refraction switches it on.
    EXPECT_TRUE(water.mRefraction);
    EXPECT_FALSE(mfLoad<CWaterPhongProcedure>("WaterPhong", "Refraction = 0").mRefraction);
}

TEST_F(Water, EditorAddsAndErasesDrops) {
    auto& water = mfLoad<CWaterProcedure>("Water", "USize = 64 VSize = 64");
    water.mFrameCounter = 3;
    water.mBrush = {EDK_Whirly, 191, 2, 5, 6, 7, 8};
    water.mfEditAt(EDIT_ADD, 10, 20);
    water.mfEditAt(EDIT_ADD, 10, 20);
    water.mBrush.mKind = EDK_VerticalOsc;
    water.mfEditAt(EDIT_ADD, 50, 50);
    water.mfEditDrops(EDIT_ADD, 50, 50);
    // Just past the right edge, and far beyond what an int can hold; neither may leave a drop.
    water.mfEditDrops(EDIT_ADD, 64, 1e30f);
    water.mBrush.mKind = EDK_LeakyTap;
    water.mfEditDrops(EDIT_ADD, 52, 52);

    // Repeated adds at one point leave a single drop. The whirl's phase is the brush's 2 * 256
    // plus three frames of turning at 1023, as if it had run since frame 0.
    EXPECT_THAT(std::span(water.mDrops, water.mNumDrops),
                ElementsAre(FieldsAre(EDK_ReverseWhirly, 8, 5, 10, 512 + 3 * 1023, 1023, 6, 7),
                            FieldsAre(EDK_VerticalOsc, 0, 25, 25, 63 << 8, 191 << 8, 5, 5),
                            FieldsAre(EDK_LeakyTap, 8, 26, 26, 63 << 8, 47, 0, 0)));

    water.mfEditDrops(EDIT_REMOVE, 56, 56);
    EXPECT_EQ(water.mNumDrops, 2) << "the last drop moved into the freed place";
    // The drop that filled the gap is also within reach but needs this second call.
    water.mfEditDrops(EDIT_REMOVE, 56, 56);
    EXPECT_EQ(water.mNumDrops, 1);

    // Past the first half of a row lies the second grid.
    water.mfSetPixel(40, 3, 7.9f);
    // Unchecked, column 64 would spill into the next row and row 32 would lie behind the field.
    // The count below proves that only the first write took effect.
    water.mfSetPixel(64, 3, 7);
    water.mfSetPixel(0, 32, 7);
    EXPECT_EQ(water.mField[3 * 64 + 40], 7);
    EXPECT_EQ(std::count(water.mField, water.mField + 64 * 32, 128), 64 * 32 - 1);
    water.mfClear(PROC_CLEAR_IMAGE);
    EXPECT_THAT(std::span(water.mField, 64 * 32), Each(128));
    EXPECT_EQ(water.mNumDrops, 1);
    water.mfClear(PROC_CLEAR_EMITTERS);
    EXPECT_EQ(water.mNumDrops, 0);
}

/*
 * Checks how a glass procedure computes its image: it reads the picture at an offset that pans
 * with time, and shifts single texels by the value of a second texture, the glass. Each test loads
 * a glass with mfLoadGlass, binds it to mPicture at a chosen time, and inspects the image or the
 * offsets. The glass texture is flat unless a test changes it, so that panning can be seen by
 * itself.
 */
#include "lumra/GlassProcedure.h"
#include "tests/unit/procedures/ProcedureTest.h"

using namespace testing;

class Glass : public CProcedureTest {
public:
    // Starts from an empty list of procedures, so a reference from an earlier call must not be
    // used afterwards. The given script comes last and can therefore replace a key set before it,
    // such as GlassTexture.
    CGlassProcedure& mfLoadGlass(const std::string& script) {
        CTexProcedure::mfClearAll();
        return mfLoad<CGlassProcedure>("Glass", "USize = 16 VSize = 16 GlassTexture = ripples " + script);
    }

    STexPic* mRipples = mfRamp("ripples", 16, 0);
    STexPic* mPicture = mfRamp("picture", 16);
};

TEST_F(Glass, ShiftsThePictureUnderOrThroughMovingGlass) {
    // All 256 texels differ, so a value in the image tells which texel of the picture it came
    // from.
    for (int i = 0; i < 256; ++i) mPicture->Data[i] = uint8_t(i);
    mRipples->Data[5 * 16 + 4] = 255;
    // 1 / 128 s pans by (-2, 2).
    CGlassProcedure& still = mfLoadGlass("TimeMethod = RealTime");
    mfBind(still, mPicture, 1 / 128.0);
    EXPECT_EQ(still.mImage[0], 2 * 16 + 14);
    // The pan leads from (4, 5) to (2, 7), and the glass value 255 acts as -1, which gives column
    // 1.
    EXPECT_EQ(still.mImage[5 * 16 + 4], 7 * 16 + 1);

    CGlassProcedure& moving = mfLoadGlass("TimeMethod = RealTime MoveGlass = 1");
    mfBind(moving, mPicture, 1 / 128.0);
    EXPECT_EQ(moving.mImage[5 * 16 + 4], 5 * 16 + 4);
    // Now the glass pans and the picture stays. (6, 3) looks up the glass at (4, 5), finds the 255
    // there and reads the picture one column to the left.
    EXPECT_EQ(moving.mImage[3 * 16 + 6], 3 * 16 + 5);

    moving.mImage[0] = 99;
    // The pan grows from 2 to 2.2 texels, which is the same whole texel.
    mfBind(moving, mPicture, 1.1 / 128);
    EXPECT_EQ(moving.mImage[0], 99) << "no redraw within a texel";
}

TEST_F(Glass, PansByItsStyleAndClock) {
    // After a second: 100 sin 1.44 = 99.1, 100 cos 1.44 = 13.04, 100 cos 1.32 = 24.8.
    const std::tuple<const char*, float, float> cases[] = {
        {"Linear", 0, 0}, {"Circullar", 99, 13}, {"Gestation", 99, 24}, {"WavyX", 49, 0}, {"WavyY", 0, 6}};
    for (const auto& [style, swayX, swayY] : cases) {
        CGlassProcedure& glass = mfLoadGlass(
            std::string("TimeMethod = RealTime VertPanSpeed = 2 Amplitude = 99 PanningStyle = ") + style);
        mfBind(glass, mPicture, 1);
        EXPECT_EQ(glass.mOffsetX, -256 + swayX) << style;
        EXPECT_EQ(glass.mOffsetY, 260 + swayY) << style;
    }

    // Twice the frequency: 100 sin 2.88 = 25.9 and 100 cos 2.88 = -96.6; the pan is 2 x 129 to the left.
    CGlassProcedure& faster = mfLoadGlass(
        "TimeMethod = RealTime HorizPanSpeed = 1 Frequency = 1 Amplitude = 99 PanningStyle = Circullar");
    mfBind(faster, mPicture, 1);
    EXPECT_EQ(faster.mOffsetX, -258 + 25);
    // Truncated toward zero: -96.6 becomes -96, not -97.
    EXPECT_EQ(faster.mOffsetY, 256 - 96);

    // Without a TimeMethod a frame advances the pan by a fixed 0.0083 s, whatever the clock says.
    CGlassProcedure& stepped = mfLoadGlass("");
    mfBind(stepped, mPicture, 1);
    EXPECT_FLOAT_EQ(stepped.mPanY, 256 * 0.0083f);
    stepped.mfEditAt(EDIT_ADD, 5, 9);
    // Dragging from row 9 to row 4 adds 9 - 4 = 5 to the vertical offset.
    stepped.mfEditAt(0, 5, 4);
    EXPECT_FLOAT_EQ(stepped.mOffsetY, 256 * 0.0083f + 5);
}

TEST_F(Glass, PansInRealTimeOrByAFixedStepPerFrame) {
    // The pan is 256 texels per second. In steps, 15 frames of 0.0083 s come to only 0.1245 of
    // that.
    for (const auto& [method, ratio] : {std::pair{"RealTime", 1.0}, {"FrameRate", 15 * 0.0083}}) {
        CGlassProcedure& glass = mfLoadGlass(std::string("FrameRate = 15 TimeMethod = ") + method);
        for (int bind = 1; bind <= 60; ++bind) mfBind(glass, mPicture, bind / 60.0);
        // A frame more or less, as the seconds add up in floats.
        EXPECT_NEAR(glass.mPanY / 256, ratio, 1.5 * 0.0083) << method;
    }
}

TEST_F(Glass, OfAnotherSizeDrawsNothing) {
    mfRamp("large", 32);
    CGlassProcedure& glass = mfLoadGlass("GlassTexture = large");
    // An image is still uploaded, but it stays blank because the 32 x 32 glass does not fit the 16
    // x 16 procedure.
    EXPECT_TRUE(mfBind(glass, mPicture, 1));
    EXPECT_THAT(mfImage(glass), Each(0));
}

// Drawing on the screen, seen in pixels on the real driver.

#include "content/TexturePackWriter.h"
#include "lumra/RenderState.h"
#include "lumra/Texture.h"
#include "tests/plugin/harness/PluginTest.h"

namespace {

constexpr SRgb kRed = {255, 0, 0}, kGreen = {0, 255, 0}, kBlue = {0, 0, 255}, kYellow = {255, 255, 0};
constexpr SColorF kOpaqueWhite = {1, 1, 1, 1};

/// Red and green above, blue and yellow below; the yellow is half transparent.
uint32_t sQuadrant(bool right, bool lower) {
    if (lower) return right ? PackPixel(255, 255, 0, 128) : PackPixel(0, 0, 255);
    return right ? PackPixel(0, 255, 0) : PackPixel(255, 0, 0);
}

// Probes the middle of each quadrant: for {10, 20, 64, 32} these are x 26 and 58 and y 28 and 44.
// Yellow is expected at full strength, so this fits only pictures that are drawn without blending.
std::vector<SProbe> sQuadrantsIn(const SRect& rect) {
    const int left = rect.x + rect.width / 4, right = left + rect.width / 2;
    const int top = rect.y + rect.height / 4, bottom = top + rect.height / 2;
    return {{left, top, kRed}, {right, top, kGreen}, {left, bottom, kBlue}, {right, bottom, kYellow}};
}

// A template over the base, so that the same picture and helpers serve the tests of one back end
// and those that run on both. Members of the base need this-> because the base depends on the
// parameter.
template <class Base>
class TPictureFixture : public Base {
protected:
    TPictureFixture() {
        const auto image =
            content::MakeImage(64, 32, [](int x, int y) { return sQuadrant(x >= 32, y >= 16); });
        // The pack's name and the texture's name together make the name to ask for, Hud/four.
        host::SaveFile("Textures/Hud.ltx", content::CTexturePackWriter().Add("four", image).Build());
    }

    // mfLoadPic gives a slot number, which is looked up in the engine's texture table. The
    // renderer must be open, and it keeps the ownership of the texture.
    STexPic* mfPicture(const char* name = "Hud/four") {
        return this->mEngine.mInterface.mTextures[this->mfRenderer().mfLoadPic(name, 0)];
    }

    bool mfIsOssel() const { return this->mBackEnd == EBackEnd::Ossel; }
    /// Dravik draws a partial picture without a tint a little darker.
    int mfUntintedTolerance() const { return mfIsOssel() ? 2 : 5; }
};

using Ossel2D = TPictureFixture<COsselTest>;
using Dravik2D = TPictureFixture<CDravikTest>;
using Draw2D = TPictureFixture<CBothTest>;
ON_BOTH_BACK_ENDS(Draw2D);

// Draws the picture by name, by slot and as the texture that is currently set, each at a place of
// its own.
TEST_P(Draw2D, PicturesLandUprightWhereTheyAreAskedFor) {
    CRender3D& renderer = mfOpen();
    const CPicture picture = mfDrawAndSave([&] {
        renderer.mfDrawPicForName("Hud/four", 10, 20, 64, 32, 0);
        renderer.mfDrawPicForNum(mfPicture()->mSlot, 100, 20, 32, 64, 1);
        renderer.mfSetTexture(mfPicture()->mBind, 0);
        renderer.mfDrawPic(200, 20, 64, 64, 0);
        // Neither -1 nor 4000 is a slot with a picture. Were one of them drawn, it would cover the
        // whole screen and everything that was drawn before it.
        renderer.mfDrawPicForNum(-1, 0, 0, 320, 240, 0);
        renderer.mfDrawPicForNum(4000, 0, 0, 320, 240, 0);
    });
    EXPECT_TRUE(picture.mfShows(sQuadrantsIn({10, 20, 64, 32})));
    // The first picture covers x 10 to 73 and y 20 to 51, so these four probes lie just outside
    // its left, right, upper and lower edges.
    EXPECT_TRUE(
        picture.mfShows({{9, 30, kBlackRgb}, {74, 30, kBlackRgb}, {20, 19, kBlackRgb}, {20, 52, kBlackRgb}}));
    // Half transparent yellow over black gives 255 * 128 / 255 = 128 where the picture is blended.
    const SRgb halfYellow = mfIsOssel() ? SRgb{128, 128, 0} : kYellow;
    // This picture is 32 wide and 64 high at 100, 20. Its upper left quadrant has its middle at
    // 108, 36 and its lower right one at 124, 68.
    EXPECT_TRUE(picture.mfShows({{108, 36, kRed}, {124, 68, halfYellow, "only Ossel heeds the state"}}));
    EXPECT_TRUE(picture.mfShows(sQuadrantsIn({200, 20, 64, 64})));
}

TEST_P(Draw2D, PartialPicturesTakeTheirRectangleAndTint) {
    CRender3D& renderer = mfOpen();
    // The size of -1 by -1 stands for the whole picture. The call replaces it with the real size,
    // which is why 64 by 32 is expected after the drawing.
    SRect whole = {0, 0, -1, -1};
    const CPicture picture = mfDrawAndSave([&] {
        const SColorF tint = {0.5f, 1, 1, 1};
        const auto draw = [&](SRect rect, SRect& source, uint32_t flags) {
            renderer.mfDrawPartialPicForTex(mfPicture(), &rect, &source, &tint, flags);
        };
        // The first source is the yellow quadrant in texels. The second is twice as wide as the
        // picture, so its right half shows whether the picture repeats or is clamped.
        SRect yellow = {32, 16, 32, 16}, twice = {0, 0, 128, 32};
        draw({0, 0, 64, 32}, whole, 0);
        draw({100, 0, 20, 20}, yellow, 1);
        draw({130, 0, 20, 20}, yellow, 2);
        renderer.mfDrawPicForName("Hud/four", 0, 50, 64, 32, 0);
        draw({0, 100, 128, 32}, twice, 0);
        draw({0, 150, 128, 32}, twice, GS_CLAMP | GS_NO_DEPTH_TEST);
    });
    EXPECT_EQ(whole.width, 64);
    EXPECT_EQ(whole.height, 32);
    EXPECT_TRUE(picture.mfShows(sQuadrantsIn({0, 0, 64, 32}), mfUntintedTolerance()));
    // Checks the exact shade, which the tolerance of the line before would let pass.
    EXPECT_EQ(picture.mfAt(16, 8).r, mfIsOssel() ? 255 : 251);
    // Flag 1 blends and leaves the tint out, so yellow becomes 128, 128, 0 over black. Flag 2
    // tints and does not blend: red is 255 * 0.5 = 128 and green stays 255.
    EXPECT_TRUE(picture.mfShows({{110, 10, {128, 128, 0}, "blended"}, {140, 10, {128, 255, 0}, "tinted"}}));
    EXPECT_TRUE(picture.mfShows(sQuadrantsIn({0, 50, 64, 32}))) << "the tint must not linger";
    EXPECT_TRUE(picture.mfShows(sQuadrantsIn({64, 100, 64, 32}), mfUntintedTolerance())) << "repeated";
    // x 80 is 16 texels past the right edge. Clamping repeats the last column, which is green
    // there and has no red; a repeated picture would show texel 16, which is red.
    EXPECT_EQ(picture.mfAt(80, 158).r, 0) << "clamped";
}

TEST_P(Draw2D, PartsOfEffectorsGoByTexelsOrByScales) {
    CRender3D& renderer = mfOpen();
    // The texel rectangle is exactly the green quadrant. The other one leaves its size open and
    // goes with the scales that are passed to mfDrawPartialEf.
    SRect byTexels = {32, 0, 32, 16}, byScales = {0, 0, -1, -1};
    const CPicture picture = mfDrawAndSave([&] {
        SRect first = {0, 0, 40, 40}, second = {100, 0, 64, 64};
        renderer.mfDrawPartialEfForName("Hud/four", &first, &byTexels, &kOpaqueWhite);
        SEffector* effector = renderer.mfEfForName("Hud/four", -1, 5, 0);
        EXPECT_EQ(renderer.mfDrawPartialEf(effector, &second, &byScales, &kOpaqueWhite, 0.5f, 0.25f), 1);
        // Without an effector the call draws nothing, returns 0 and logs the one warning that is
        // checked at the end.
        EXPECT_EQ(renderer.mfDrawPartialEf(nullptr, &second, &byScales, &kOpaqueWhite, 0, 0), 0);
    });
    // The scales come back as a size in the open source rectangle: 1 / 0.5 = 2 wide and 1 / 0.25 =
    // 4 high.
    EXPECT_EQ(byScales.width, 2);
    EXPECT_EQ(byScales.height, 4);
    EXPECT_TRUE(picture.mfShows({{8, 8, kGreen}, {32, 32, kGreen}, {116, 16, kRed}, {116, 48, kBlue}}));
    EXPECT_THAT(mLog.mfWarnings(),
                testing::ElementsAre(testing::EndsWith("::mfDrawPartialEf: NULL effector\n")));
}

TEST_P(Draw2D, APictureIsNotCulledLikeTheEffectorBeforeIt) {
    CRender3D& renderer = mfOpen();
    const CPicture picture = mfDrawAndSave([&] {
        renderer.mfDrawEfForName("Hud/four", 0, 0, 64, 32, &kOpaqueWhite);
        // The effector has to be drawn before the picture, so that the culling it asks for is in
        // force when the picture comes. If it were still waiting in the list, the test would show
        // nothing.
        renderer.mfFlushRenderList(0);
        renderer.mfDrawPicForName("Hud/four", 100, 0, 64, 32, 0);
    });
    EXPECT_TRUE(picture.mfShows(sQuadrantsIn({100, 0, 64, 32})));
}

TEST_F(Ossel2D, PointsAndLinesAreUntexturedAfterAPicture) {
    CRender3D& renderer = mfOpen();
    const CPicture picture = mfDrawAndSave([&] {
        // Leaves a texture set, which the line and the points after it must not pick up.
        renderer.mfDrawPicForName("Hud/four", 200, 200, 8, 8, 0);
        // Pixel centres lie at halves in OpenGL, so a line at y 10.5 falls on row 10.
        const Vec3 corners[] = {{10.5f, 10.5f, 0}, {50.5f, 10.5f, 0}, {50.5f, 40.5f, 0}};
        const SColorF cyan = {0, 1, 1, 1}, faintWhite = {1, 1, 1, 0.5f};
        renderer.mfDrawLineStrip(corners, 3, &cyan, 0);
        const Vec3 points[] = {{100.5f, 30.5f, 0}, {110.5f, 35.5f, 0}};
        renderer.mfDrawPoints(points, 2, &faintWhite, 1);
    });
    // 30, 25 is halfway between the last corner and the first, so it would be cyan if the strip
    // were closed into a loop.
    EXPECT_TRUE(picture.mfShows({{30, 10, {0, 255, 255}},
                                 {50, 25, {0, 255, 255}},
                                 {30, 25, kBlackRgb, "not closed"},
                                 {100, 30, {128, 128, 128}},
                                 {110, 35, {128, 128, 128}}}));
    // Counts over the whole picture, so each point is exactly one pixel in size.
    EXPECT_EQ(picture.mfCount({128, 128, 128}), 2);
}

TEST_F(Dravik2D, PointsAndLinesLandOnTheirPixelsEvenAfterAView) {
    CRender3D& renderer = mfOpen();
    // More corners than go to the device in one call.
    std::vector<Vec3> zigzag;
    for (int corner = 0; corner < 1030; ++corner) {
        // Each row has 16 corners, and odd rows run backwards. Corner 15 is at 70, 10 and corner
        // 16 at 70, 12, so the line goes straight down at the turn. The 1030 corners fill 64 rows
        // and begin another, which gives the last full row a turn as well.
        const int row = corner / 16, column = row % 2 ? 15 - corner % 16 : corner % 16;
        zigzag.push_back({10.0f + 4 * column, 10.0f + 2 * row, 0});
    }
    const CPicture picture = mfDrawAndSave([&] {
        // The view brings its own transforms, which must not carry over to coordinates that are
        // meant as pixels.
        mfRenderView();
        renderer.mfSetTexture(0, 0);
        const SColorF cyan = {0, 1, 1, 1}, faintWhite = {1, 1, 1, 0.5f};
        renderer.mfDrawLineStrip(zigzag.data(), int(zigzag.size()), &cyan, 0);
        const Vec3 points[] = {{100, 30, 0}, {110, 35, 0}};
        renderer.mfDrawPoints(points, 2, &faintWhite, 1);
        // A negative count must draw nothing. If the points were drawn a second time, blending
        // would raise them from 128 to about 192 and the probes would fail.
        renderer.mfDrawPoints(points, -1, &faintWhite, 1);
    });
    // Walks down all the full rows, so a gap where one device call ends and the next begins is
    // found. In each row it probes the line, the empty pixel below it and the turn to the next
    // row, which is at x 70 after an even row and at x 10 after an odd one.
    for (int row = 0; row < 64; ++row) {
        const int y = 10 + 2 * row;
        EXPECT_TRUE(picture.mfShows({{40, y, {0, 255, 255}},
                                     {40, y + 1, kBlackRgb},
                                     {row % 2 ? 10 : 70, y + 1, {0, 255, 255}, "turn"}}));
    }
    EXPECT_TRUE(picture.mfShows({{100, 30, {128, 128, 128}}, {110, 35, {128, 128, 128}}}));
    EXPECT_EQ(picture.mfCount({128, 128, 128}), 2);
}

TEST_F(Ossel2D, EveryBlendPairAndAlphaTestGivesItsFormula) {
    // The red channels and the alphas of the source and of what is there.
    constexpr float s = 0.4f, sa = 0.7f, d = 0.25f, da = 0.9f;
    // The order is that of the numbers in the state word, where entry 0 is factor 1. Factors 3 and
    // 4 of the source use the colour that is there, while the same numbers of the destination use
    // the source's colour. The last source factor is min(0.7, 1 - 0.9) = 0.1.
    constexpr float kSourceFactors[] = {0, 1, d, 1 - d, sa, 1 - sa, da, 1 - da, std::min(sa, 1 - da)};
    constexpr float kDestinationFactors[] = {0, 1, s, 1 - s, sa, 1 - sa, da, 1 - da};
    // An alpha of 0.4 is 102 of 255 and 0.6 is 153, one on each side of 128. The last row sets no
    // test, so even alpha 0 must be drawn.
    const struct {
        uint32_t test;
        float alpha;
        bool passes;
    } kAlphaTests[] = {{GS_ALPHA_GT0, 0, false},
                       {GS_ALPHA_GT0, 0.1f, true},
                       {GS_ALPHA_LT128, 0.4f, true},
                       {GS_ALPHA_LT128, 0.6f, false},
                       {GS_ALPHA_GE128, 0.4f, false},
                       {GS_ALPHA_GE128, 0.6f, true},
                       {0, 0, true}};
    std::vector<SProbe> probes;
    // Probes the middle of a square of 8 pixels. No blended sum exceeds 0.4 + 0.25 = 0.65, so
    // clamping cannot hide a wrong factor.
    const auto expectRed = [&](int x, int y, float red) {
        probes.push_back({x + 4, y + 4, {int(red * 255 + 0.5f), 0, 0}});
    };

    // A square of 8 pixels in one colour, drawn with a whole render-state word.
    const auto fill = [&](int x, int y, SColorF color, uint32_t state) {
        SRect rect = {x, y, 8, 8}, source = {0, 0, -1, -1};
        // The texture is white, so the tint alone gives the colour and alpha of the source. The
        // depth test is off so that it cannot reject a square.
        mfRenderer().mfDrawPartialPicForTex(mfRenderer().mfLoadTexture("T00/white", 0, 0), &rect, &source,
                                            &color, state | GS_NO_DEPTH_TEST);
    };

    mfOpen();
    const CPicture picture = mfDrawAndSave([&] {
        // Puts the red and the alpha of the destination in place. The squares are 8 wide in steps
        // of 10 and never overlap, because a second one on the same spot would blend with an
        // already changed colour.
        mfRenderer().mfClearBuffer(d, 0, 0, da, CLEAR_COLOR);
        for (int source = 0; source < 9; ++source) {
            for (int destination = 0; destination < 8; ++destination) {
                // The source factor goes into the low four bits and the destination factor into
                // the next four. For source 4 and destination 5 the word is 5 | 6 << 4 = 0x65, and
                // the red is 0.4 * 0.7 + 0.25 * 0.3 = 0.355, or 91.
                fill(source * 10, destination * 10, {s, 0, 0, sa}, (source + 1) | (destination + 1) << 4);
                expectRed(source * 10, destination * 10,
                          s * kSourceFactors[source] + d * kDestinationFactors[destination]);
            }
        }
        for (int x = 0; const auto& row : kAlphaTests) {
            // x moves on inside this call, so the expectation after it uses the same square. Where
            // the test rejects the square, the red of the clear remains.
            fill(x += 10, 100, {1, 0, 0, row.alpha}, row.test);
            expectRed(x, 100, row.passes ? 1 : d);
        }
    });
    EXPECT_TRUE(picture.mfShows(probes));
}

TEST_F(Ossel2D, TheDepthBufferCanBeClearedInTheStateOfALock) {
    CRender3D& renderer = mfOpen();
    const auto drawWhereDepthIsEqual = [&](int x) {
        SRect rect = {x, 0, 8, 8}, source = {0, 0, 8, 8};
        renderer.mfDrawPartialPicForTex(mfPicture(), &rect, &source, &kOpaqueWhite, GS_DEPTH_EQUAL);
    };
    const CPicture picture = mfDraw([&] {
        SRect rect = {0, 0, 100, 8}, source = {40, 4, 8, 8};
        // This source lies in the green quadrant, so the strip is green and leaves its depth
        // behind. The square at 0 meets an equal depth and turns red. After the clear the depth
        // differs, so the one at 20 is not drawn and the strip stays green.
        renderer.mfDrawPartialPicForTex(mfPicture(), &rect, &source, &kOpaqueWhite, GS_DEPTH_WRITE);
        drawWhereDepthIsEqual(0);
        // OpenGL clears depth only while depth writes are on, and the draw before this one asked
        // for none.
        renderer.mfClearBuffer(0, 0, 1, 1, CLEAR_DEPTH);
        drawWhereDepthIsEqual(20);
    });
    EXPECT_TRUE(picture.mfShows({{4, 4, kRed}, {24, 4, kGreen}}));
}

TEST_P(Draw2D, APicturesPixelsComeBackInTheBackEndsByteOrder) {
    // Must be set before the open. With square textures on, the picture might not come back as 64
    // by 32.
    mVariables.mfSet(mfIsOssel() ? "gl_SquareTextures" : "d3d_SquareTextures", "0");
    const auto inOrder = [&](uint32_t rgba) { return mfIsOssel() ? rgba : SwapRedAndBlue(rgba); };
    CRender3D& renderer = mfOpen();
    void* pixels = nullptr;
    int width = 0, height = 0, bind = 0;
    ASSERT_EQ(renderer.mfGetPicForNum(mfPicture()->mSlot, &pixels, &width, &height, &bind), 1);
    ASSERT_EQ(width, 64);
    ASSERT_EQ(height, 32);
    // A texture's bind number is its slot plus a fixed offset, 256 or 1 depending on the back end.
    EXPECT_EQ(bind, mfPicture()->mSlot + (mfIsOssel() ? 256 : 1));
    EXPECT_EQ(static_cast<uint32_t*>(pixels)[0], inOrder(sQuadrant(false, false)));
    // The last pixel is the half transparent yellow, so this also checks that alpha comes back.
    EXPECT_EQ(static_cast<uint32_t*>(pixels)[64 * 32 - 1], inOrder(sQuadrant(true, true)));
    // The pixels belong to the caller and were taken from the engine's heap.
    mMemory.mfFree(pixels);
    for (const int number : {-1, 4000, 4096})
        EXPECT_EQ(renderer.mfGetPicForNum(number, &pixels, &width, &height, &bind), 0);
}

/// The quadrants as a video frame: bottom row first, blue lowest.
std::vector<uint8_t> sVideoFrame(int width, int height, int bits) {
    std::vector<uint8_t> frame;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            uint32_t pixel = SwapRedAndBlue(sQuadrant(x >= width / 2, y >= height / 2));
            // Keeps the upper five bits of each channel, with red on top and alpha dropped. Yellow
            // becomes 0x7C00 | 0x3E0 = 0x7FE0.
            if (bits == 16) pixel = (pixel >> 9 & 0x7C00) | (pixel >> 6 & 0x3E0) | (pixel >> 3 & 0x1F);
            // Writes the lowest byte first. At 24 bits the loop stops after three bytes, which
            // leaves alpha out.
            for (int byte = 0; byte < bits / 8; ++byte) frame.push_back(PixelChannel(pixel, byte));
        }
    }
    return frame;
}

TEST_P(Draw2D, VideoIsUprightAtEveryDepthAndInBothByteOrders) {
    for (const char* bgra : {"1", "0"}) {
        mVariables.mfSet("GL_EXT_bgra", bgra);
        mVariables.mfSet(mfIsOssel() ? "gl_SquareTextures" : "d3d_SquareTextures", bgra);
        CRender3D& renderer = mfOpen();
        // Each surface replaces a smaller one that was never deleted.
        for (const int bits : {16, 24, 32}) {
            SCOPED_TRACE(testing::Message() << bits << " bits, BGRA " << bgra);
            int width = 0, height = 0;
            // The widths asked for are 64, 144 and 256, with a height of 20. They are rounded up
            // to powers of two, so 144 gives 256 and 20 gives 32, or the height equals the width
            // when square textures are on.
            const int surface = renderer.mfCreateVideoSurface(bits * bits / 4, 20, bits, &width, &height);
            ASSERT_NE(surface, 0);
            EXPECT_EQ(width, bits == 16 ? 64 : 256);
            EXPECT_EQ(height, *bgra == '1' ? width : 32);
            // The update is not told a size, so the frame must have the one that came back and not
            // the one that was asked for.
            renderer.mfUpdateVideoSurface(surface, bits, sVideoFrame(width, height, bits).data());

            // Neither a later texture nor a new filter may disturb it.
            renderer.mfLoadPic("Hud/four", 0);
            mVariables.mfSet("gl_TextureFilter",
                             bits == 24 ? "GL_LINEAR_MIPMAP_LINEAR" : "GL_LINEAR_MIPMAP_NEAREST");
            const CPicture picture = mfDraw([&] { renderer.mfDrawPicForNum(surface, 0, 0, 48, 24, 0); });
            // Five bits a channel lose up to 7: 255 may come back as 248.
            EXPECT_TRUE(picture.mfShows(sQuadrantsIn({0, 0, 48, 24}), bits == 16 ? 7 : 0));
        }
        // Closed at the end of each pass, so that the next open starts with the variables changed.
        renderer.mfClose(1);
    }
}

TEST_P(Draw2D, VideoCallsLeaveOtherTexturesAndTheHeapAlone) {
    CRender3D& renderer = mfOpen();
    int width = 0, height = 0;
    // A depth of 8 bits and a negative width are refused with surface 0.
    EXPECT_EQ(renderer.mfCreateVideoSurface(16, 16, 8, &width, &height), 0);
    EXPECT_EQ(renderer.mfCreateVideoSurface(-1, 16, 32, &width, &height), 0);

    const int picture = mfPicture()->mSlot;
    const STexPic* askedForTooEarly = renderer.mfLoadTexture("$videoSurf", 0, ETT_Base);
    const int surface = renderer.mfCreateVideoSurface(16, 16, 32, &width, &height);
    EXPECT_EQ(askedForTooEarly, mEngine.mInterface.mTextures[surface]);
    EXPECT_NE(askedForTooEarly->mBind, renderer.mNoTexture->mBind);
    const std::vector<uint8_t> frame(16 * 16 * 4);
    const auto misuse = [&](int number) {
        renderer.mfUpdateVideoSurface(number, 32, frame.data());
        renderer.mfDeleteVideoSurface(number);
    };
    const size_t withSurface = mMemory.mfLiveBytes();
    // Only the first use of surface is a proper one and frees it; the second finds it gone. The
    // ordinary picture and the numbers without a texture must be left alone, so memory may fall by
    // just the surface's own 16 * 16 * 4 = 1024 bytes, or twice that on Dravik.
    for (const int number : {picture, -1, 4096, surface, surface}) misuse(number);
    // Dravik also keeps the texture's image.
    EXPECT_EQ(mMemory.mfLiveBytes(), withSurface - frame.size() * (mfIsOssel() ? 1 : 2));

    const int beforeRestart = renderer.mfCreateVideoSurface(16, 16, 32, &width, &height);
    mfRestart();
    // The number is from before the restart. Using it now must not touch whatever has its slot,
    // which the picture drawn next confirms.
    misuse(beforeRestart);
    const CPicture drawn = mfDraw([&] { renderer.mfDrawPicForNum(picture, 0, 0, 64, 32, 0); });
    EXPECT_TRUE(drawn.mfShows(sQuadrantsIn({0, 0, 64, 32})));
}

TEST_P(Draw2D, EveryWayOfStartingAfreshGivesTheSamePictureAndLeaksNothing) {
    CRender3D& renderer = mfOpen();
    const auto draw = [&] {
        renderer.mfDrawPicForName("Hud/four", 0, 0, 64, 32, 0);
        renderer.mfDrawPicForName("Hud/absent", 100, 0, 64, 64, 0);
        renderer.mfDrawEfForName("Hud/four", 200, 0, 64, 64, &kOpaqueWhite);
        // Writing text goes by this shared position, so it is set anew for each drawing; otherwise
        // the pictures could not match to the pixel.
        mEngine.mShared.mTextX = 10;
        mEngine.mShared.mTextY = 100;
        renderer.mfWriteText("Lumra 0123", 0, 0, 1);
    };
    const CPicture first = mfDrawAndSave(draw);
    ASSERT_TRUE(first.mfShows({{16, 8, kRed}, {116, 16, {255, 0, 255}, "stand-in"}, {216, 48, kBlue}}));
    // Direct3D samples half a texel off, which spreads a glyph's strokes over two pixels.
    ASSERT_GT(first.mfCount(kWhiteRgb, mfIsOssel() ? 40 : 135), 50) << "text";

    // The renderer object outlives each of these, so the reference taken at the start stays good
    // for the drawing.
    const std::pair<const char*, std::function<void()>> kWays[] = {
        {"restart", [&] { mfRestart(); }},
        {"close", [&] { renderer.mfClose(0), mfOpen(); }},
        {"free", [&] { renderer.mfFreeResources(FREE_ALL | FREE_REBUILD); }},
    };
    for (const auto& [name, startAfresh] : kWays) {
        // Each way is taken twice. The first time may settle what is kept from then on, and the
        // second must end with exactly the same number of live bytes.
        size_t liveBytes[2];
        for (size_t& bytes : liveBytes) {
            startAfresh();
            // With a tolerance of 0 and an agreement of 1, each pixel has to be equal. Drawing
            // also loads the textures again before memory is measured, so both measurements are
            // made in the same state.
            EXPECT_EQ(mfDraw(draw).mfAgreement(first, 0), 1) << name;
            bytes = mMemory.mfLiveBytes();
        }
        EXPECT_EQ(liveBytes[1], liveBytes[0]) << name;
    }
}

}  // namespace

// The texture manager of each back end on a real device.

#include <cstring>

#include "content/TexturePackWriter.h"
#include "lumra/Texture.h"
#include "pipeline/ScreenQuads.h"
#include "tests/plugin/harness/PluginTest.h"

using enum content::ETextureFormat;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

namespace {

// Four quarters of 32 pixels make a tile, so offsets 16 and 48 fall in the middle of a quarter,
// clear of filtered edges.
constexpr int kTile = 64;
constexpr SRgb kNoTexture = {255, 0, 255};
// Indexed by corner: bit 0 is the column and bit 1 the row, the same numbering that mfProbe uses
// for its positions.
constexpr uint32_t kCorners[] = {PackPixel(255, 0, 0), PackPixel(0, 255, 0), PackPixel(0, 0, 255),
                                 PackPixel(255, 255, 0)};

/// Red and green above, blue and yellow below: shows swapped channels and flipped rows.
content::SIndexedImage sIndexedCorners(int width = 32, int height = 32) {
    content::SIndexedImage image = {width, height, {}, {std::begin(kCorners), std::end(kCorners)}};
    // Each inner division yields 0 or 1 for the half, so it must be done in integers before the
    // row is doubled. At 32 x 32, i = 532 is x 20, y 16: 40 / 32 = 1 and 32 / 32 = 1, giving 1 + 2
    // = 3, yellow.
    for (int i = 0; i < width * height; ++i)
        image.indices.push_back(uint8_t(2 * (i % width) / width + 2 * (2 * (i / width) / height)));
    return image;
}

// Taken from the indexed picture, so that paletted and true-colour sources must show exactly the
// same corners.
content::SImage sCorners(int width = 32, int height = 32) {
    const content::SIndexedImage indexed = sIndexedCorners(width, height);
    return content::MakeImage(width, height,
                              [&](int x, int y) { return kCorners[indexed.indices[size_t(y * width + x)]]; });
}

SRgb sRgb(uint32_t pixel) {
    return {PixelChannel(pixel, 0), PixelChannel(pixel, 1), PixelChannel(pixel, 2)};
}

// The tests first write content and set variables, then open the renderer, load records and
// compare a drawn picture with probes. mfShow and mfProbe share one layout of five tiles to a row,
// so a texture's place in the list is also its tile number.
class Textures : public CBothTest {
protected:
    static void mfSavePack(const content::CTexturePackWriter& pack) {
        host::SaveFile("Textures/P.ltx", pack.Build());
    }

    STexPic* mfLoad(const char* name, uint32_t flags = 0, int type = ETT_Base) {
        return mfRenderer().mfLoadTexture(name, flags, type);
    }

    /// Of one colour, given red first.
    std::vector<uint32_t> mfDeviceTexels(uint32_t color) {
        // Holds 64 texels, so callers that have it read must give at most 8 x 8 as the size.
        return std::vector<uint32_t>(8 * 8, SwapRedAndBlue(color));
    }

    /// Tiles of `size` pixels, five to a row, over grey.
    CPicture mfShow(const std::vector<STexPic*>& textures, uint32_t state = 0, int size = kTile) {
        // The tiles stay kTile apart whatever `size` is, so a size of 3 shrinks each texture
        // without moving its tile. The grey is none of the expected colours, so a tile left
        // undrawn fails its probes.
        return mfDrawAndSave([&] {
            mfRenderer().mfClearBuffer(0.4f, 0.4f, 0.4f, 1, CLEAR_COLOR);
            for (int i = 0; i < int(textures.size()); ++i)
                mfRenderer().mfDrawPicForTex(textures[size_t(i)], i % 5 * kTile, i / 5 * kTile, size, size,
                                             state);
        });
    }

    static SProbe mfProbe(int tile, int corner, SRgb color, const char* what = "") {
        // Tile 7, corner 3 gives x = 2 * 64 + 16 + 32 = 176 and y = 64 + 16 + 32 = 112.
        return {tile % 5 * kTile + 16 + corner % 2 * 32, tile / 5 * kTile + 16 + corner / 2 * 32, color,
                what};
    }

    /// Writes the corners in every way there is, and loads them.
    std::vector<STexPic*> mfOpenWithEverySource() {
        const content::SImage image = sCorners();
        const content::SIndexedImage indexed = sIndexedCorners();
        content::CTexturePackWriter pack;
        // "shared" depends on the AddPalette at the end: an indexed picture whose palette should
        // be in the pack, but is not, fails to load, as "P/bare" does further down.
        pack.Add("own", indexed).Add("shared", indexed, content::EPalettePlace::InPack).AddPalette(kCorners);
        // 40 x 24 is not a power of two, so this one goes through the resizing that the size
        // checks look at.
        pack.Add("rgb", sCorners(40, 24), Rgb).Add("rgba", image);
        // The plain "dxt1" is a solid picture without the corners. Asking for "P/dxt1" passes the
        // probes only if the "_tc" twin is taken instead.
        pack.Add("dxt1", content::SolidImage(8, 8, 0)).Add("dxt1_tc", image, Dxt1);
        pack.Add("dxt3_tc", image, Dxt3).Add("dxt5", image, Dxt5);
        mfSavePack(pack);
        host::SaveFile("Textures/mips.dds", content::EncodeDds(sCorners(64, 16), Dxt5));
        // A loose file in a directory named like the pack: "P/top" is not in P.ltx and has to be
        // found here.
        host::SaveFile("Textures/P/top.dds", content::EncodeDds(image, Dxt1, false));
        host::SaveFile("Textures/j.jpg", content::EncodeJpeg(image, 100));
        host::SaveFile("Textures/n.png", content::EncodePng(sCorners(48, 20), false));
        host::SaveFile("Textures/t.tga", content::EncodeTga(image));
        host::SaveFile("Textures/c.pcx", content::EncodePcx(indexed));
        host::SaveFile("Textures/g.gif", content::EncodeGif(indexed));
        mfOpen();

        std::vector<STexPic*> textures;
        // The tests rely on this order: index 2 is the resized "P/rgb" and index 4 the compressed
        // "P/dxt1".
        for (const char* name : {"P/own", "P/shared", "P/rgb", "P/rgba", "P/dxt1", "P/dxt3", "P/dxt5", "mips",
                                 "P/top", "j", "n", "t", "c", "g"})
            textures.push_back(mfLoad(name));
        // Same name as the first texture, but asked for as a procedure. It is the fifteenth, which
        // fills three rows of five tiles.
        textures.push_back(mfRenderer().mfLoadProcTexture("P/own", 0, 0, ETT_Base));
        return textures;
    }

    void mfExpectCorners(const std::vector<STexPic*>& textures, int tolerance = 3) {
        std::vector<SProbe> probes;
        // Counts corners, not textures: i = 9 is corner 1 of texture 2.
        for (int i = 0; i < 4 * int(textures.size()); ++i)
            probes.push_back(mfProbe(i / 4, i % 4, sRgb(kCorners[i % 4]), textures[size_t(i / 4)]->mName));
        EXPECT_TRUE(mfShow(textures).mfShows(probes, tolerance));
    }
};

ON_BOTH_BACK_ENDS(Textures);

}  // namespace

TEST_P(Textures, ComeFromEverySourceAndSurviveARestart) {
    const std::vector<STexPic*> textures = mfOpenWithEverySource();
    mfExpectCorners(textures);
    // Shows that the twin was chosen and also that it stayed compressed on the way to the device.
    EXPECT_EQ(textures[4]->mFormat, ETF_DXT1);
    // 40 goes up to 64 and 24 to 32, and the shorter side is then raised to make a square of 64 x
    // 64. The source size is kept beside it.
    EXPECT_EQ(std::tuple(textures[2]->mSrcWidth, textures[2]->mSrcHeight, textures[2]->mWidth,
                         textures[2]->mHeight),
              std::tuple(40, 24, 64, 64));
    EXPECT_STREQ(textures[2]->mSource, "P.ltx");
    // The lookup ignores case and the extension, so this must find the existing record and not
    // make a second one.
    EXPECT_EQ(mfLoad("p/RGB.tga"), textures[2]);

    mfRestart();
    // The same pointers are used as before the restart: records stay where they are and get their
    // pictures back.
    mfExpectCorners(textures);
}

TEST_P(Textures, OfADirectoryPlayInTurnAndSurviveARestart) {
    for (const int frame : {0, 1})
        host::SaveFile("Textures/Film/f" + std::to_string(frame) + ".tga",
                       content::EncodeTga(content::SolidImage(8, 8, kCorners[frame])));
    host::SaveFile("Effectors/Film.les",
                   ".StartScript .Effector 'film' { Layer { Sequence { Maps 'Textures/Film/*.*' Time = 1 } } "
                   "} .EndScript");
    mfOpen();
    const auto expectFrame = [&](float time, int frame) {
        constexpr SColorF kWhite = {1, 1, 1, 1};
        mTime = time;
        // Drawn by name, so the effector is looked up again after the restart instead of through
        // an id from before it.
        EXPECT_TRUE(mfDraw([&] {
                        mfRenderer().mfDrawEfForName("film", 0, 0, kTile, kTile, &kWhite);
                    }).mfShows({mfProbe(0, 0, sRgb(kCorners[frame]))}))
            << time;
    };
    // Each frame lasts 1 second: 0.5 falls in the first, red, and 1.6 in the second, green.
    expectFrame(0.5f, 0);
    mfRestart();
    expectFrame(1.6f, 1);
}

TEST_P(Textures, LookTheSameUnderOtherSettings) {
    // The variables of both back ends are set in either run, and before mfOpen, so that the first
    // uploads already follow them.
    for (const char* off :
         {"GL_EXT_bgra", "gl_SquareTextures", "d3d_SquareTextures", "r_SimpleMipmaps", "r_TexResolution"})
        mVariables.mfSet(off, "0");
    mVariables.mfSet("r_TextureBits", "16");
    mVariables.mfSet("r_TexResampleType", "2");
    const std::vector<STexPic*> textures = mfOpenWithEverySource();
    mfExpectCorners(textures, 9);
    // Under these settings 40 goes down to 32 and 24 to 16, and the result is not made square,
    // unlike the 64 x 64 of the default settings.
    EXPECT_EQ(std::pair(textures[2]->mWidth, textures[2]->mHeight), std::pair(32, 16));
}

TEST_P(Textures, ShowTheirMeanColorFromAfar) {
    // Red and blue lines: only a complete, filled chain of mip-maps gives purple.
    const auto lines = [](int width, int height) {
        // `x % 2 * 2` is 0 or 2, which picks red or blue and skips green. Their mean is half of
        // 255 in both channels, hence 127, 0, 127.
        return content::MakeImage(width, height, [](int x, int) { return kCorners[x % 2 * 2]; });
    };
    content::CTexturePackWriter pack;
    mfSavePack(pack.Add("square", lines(64, 64)).Add("wide", lines(256, 8)).Add("dxt", lines(64, 16), Dxt1));
    // Without this "wide" would not stay 256 x 8. Its height reaches 1 after three halvings while
    // its width is still 32, so the chain has to go on with the width alone.
    mVariables.mfSet("gl_SquareTextures", "0");
    mVariables.mfSet("d3d_SquareTextures", "0");
    mfOpen();
    const SRgb purple = {127, 0, 127};
    // At 3 pixels, 64 texels shrink about 21 times and 256 about 85 times, which calls for levels
    // deep in the chain. The probes take the middle pixel of each small tile.
    EXPECT_TRUE(mfShow({mfLoad("P/square"), mfLoad("P/wide"), mfLoad("P/dxt")}, 0, 3)
                    .mfShows({{1, 1, purple}, {kTile + 1, 1, purple}, {2 * kTile + 1, 1, purple}}, 5));
}

TEST_P(Textures, BlendByTheirAlphaAtEitherDepth) {
    content::CTexturePackWriter pack;
    // 0x88 is 136, or 8 * 17, which four bits of alpha hold exactly. Neither DXT3 nor a 16-bit
    // texture with four alpha bits has to round it.
    const content::SImage veil = content::SolidImage(8, 8, PackPixel(255, 0, 0, 0x88));
    pack.Add("rgba", veil).Add("dxt3", veil, Dxt3).Add("dxt5", veil, Dxt5);
    mfSavePack(pack);
    mfOpen();
    for (const char* bits : {"16", "32"}) {
        mVariables.mfSet("r_TextureBits", bits);
        // The depth counts when a texture is uploaded, so the restart has to come between setting
        // it and loading.
        mfRestart();
        const CPicture picture = mfDrawAndSave([&] {
            mfRenderer().mfClearBuffer(0, 0, 1, 1, CLEAR_COLOR);
            int x = 0;
            for (const char* name : {"P/rgba", "P/dxt3", "P/dxt5"}) {
                SRect to = {kTile * x++, 0, kTile, kTile}, from = {0, 0, 8, 8};
                const SColorF white = {1, 1, 1, 1};
                mfRenderer().mfDrawPartialPicForTex(mfLoad(name), &to, &from, &white, PIC_BLEND);
            }
        });
        // Red is 255 * 136 / 255 = 136, and the blue behind keeps 255 - 136 = 119.
        const SRgb blend = {136, 0, 119};
        EXPECT_TRUE(picture.mfShows({mfProbe(0, 0, blend), mfProbe(1, 0, blend), mfProbe(2, 0, blend)}, 5))
            << bits;
    }
}

TEST_P(Textures, ThatAreMissingShowTheFirstOneAndLeaveItAlone) {
    mfSavePack(content::CTexturePackWriter().Add("bare", sIndexedCorners(), content::EPalettePlace::InPack));
    CRender3D& renderer = mfOpen();
    EXPECT_EQ(mfLoad("P/bare"), nullptr);
    EXPECT_EQ(renderer.mfLoadProcTexture("P/none", 0, 0, ETT_Base), nullptr);

    STexPic* missing = mfLoad("P/none");
    EXPECT_TRUE(missing->mFlags & TF_PERMANENT);
    // The record carries the name asked for, though it shows the no-texture.
    EXPECT_STREQ(missing->mName, "P/none");
    EXPECT_EQ(mfLoad("P/gone", 0, ETT_Bump), mfLoad("P/gone", 0, ETT_Bump));
    // Longer than ordinary names: two requests must still agree on one record.
    const std::string tooLong(300, 'x');
    EXPECT_EQ(mfLoad(tooLong.c_str()), mfLoad(tooLong.c_str()));

    std::vector<uint32_t> black(64 * 64);
    // The update must be dropped. The picture belongs to the no-texture, and black texels here
    // would show wherever else it stands in.
    renderer.mfUpdateTexImage(missing, black.data(), 64, 64, 0, ETT_Base, 0);
    EXPECT_TRUE(mfShow({missing}).mfShows({mfProbe(0, 0, kNoTexture)}));
    mfRestart();
    EXPECT_TRUE(mfShow({missing}).mfShows({mfProbe(0, 0, kNoTexture)}));
}

TEST_P(Textures, CanDoWithoutTheDefaults) {
    std::filesystem::remove("Textures/T00.ltx");
    mfOpen();
    // The result is used without a check for null, so even without this pack a missing name must
    // give a record with a size.
    EXPECT_GT(mfLoad("none")->mSrcWidth, 0);
    mfShow({mfLoad("none")});
    mfRestart();
}

TEST_P(Textures, OfTheHostAreBuiltUpdatedAndRestored) {
    CRender3D& renderer = mfOpen();
    std::vector<uint32_t> red = mfDeviceTexels(kCorners[0]), green = mfDeviceTexels(kCorners[1]);
    // One texel that differs from the rest, so the comparison below also covers a value of zero.
    // The probe at corner 3 starts at texel 6, 6 and stays clear of it.
    red[0] = 0;
    const std::vector<uint32_t> redBefore = red;
    STexPic* built = renderer.mfBuildLightImage("mine", 8, 8, 0, red.data(), ETT_Base);
    EXPECT_EQ(red, redBefore);
    // An existing name, whatever its case, gives back its record and ignores the new texels: the
    // probe after the restart still expects red, not green.
    EXPECT_EQ(renderer.mfBuildLightImage("MINE", 8, 8, 0, green.data(), ETT_Base), built);
    mfRestart();
    EXPECT_TRUE(mfShow({built}).mfShows({mfProbe(0, 3, sRgb(kCorners[0]))}));

    renderer.mfUpdateTexRect(built->mBind, green.data(), 8, 8, 1, ETT_Base);
    renderer.mfUpdateTexImage(built, red.data(), 512, 512, 1, ETT_Base, 0);  // too large: ignored
    // Drawn at 3 pixels, 8 texels shrink below half, so the smaller levels must have turned green
    // as well.
    EXPECT_TRUE(mfShow({built}, 0, 3).mfShows({{1, 1, sRgb(kCorners[1]), "no stale mip-map"}}));
}

TEST_P(Textures, OfAProcedureAreTheirOwnAndTakeIndices) {
    mfSavePack(content::CTexturePackWriter().Add("x", sIndexedCorners(8, 8)));
    mVariables.mfSet("gl_MipProcedures", "1");
    mVariables.mfSet("d3d_MipProcedures", "1");
    CRender3D& renderer = mfOpen();
    STexPic* plain = mfLoad("P/x");
    STexPic* drawn = renderer.mfLoadProcTexture("P/x", 0, 0, ETT_Base);
    EXPECT_EQ(renderer.mfLoadProcTexture("P/x", 0, 0, ETT_Base), drawn);

    // Data holds one palette index per texel, and index 2 is blue.
    std::memset(drawn->Data, 2, 8 * 8);
    renderer.mfUpdateTexImage(drawn, drawn->Data, 8, 8, 1, ETT_Base, 1);
    // Counted after the first update, which may still allocate; a repeat of the same size must
    // not.
    const size_t requests = mMemory.mfRequests();
    renderer.mfUpdateTexImage(drawn, drawn->Data, 8, 8, 1, ETT_Base, 1);
    EXPECT_EQ(mMemory.mfRequests(), requests);
    // The plain texture keeps its red corner, which proves that the procedure drew into a record
    // of its own.
    EXPECT_TRUE(
        mfShow({plain, drawn}).mfShows({mfProbe(0, 0, sRgb(kCorners[0])), mfProbe(1, 0, sRgb(kCorners[2]))}));
}

TEST_P(Textures, ThatArePermanentKeepTheirSlotsThroughAFree) {
    mfSavePack(content::CTexturePackWriter().Add("level", sCorners()).Add("picture", sCorners()));
    CRender3D& renderer = mfOpen();
    STexPic* level = mfLoad("P/level");
    STexPic* picture = mfLoad("P/picture", TF_PERMANENT);
    renderer.mfFreeResources(FREE_ALL | FREE_REBUILD);

    EXPECT_FALSE(level->mInUse);
    EXPECT_TRUE(picture->mInUse && renderer.mFogTexture->mInUse);
    // "P/picture" is drawn from the record it kept, while "P/level" is loaded anew by its name.
    mfExpectCorners({picture, mfLoad("P/level")});
}

TEST_P(Textures, GetTheirRecordsBackByNameAfterARestartOrAClose) {
    mfSavePack(content::CTexturePackWriter().Add("a", sCorners(8, 8)));
    CRender3D& renderer = mfOpen();
    std::vector<uint32_t> texels = mfDeviceTexels(0);
    const auto build = [&](const char* name) {
        return renderer.mfBuildLightImage(name, 8, 8, 0, texels.data(), ETT_Base)->mSlot;
    };
    const int first = build("L1"), second = build("L2"), third = build("L3");
    STexPic* loaded = mfLoad("P/a");
    EXPECT_EQ(mfLoad("p/A"), loaded);

    mfRestart();
    EXPECT_EQ(mfLoad("P/A"), loaded);
    EXPECT_EQ(build("l2"), second);
    renderer.mfClose(0);
    mfOpen();
    // L2 and L3 are not built in this session, so their records are still free at the next close.
    // The checks after it depend on that.
    EXPECT_EQ(build("L1"), first) << "the free record of the name";
    EXPECT_EQ(mfLoad("p/a"), loaded);
    // Ossel forgets the names of the records that are still free at a close: they answer to the empty name.
    renderer.mfClose(0);
    mfOpen();
    const bool forgets = mBackEnd == EBackEnd::Ossel;
    // In Ossel the first record with an empty name is that of L2. In Dravik no free record has
    // that name, so the first free one is taken, that of L1.
    EXPECT_EQ(build(""), forgets ? second : first);
    // Ossel no longer knows L3 and takes the first free record, that of L1. Dravik still finds L3
    // by its name.
    EXPECT_EQ(build("L3"), forgets ? first : third);
}

TEST_P(Textures, LeaveOnlyTheirRecordsBehind) {
    const auto closeAndCount = [&] {
        mfRenderer().mfClose(0);
        auto blocks = mfLeaks();
        // Records outlive a close by design of the lookup tested above, so they are left out of
        // the comparison.
        blocks.erase("new STexPic");
        return blocks;
    };
    mfOpen();
    // What the renderer leaves without loading textures is the baseline, so the last check sees
    // just what textures add.
    const auto withoutTextures = closeAndCount();

    mfOpenWithEverySource();
    mfRenderer().mfBuildLightImage("mine", 8, 8, TF_ALPHA, mfDeviceTexels(0).data(), ETT_Bump);
    mfRestart();
    EXPECT_EQ(closeAndCount(), withoutTextures);
}

TEST_P(Textures, ReportBadRequests) {
    CRender3D& renderer = mfOpen();
    EXPECT_EQ(mfLoad(nullptr), nullptr);
    EXPECT_THAT(mfTakeErrors(), ElementsAre(EndsWith("_LoadTexture: NULL name")));

    std::vector<uint32_t> texels = mfDeviceTexels(0);
    // Every number is a new name, so each call takes another slot until one is refused. The loop
    // stops at that first null, which leaves exactly one error from building before the one from
    // loading.
    for (int i = 0; i < MAX_TEXTURES &&
                    renderer.mfBuildLightImage(std::to_string(i).c_str(), 1, 1, 0, texels.data(), 0);)
        ++i;
    EXPECT_EQ(mfLoad("more"), nullptr);
    EXPECT_THAT(mfTakeErrors(), ElementsAre(HasSubstr("Image: too many textures"),
                                            HasSubstr("_LoadTexture: too many textures")));
}

TEST_P(Textures, LoadAsBareRecordsWithoutRendering) {
    mfSavePack(content::CTexturePackWriter().Add("x", sCorners(32, 16)));
    // Has to be set before mfOpen. Records must still be made for all three kinds of request, with
    // the size of the source filled in.
    mEngine.mInterface.mNoRender = 1;
    mfOpen();
    EXPECT_EQ(mfLoad("P/x")->mSrcHeight, 16);
    EXPECT_NE(mfLoad("P/x", 0, ETT_Bump), nullptr);
    EXPECT_NE(mfRenderer().mfLoadProcTexture("P/x", 0, 0, ETT_Base), nullptr);
}

TEST_P(Textures, HaveAStatisticsPage) {
    mfOpen();
    const CPicture picture = mfDrawAndSave([&] {
        *mEngine.mInterface.mTextY = kRigHeight;
        mfRenderer().mfPrintTexStats();
    });
    // Four and six lines of 10 pixels, the blank ones included.
    EXPECT_EQ(*mEngine.mInterface.mTextY, kRigHeight - (mBackEnd == EBackEnd::Ossel ? 40 : 60));
    // More than 500 pixels must differ from black, so moving the text position without drawing
    // text is not enough.
    EXPECT_LT(picture.mfCount(kBlackRgb), kRigWidth * kRigHeight - 500);
}

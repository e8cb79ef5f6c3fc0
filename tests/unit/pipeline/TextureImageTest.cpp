// What happens to an image between its file and the device: size, mip-maps, palettes and light styles.

#include "content/TexturePackWriter.h"
#include "effectors/World.h"
#include "engine_link/Services.h"
#include "foundation/images/TextureImage.h"
#include "pipeline/textures/LightStyleImage.h"
#include "pipeline/textures/LightmapPages.h"
#include "pipeline/textures/ProcTexture.h"
#include "pipeline/textures/TextureSize.h"
#include "tests/support/RendererTest.h"

using testing::ElementsAre;

namespace {

using Levels = std::vector<std::vector<uint8_t>>;

class TextureImages : public CRendererTest {
protected:
    // These are globals that single tests change, and they would leak into whichever test runs
    // next.
    void TearDown() override {
        FreeMipScratch();
        gWorld = nullptr;
        gSwapRB = 0;
    }

    // Level 0 is the source itself. The bytes of each level are copied before Next moves the chain
    // on.
    static Levels mfLevels(const std::vector<uint8_t>& texels, int width, int height, const SMipRule& rule) {
        Levels levels;
        for (CMipChain chain(texels.data(), width, height, rule); chain; chain.Next())
            levels.emplace_back(chain.Level().bytes.begin(), chain.Level().bytes.end());
        return levels;
    }
};

}  // namespace

TEST_F(TextureImages, AreSizedForTheDevice) {
    // With this rule 300 by 200 rounds up to 512 by 256 and is then made square at 512. In the
    // rows below, a true first flag gives 256 instead, and a true third one halves that to 128.
    constexpr SSizeRule kUp = {false, true, false, true};
    const struct {
        STextureSize source;
        uint32_t flags;
        SSizeRule rule;
        int limit;
        const char* lowered;
        STextureSize size;
    } kCases[] = {
        {{300, 200}, 0, kUp, 2048, nullptr, {512, 512}},
        {{300, 200}, 0, {true, true, true, true}, 2048, nullptr, {128, 128}},
        {{300, 200}, 0, {true, true, false, true}, 2048, nullptr, {256, 256}},
        {{300, 100}, 0, {false, false, false, true}, 256, nullptr, {256, 128}},
        {{8192, 1}, 0, kUp, 16384, nullptr, {4096, 4096}},
        {{64, 64}, 0, kUp, 2048, "r_TexResolution", {32, 32}},
        {{1, 1}, 0, kUp, 2048, "r_TexResolution", {1, 1}},
        {{64, 64}, 0, {false, true, false, false}, 2048, "r_TexResolution", {64, 64}},
        {{64, 64}, TF_PERMANENT, kUp, 2048, "r_TexResolution", {64, 64}},
        {{64, 64}, TF_FULL_SIZE, kUp, 2048, "r_TexResolution", {64, 64}},
        {{64, 64}, TF_SKY, kUp, 2048, "r_TexResolution", {64, 64}},
        {{64, 64}, TF_SKY | TF_PERMANENT, kUp, 2048, "r_SkyQuality", {32, 32}},
    };
    for (const auto& c : kCases) {
        gMaxTextureSize = c.limit;
        // Lowering r_TexResolution halves 64 to 32 but never goes below 1, and permanent,
        // full-size and sky textures are spared. The sky follows r_SkyQuality instead, even when
        // it is permanent.
        if (c.lowered) mVariables.mfSet(c.lowered, "0");
        EXPECT_EQ(ChooseTextureSize(c.source, c.flags, c.rule), c.size) << "case " << &c - kCases;
        // Put back, so that the setting affects only its own row.
        if (c.lowered) mVariables.mfSet(c.lowered, "1");
    }
}

TEST_F(TextureImages, BoxMipsRunToOneTexelOrToTheThinSide) {
    const std::vector<uint8_t> texels = {0, 4, 8, 8, 1, 1, 1, 2, 100, 104, 8, 8, 1, 1, 1, 2};
    // Sums are cut and not rounded: (0 + 4 + 100 + 104) / 4 = 52, but (1 + 2 + 1 + 2) / 4 gives 1.
    // Once the height is 1, pairs are averaged: (52 + 8) / 2 = 30.
    EXPECT_EQ(mfLevels(texels, 8, 2, {.bytesPerTexel = 1}), (Levels{texels, {52, 8, 1, 1}, {30, 1}, {15}}));
    EXPECT_EQ(mfLevels(texels, 8, 2, {.bytesPerTexel = 1, .stopAtThinSide = true}),
              (Levels{texels, {52, 8, 1, 1}}));
    // With four bytes per texel every channel is averaged by itself: the first is (0 + 1 + 100 +
    // 1) / 4, cut to 25.
    EXPECT_EQ(mfLevels(texels, 2, 2, {.bytesPerTexel = 4}), (Levels{texels, {25, 27, 4, 5}}));
}

TEST_F(TextureImages, TentMipsWrapAroundTheEdges) {
    std::vector<uint8_t> texels(16);
    texels[0] = 16;    // the centre of the first output, weight 4
    texels[15] = 160;  // a corner of all four, weight 1
    // The weights sum to 16, so the first output is (16 * 4 + 160) / 16 = 14 and the others 160 /
    // 16 = 10. Without wrapping, texel 15 would reach the last output only.
    EXPECT_THAT(mfLevels(texels, 4, 4, {.filter = EMipFilter::Tent, .bytesPerTexel = 1}).at(1),
                ElementsAre(14, 10, 10, 10));
}

TEST_F(TextureImages, MipsStayInBoundsAndAllocateOnceForAnySize) {
    // The largest size goes first, so the scratch memory has its final size before the requests
    // are counted.
    mfLevels(std::vector<uint8_t>(9 * 9 * 4), 9, 9, {});
    const size_t requests = mMemory.mfRequests();
    for (const EMipFilter filter : {EMipFilter::Box, EMipFilter::Tent}) {
        // One counter runs through all 81 pairs of width and height from 1 to 9: 0 is 1 by 1, and
        // 10 is 2 by 2.
        for (int size = 0; size < 9 * 9; ++size) {
            const int width = 1 + size % 9, height = 1 + size / 9;
            const Levels levels =
                mfLevels(std::vector<uint8_t>(size_t(width * height * 4), 77), width, height, {filter});
            // Averages of one value must give that value again, so any other byte that is read
            // would show in the last level.
            EXPECT_THAT(levels.back(), ElementsAre(77, 77, 77, 77)) << width << " x " << height;
        }
    }
    EXPECT_EQ(mMemory.mfRequests(), requests);
}

TEST_F(TextureImages, PalettedMipsTakeTheNearestColor) {
    Palette palette;
    palette.fill(PackPixel(0, 0, 255));
    palette[0] = PackPixel(0, 0, 0);
    palette[1] = PackPixel(240, 0, 0);
    palette[2] = palette[3] = PackPixel(120, 0, 0);
    std::vector<uint8_t> inverse(kInversePaletteSize);
    BuildInversePalette(palette.data(), inverse.data());

    const SMipRule rule = {EMipFilter::Palette, 1, false, palette.data(), inverse.data()};
    const std::vector<uint8_t> indices = {0, 1, 9, 9, 1, 0, 9, 9};
    // Black and red 240 average to red 120, held by entries 2 and 3, and the lower one is given.
    // Entry 9 is blue like all from 4 on, so 4 comes back.
    EXPECT_EQ(mfLevels(indices, 4, 2, rule), (Levels{indices, {2, 4}, {2}}));
}

TEST_F(TextureImages, AProcedureGetsIndicesFromAnyUncompressedMember) {
    const content::SImage red = content::SolidImage(4, 2, PackPixel(255, 0, 0));
    content::CTexturePackWriter pack;
    pack.Add("rgb", red, content::ETextureFormat::Rgb).Add("dxt", red, content::ETextureFormat::Dxt1);
    host::SaveFile("Textures/A/B.ltx", pack.Build());
    // Compressed members are refused, and a name without a directory has no pack to come from. The
    // extension of a name is ignored.
    EXPECT_FALSE(LoadProcTextureSource("A/B/dxt"));
    EXPECT_FALSE(LoadProcTextureSource("rgb"));

    const auto source = LoadProcTextureSource("A/B/rgb.tga");
    ASSERT_TRUE(source);
    EXPECT_STREQ(source->packName, "B.ltx");
    STextureRecord texture = {};
    ASSERT_TRUE(AttachProcImage(texture, source->image, true));
    // The source is pure red. Its index leads to a close colour, not an exact one, with red in the
    // third channel.
    EXPECT_EQ(texture.mfPalette()[texture.Data[7]], PackPixel(4, 2, 252));
    EXPECT_EQ(texture.mFlags, TF_PROCEDURAL);
    texture.mfClose();
}

TEST_F(TextureImages, LightStylesAddUpInsideTheirUnion) {
    std::vector<uint32_t> pages(2 * LIGHTMAP_SIZE * LIGHTMAP_SIZE, PackPixel(100, 50, 30));
    CModelBsp& level = *(gWorld = new CModelBsp);
    level.mNumLightmaps = 2;
    level.mLightmaps = reinterpret_cast<uint8_t*>(pages.data());
    // Column 11, row 6 of the second page. No style covers it, but it lies inside the union, and
    // its alpha is 0.
    pages[size_t((LIGHTMAP_SIZE + 6) * LIGHTMAP_SIZE + 11)] = PackPixel(1, 2, 3, 0);

    const uint8_t light[] = {200, 100, 0, 40, 40, 40};
    // The rectangles cover columns 10 to 11 of row 5 and column 10 of row 6, so their union starts
    // at 10, 5 and is 2 by 2.
    SLightStyleRect styles[] = {{1, {1, 1, 1}, 10, 5, 2, 1, light, 0},
                                {2, {0.5f, -9, 0}, 11, 5, 1, 1, light + 3, 0},
                                {3, {0, 0, 0}, 10, 6, 1, 1, light, 0}};
    SWorldSurface surface = {};
    surface.mLightStyles = styles;
    // No patch comes from a surface without styles, nor from page 2 when the level has pages 0 and
    // 1 only.
    EXPECT_FALSE(BuildLightStylePatch(1, surface));
    surface.mNumLightStyles = 3;
    EXPECT_FALSE(BuildLightStylePatch(2, surface));

    const SLightmapPatch patch = BuildLightStylePatch(1, surface).value();
    EXPECT_EQ(std::tuple(patch.x, patch.y, patch.width, patch.height), std::tuple(10, 5, 2, 2));
    // The first texel adds up to 300, 150, 30 and is scaled by 255 / 300, which keeps its hue. The
    // second gets 100 + 40 + 20 = 160, while green falls to -270 and stops at 0. The uncovered
    // texel keeps its colour but becomes opaque.
    EXPECT_THAT(std::span(patch.texels, 4), ElementsAre(PackPixel(255, 127, 25), PackPixel(160, 0, 70),
                                                        PackPixel(100, 50, 30), PackPixel(1, 2, 3)));
    gSwapRB = 1;
    // Only the added light is swapped, not the page: the 20 of the second style now goes to the
    // third channel, giving 140 and 90.
    EXPECT_EQ(BuildLightStylePatch(1, surface)->texels[1], PackPixel(140, 0, 90));

    // The texels belong to the vector above, so the level must let go of them before it is
    // deleted.
    level.mLightmaps = nullptr;
    level.mfDelete(kFreeMemory);
}

TEST_F(TextureImages, LightmapPagesEndAtTheTablesSize) {
    BeginLightmapPages();
    std::string last;
    // The loop ends when there is no further name. The count is only a guard against a table that
    // never fills up.
    for (int page = 0; page < 2 * MAX_LIGHTMAPS && NextLightmapName(); ++page) {
        last = NextLightmapName();
        AddLightmapPage(nullptr, "CLight");
    }
    EXPECT_EQ(last, "$lightmap511");
    EXPECT_THAT(mLog.mfErrors(), ElementsAre(testing::HasSubstr("MAX_LIGHTSURFS exceeded")));
    // Starts the count again, so that later tests do not find the table full.
    BeginLightmapPages();
}

// From a name to an image: packs, DDS files and image files.

#include "content/TexturePackWriter.h"
#include "foundation/resources/ResFile.h"
#include "pipeline/textures/DdsFile.h"
#include "pipeline/textures/Dxt.h"
#include "pipeline/textures/TextureSearch.h"
#include "tests/support/HostedTest.h"
#include "tests/support/RefusalSweep.h"

using enum content::ETextureFormat;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The alpha of 60 is neither opaque nor clear, so a test can see whether a path keeps it, replaces
// it or forces it to 255.
constexpr uint32_t kOrange = PackPixel(250, 100, 10, 60);
constexpr uint32_t kTeal = PackPixel(0, 120, 130);
const content::SImage kPicture = content::SolidImage(8, 4, kOrange);
// The indices are 1, 0, so the first pixel is teal and the last one orange.
const content::SIndexedImage kIndexed = {2, 1, {1, 0}, {kOrange, kTeal}};

// Filled by the report callback in mfFind and emptied after each test.
std::vector<uint32_t> gUnknownCodes;

class TextureFiles : public CHostedTest {
protected:
    void TearDown() override {
        gUnknownCodes = {};
        // The packs have to be closed before the leak check, as their memory would be counted
        // otherwise.
        CResFile::mfClearAll();
        EXPECT_THAT(mfLeaks(), IsEmpty());
    }

    static SFoundImage mfFind(const char* name, bool allowCompressed = true) {
        const auto report = [](const char*, uint32_t code) { gUnknownCodes.push_back(code); };
        return FindTextureImage(STextureName(name), {allowCompressed, report, "Dds"});
    }

    // flags goes both ways: ExpandImage reads what the caller already knows and adds TF_ALPHA when
    // it finds alpha.
    static std::vector<uint32_t> mfPixels(const SSourceImage& image, uint32_t& flags) {
        const CTexels texels = ExpandImage(image, flags);
        return {texels.Pixels().begin(), texels.Pixels().end()};
    }

    // Wraps the bytes as the only member of a pack held in memory, so damaged data reaches
    // ReadPackTexture without a file on disk.
    static EPackResult mfReadMember(const content::Bytes& member) {
        CResFile pack("memory");
        EXPECT_TRUE(
            pack.OpenBlock(CByteBuffer::CopyOf(content::CContainerWriter().Add("x", member).Build())));
        SSourceImage image;
        return ReadPackTexture(pack, "x", true, image);
    }
};

}  // namespace

TEST(TextureNames, JoinTheirDirectoriesIntoThePackName) {
    // Both kinds of slash separate directories. The key keeps them and loses only the extension,
    // the pack name joins the directories without them, and the member is the last part.
    const STextureName deep("Walls\\Old/brick.tga");
    EXPECT_STREQ(deep.key, "Walls\\Old/brick");
    EXPECT_STREQ(deep.pack, "WallsOld.ltx");
    EXPECT_STREQ(deep.member, "brick");
    // Without a directory there is no pack to look in.
    EXPECT_STREQ(STextureName("brick").pack, "");
    EXPECT_TRUE(STextureName(std::string(63, 'a').c_str()).fits);
    EXPECT_FALSE(STextureName(std::string(5000, 'a').c_str()).fits);
}

TEST_F(TextureFiles, PackMembersExpandToRedFirstPixels) {
    content::CTexturePackWriter pack;
    pack.Add("rgb", kPicture, Rgb).Add("rgba", kPicture).Add("own", kIndexed);
    pack.Add("shared", kIndexed, content::EPalettePlace::InPack).AddPalette(std::vector{kTeal, kTeal});
    host::SaveFile("Textures/P.ltx", pack.Build());

    // The last pixel is compared. An Rgb member comes out opaque, and an Rgba member keeps its 60
    // and sets TF_ALPHA. The indexed one does the same, but with TF_ALPHA set beforehand its alpha
    // becomes 250. "shared" gives teal because both colours of the pack's palette are teal.
    const struct {
        const char* name;
        uint32_t flags, flagsAfter, last;
    } kCases[] = {
        {"P/rgb", 0, 0, kOrange | kOpaqueBlack},
        {"P/rgba", 0, TF_ALPHA, kOrange},
        {"P/own", 0, TF_ALPHA, kOrange},
        {"P/own", TF_ALPHA, TF_ALPHA, PackPixel(250, 100, 10, 250)},
        {"P/shared", 0, 0, kTeal},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const SFoundImage found = mfFind(c.name);
        ASSERT_EQ(found.result, EPackResult::Loaded);
        uint32_t flags = c.flags;
        EXPECT_EQ(mfPixels(found.image, flags).back(), c.last);
        EXPECT_EQ(flags, c.flagsAfter);
    }
    // The average is kept on a scale from 0 to 1, hence green 100 as 100 / 255.
    EXPECT_NEAR(mfFind("P/rgb").image.average.y, 100 / 255.0, 1e-6);
}

TEST_F(TextureFiles, ThePackedTwinIsTakenOnlyWhenItCanBeUsed) {
    content::Bytes cut = content::EncodeTextureMember(kPicture, Dxt5);
    // Cutting the member leaves b_tc present but unreadable, so the lookup has to fall back to the
    // plain b.
    cut.resize(120);
    const content::Bytes plain = content::EncodeTextureMember(kPicture, Rgb);
    content::CContainerWriter pack;
    pack.Add("a", plain).Add("a_tc", content::EncodeTextureMember(kPicture, Dxt3));
    pack.Add("b", plain, content::ECompression::Lzss).Add("b_tc", cut);
    host::SaveFile("Textures/P.ltx", pack.Build());

    EXPECT_EQ(mfFind("P/a").image.format, ETF_DXT3);
    EXPECT_EQ(mfFind("P/a", false).image.format, ETF_RGB);
    EXPECT_EQ(mfFind("P/b").image.format, ETF_RGB);
    // Asking for the twin by its own name does not get round the ban on compressed formats.
    EXPECT_EQ(mfFind("P/a_tc", false).result, EPackResult::NotFound);
}

TEST_F(TextureFiles, AMissingPaletteIsNotAMissingTexture) {
    // The member expects its palette in the pack, and this pack has none. That result must differ
    // from NotFound.
    EXPECT_EQ(mfReadMember(content::EncodeTextureMember(kIndexed, content::EPalettePlace::InPack)),
              EPackResult::NoPalette);
}

TEST_F(TextureFiles, DamagedMembersAreNotFound) {
    for (const content::Bytes& whole :
         {content::EncodeTextureMember(kIndexed), content::EncodeTextureMember(kPicture, Rgb),
          content::EncodeTextureMember(kPicture, Rgba)}) {
        // Every proper prefix is tried, from no bytes to one short of the whole. ASSERT stops at
        // the first failure and prints its size.
        for (size_t size = 0; size < whole.size(); ++size)
            ASSERT_EQ(mfReadMember({whole.begin(), whole.begin() + long(size)}), EPackResult::NotFound)
                << size;
        for (const size_t field : {32u, 36u, 40u}) {
            for (const uint32_t value : {0x10000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
                // A fresh copy for every value, so that exactly one field is wrong at a time.
                content::Bytes damaged = whole;
                content::PatchU32(damaged, field, value);
                EXPECT_EQ(mfReadMember(damaged), EPackResult::NotFound) << field;
            }
        }
    }
}

TEST_F(TextureFiles, AreTriedInOrder) {
    const auto grey = [](uint32_t level) {
        return content::SolidImage(8, 8, PackPixel(level, level, level));
    };
    const auto indexed = [](uint32_t level) {
        return content::SIndexedImage{1, 1, {0}, {PackPixel(level, 0, 0)}};
    };
    // Ordered from the lowest precedence to the highest. Earlier files stay on disk, so each new
    // one must win over all those before it.
    const std::pair<const char*, content::Bytes> kLastFirst[] = {
        {"A/x.gif", content::EncodeGif(indexed(10))}, {"A/x.pcx", content::EncodePcx(indexed(20))},
        {"A/x.tga", content::EncodeTga(grey(30))},    {"A/x.png", content::EncodePng(grey(40), false)},
        {"A/x.jpeg", content::EncodeJpeg(grey(50))},  {"A/x.jpg", content::EncodeJpeg(grey(60))},
    };
    int red = 0;
    for (const auto& [path, bytes] : kLastFirst) {
        host::SaveFile(std::string("Textures/") + path, bytes);
        const SFoundImage found = mfFind("A/x");
        uint32_t flags = 0;
        const uint32_t pixel = mfPixels(found.image, flags).at(0);
        // Red rises by 10 with each file and so tells which one was read: 10 for the GIF, 60 for
        // the .jpg. The tolerance of 1 is for JPEG, which is lossy.
        EXPECT_NEAR(PixelChannel(pixel, 0), red += 10, 1) << path;
        EXPECT_NEAR(found.image.average.x * 255, red, 1) << path;
        EXPECT_EQ(PixelChannel(pixel, 3), 255) << path;
    }

    host::SaveFile("Textures/A/x.dds", content::EncodeDds(kPicture, Dxt1));
    // The DDS wins over every image file, but only where compressed formats are allowed; otherwise
    // the search goes on to the .jpg.
    EXPECT_EQ(mfFind("A/x").image.format, ETF_DXT1);
    EXPECT_EQ(mfFind("A/x", false).image.format, ETF_RGB);

    // The resource files are cleared before A.ltx appears. x.dds is still on disk then, so a hit
    // in the pack shows that packs come first.
    CResFile::mfClearAll();
    host::SaveFile("Textures/A.ltx", content::CTexturePackWriter().Add("x", kIndexed).Build());
    EXPECT_TRUE(mfFind("A/x").fromPack);
}

TEST_F(TextureFiles, AGifKeepsItsTransparentColor) {
    host::SaveFile("Textures/g.gif", content::EncodeGif(kIndexed, {.transparentIndex = 1}));
    uint32_t flags = 0;
    // The transparent entry keeps its colour and loses only its alpha. The other pixel turns
    // opaque, as a GIF cannot store the 60 of kOrange.
    EXPECT_THAT(mfPixels(mfFind("g").image, flags),
                ElementsAre(kTeal & ~kOpaqueBlack, kOrange | kOpaqueBlack));
    EXPECT_EQ(flags, TF_ALPHA);
}

TEST_F(TextureFiles, AnUnknownDdsFormatIsReportedAndPassedOver) {
    content::Bytes dds = content::EncodeDds(kPicture, Dxt1);
    // Offset 84 of a DDS file holds its format code. 77 is none that the reader accepts, so the
    // code is reported and the search goes on to x.tga.
    content::PatchU32(dds, 84, 77);
    host::SaveFile("Textures/x.dds", dds);
    host::SaveFile("Textures/x.tga", content::EncodeTga(kPicture));
    EXPECT_EQ(mfFind("x").image.format, ETF_RGBA);
    EXPECT_THAT(gUnknownCodes, ElementsAre(77));
}

TEST_F(TextureFiles, ACutDdsGivesItsTopLevelOrNothing) {
    const content::Bytes whole = content::EncodeDds(content::SolidImage(64, 16, kTeal), Dxt1);
    for (size_t size = 0; size <= whole.size(); ++size) {
        const auto image = ParseDds(content::Bytes(whole.begin(), whole.begin() + long(size))).image;
        // The header takes 128 bytes, and the top level of 64 by 16 has 16 * 4 blocks of 8 bytes,
        // which is 512. Below 640 bytes there is no image.
        ASSERT_EQ(image.has_value(), size >= 128 + 512) << size;
        if (!image) continue;
        std::vector<size_t> sizes;
        for (CDxtChain chain(image->data.Bytes(), ETF_DXT1, image->width, image->height, true); chain;
             chain.Next())
            sizes.push_back(chain.Level().bytes.size());
        // The whole chain is 712 bytes. If any of it is missing, all the smaller levels are given
        // up, even those that are complete.
        if (size < whole.size())
            ASSERT_THAT(sizes, ElementsAre(512));
        else
            EXPECT_THAT(sizes, ElementsAre(512, 128, 32, 16, 8, 8, 8));
    }
}

TEST_F(TextureFiles, ReadEveryBlockFormatOfADds) {
    for (const auto& [written, read] :
         {std::pair(Dxt1, ETF_DXT1), std::pair(Dxt3, ETF_DXT3), std::pair(Dxt5, ETF_DXT5)}) {
        const auto image = ParseDds(content::EncodeDds(kPicture, written)).image;
        ASSERT_TRUE(image) << read;
        EXPECT_EQ(image->format, read);
        // The data must end exactly with the last mip level, with neither header nor padding left
        // in it.
        EXPECT_EQ(image->data.Size(), DxtChainSize(read, image->width, image->height));
    }
}

TEST_F(TextureFiles, ReadsADdsOfAnotherTool) {
    // Written by ImageMagick: red, with mip-maps.
    const auto image = ParseDds(host::LoadFile(SourcePath("tests/data/textures/Red16x8.dds"))).image;
    ASSERT_TRUE(image);
    EXPECT_EQ(std::tuple(image->width, image->height, image->format), std::tuple(16, 8, ETF_DXT5));
    EXPECT_EQ(image->data.Size(), DxtChainSize(ETF_DXT5, 16, 8));
}

TEST_F(TextureFiles, InAPackGiveUpCleanlyWhenTheHostRefusesTheirMemory) {
    host::SaveFile("Textures/P.ltx",
                   content::CTexturePackWriter().Add("rgba", kPicture).Add("indexed", kIndexed).Build());
    for (const char* name : {"P/rgba", "P/indexed"}) {
        // The resource files are cleared after a run, so the next one has to open the pack again
        // and repeats the same memory requests.
        SweepRefusals(mEngine, {.mName = name,
                                .mRun = [&] { return mfFind(name).result == EPackResult::Loaded; },
                                .mTearDown = [] { CResFile::mfClearAll(); }});
    }
}

// What Ossel's texture manager and lights ask of the driver, where a picture could not tell.

#include <array>

#include "content/TexturePackWriter.h"
#include "lumra/EffectorLayer.h"
#include "lumra/LightMaterial.h"
#include "lumra/RenderState.h"
#include "lumra/Texture.h"
#include "tests/plugin/draw/Stage.h"
#include "tests/plugin/ossel/FakeGLTest.h"

using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

// Loads small made-up textures and checks the ids, formats, parameters and texels that reach the
// fake driver. Most tests write a texture pack, open the renderer, run an empty frame and clear
// the recorded calls, so that only their own loads and binds are seen. Handlers on an entry point
// look at data behind a pointer while the call is running, and the column helpers pick single
// arguments out of the record afterwards. Variables read at opening or loading have to be set
// before that step.
constexpr int kFirstId = 256;

class OsselTextures : public CFakeGLTest {
protected:
    /// "P/a" and "P/b" are grey; "P/slope" rises to the right in red alone; "P/indexed" has two colours.
    CRender3D& mfOpenWithPack() {
        const content::SImage grey = content::SolidImage(4, 4, PackPixel(100, 100, 100));
        content::CTexturePackWriter pack;
        pack.Add("a", grey, content::ETextureFormat::Rgb).Add("b", grey);
        pack.Add("slope",
                 content::MakeImage(4, 4, [](int x, int) { return PackPixel(uint32_t(51 * x), 0, 0); }));
        pack.Add("indexed", content::SIndexedImage{
                                4, 2, {0, 0, 1, 1, 0, 0, 1, 1}, {PackPixel(9, 0, 0), PackPixel(0, 0, 200)}});
        host::SaveFile("Textures/P.ltx", pack.Build());
        CRender3D& renderer = mfOpen();
        // The empty frame gets the work of a first frame done, so that its calls do not mix with
        // those of the test.
        mfFrame([] {});
        mGL.mCalls.clear();
        return renderer;
    }

    STexPic* mfLoad(const char* name, uint32_t flags = 0, int type = ETT_Base) {
        return mfRenderer().mfLoadTexture(name, flags, type);
    }

    /// One argument of each call of an entry point.
    std::vector<int> mfColumn(const char* name, size_t argument) {
        std::vector<int> values;
        for (const auto& arguments : mGL.mfArguments(name)) values.push_back(int(arguments.at(argument)));
        return values;
    }

    /// The values given to one texture parameter.
    std::vector<int> mfParameter(GLenum parameter) {
        std::vector<int> values;
        for (const SGLCall& call : mGL.mCalls) {
            // The prefix takes in both the integer and the float form; argument 1 is the parameter
            // and argument 2 its value.
            if (call.name.starts_with("glTexParameter") && call.arguments[1] == parameter)
                values.push_back(int(call.arguments[2]));
        }
        return values;
    }

    /// Collects the first texel of each 32-bit level that is made.
    void mfWatchTexels() {
        mGL.mHandlers["glTexImage2D"] = [this](const SGLCall& call) {
            // Argument 8 is the pixel pointer. It is read during the call, as GL lets the caller
            // reuse the buffer afterwards.
            mFirstTexels.push_back(*call.mfPointer<uint32_t>(8));
            return true;
        };
    }

    void mfBindStage(STexPic* texture, uint32_t state, int unit, int genTC = ETC_Base) {
        SEfStage stage = {};
        // A sequence of one frame has nothing to step to, so the given texture is the one bound.
        stage.mTexture = stage.mSeqFirst = texture;
        stage.mSeqTime = 1000;
        stage.mSeqFrames = stage.mSeqLoop = 1;
        stage.eGenTC = genTC;
        mfRenderer().mfStepTexSequence(&stage, int(state), unit);
    }

    std::vector<uint32_t> mFirstTexels;
};

}  // namespace

TEST_F(OsselTextures, AreBoundOncePerUnitAndWrappedPerTexture) {
    mfOpenWithPack();
    STexPic* a = mfLoad("P/a");
    STexPic* b = mfLoad("P/b");
    mGL.mCalls.clear();

    // Six requests make four binds: the second a on unit 0 and the second b on unit 1 find their
    // texture in place. GL keeps the wrap mode with the texture, not the unit, so b is still
    // clamped when it reaches unit 1 and changes only when asked to repeat. The fog texture needs
    // no change.
    for (STexPic* texture : {a, a, b}) mfBindStage(texture, GS_CLAMP, 0);
    mfBindStage(b, GS_CLAMP, 1);
    mfBindStage(b, 0, 1);
    mfBindStage(mfRenderer().mFogTexture, 0, 1);
    EXPECT_THAT(mfColumn("glBindTexture", 1),
                ElementsAre(a->mBind, b->mBind, b->mBind, mfRenderer().mFogTexture->mBind));
    EXPECT_THAT(mfParameter(GL_TEXTURE_WRAP_S), ElementsAre(GL_CLAMP, GL_CLAMP, GL_REPEAT));
    EXPECT_EQ(mGL.mfCount("glActiveTextureARB"), 1);
}

TEST_F(OsselTextures, ThatTheHostHasBoundAreWrappedAsItsPictureCallSays) {
    CRender3D& renderer = mfOpenWithPack();
    const int id = mfLoad("P/a")->mBind;
    mGL.mCalls.clear();
    // Binding by id says nothing of wrapping, so the state of the picture call decides. Clamp,
    // clamp and repeat make two changes, as the second clamp is already in force.
    for (const uint32_t state : {uint32_t(GS_CLAMP), uint32_t(GS_CLAMP), 0u}) {
        renderer.mfSetTexture(id, 0);
        renderer.mfDrawPic(0, 0, 8, 8, state);
    }
    EXPECT_THAT(mfParameter(GL_TEXTURE_WRAP_S), ElementsAre(GL_CLAMP, GL_REPEAT));
}

TEST_F(OsselTextures, NoBindShowsTheFirstTextureForAllButPermanentOnes) {
    mfOpenWithPack();
    STexPic* a = mfLoad("P/a");
    mVariables.mfSet("r_NoBindTextures", "1");
    mGL.mCalls.clear();
    mfBindStage(a, 0, 0);
    mfBindStage(mfRenderer().mWhiteTexture, 0, 0);
    // The ordinary texture gives way to the first id, while the white one is permanent and keeps
    // its own, 257.
    EXPECT_THAT(mfColumn("glBindTexture", 1), ElementsAre(kFirstId, kFirstId + 1));
}

TEST_F(OsselTextures, GenerateCoordinatesAsTheStageSays) {
    mfOpenWithPack();
    STexPic* a = mfLoad("P/a");
    mGL.mCalls.clear();
    // The repeated 8 sends nothing. Modes 8 and 9 set three coordinates each, but GL takes a
    // sphere map for S and T only, so mode 10 sets two, and R must not stay enabled from the mode
    // before. Mode 7 generates none.
    for (const int mode : {8, 8, 9, 10, 7}) mfBindStage(a, 0, 0, mode);
    EXPECT_THAT(
        mfColumn("glTexGeni", 2),
        ElementsAre(GL_REFLECTION_MAP_NV, GL_REFLECTION_MAP_NV, GL_REFLECTION_MAP_NV, GL_EMBOSS_MAP_NV,
                    GL_EMBOSS_MAP_NV, GL_EMBOSS_MAP_NV, GL_SPHERE_MAP, GL_SPHERE_MAP));
    EXPECT_THAT(mfColumn("glDisable", 0),
                ElementsAre(GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R));
}

TEST_F(OsselTextures, FollowTheFilterSettingWithoutLosingTheirImage) {
    mVariables.mfSet("GL_EXT_texture_filter_anisotropic", "1");
    mVariables.mfSet("r_Texture_Filter_Anisotropic", "1");
    mfOpenWithPack();
    const int mipped = mfLoad("P/a")->mBind, flat = mfLoad("P/b", TF_NOMIPS)->mBind,
              linear = mfLoad("P/slope", TF_LINEAR)->mBind;

    int bound = 0;
    std::map<int, int> minFilters;
    // A glTexParameterf call names a target and not a texture, so the last bind has to be
    // remembered to tell whose filter is set. The comma expression stores the id and still returns
    // true.
    mGL.mHandlers["glBindTexture"] = [&](const SGLCall& call) {
        return bound = int(call.arguments[1]), true;
    };
    mGL.mHandlers["glTexParameterf"] = [&](const SGLCall& call) {
        if (call.arguments[1] == GL_TEXTURE_MIN_FILTER) minFilters[bound] = int(call.arguments[2]);
        return true;
    };
    mVariables.mfSet("gl_TextureFilter", "gl_nearest_mipmap_linear");
    mfFrame([] {});
    mGL.mHandlers.clear();
    // The texture without mip-maps takes just the GL_NEAREST part of the mode, since a mip-map
    // filter would leave it incomplete. The one loaded with TF_LINEAR is not touched.
    EXPECT_EQ(minFilters[mipped], GL_NEAREST_MIPMAP_LINEAR);
    EXPECT_EQ(minFilters[flat], GL_NEAREST);
    EXPECT_FALSE(minFilters.contains(linear));
    // Each holds for an empty list as well, hence the check that something was sent.
    EXPECT_THAT(mfParameter(GL_TEXTURE_MAX_ANISOTROPY_EXT),
                testing::AllOf(testing::Not(IsEmpty()), testing::Each(2)));

    mVariables.mfSet("gl_TextureFilter", "sharp");
    mfFrame([] {});
    EXPECT_TRUE(mLog.mfContains("Bad texture filter name <sharp>"));
}

TEST_F(OsselTextures, GetSoftwareGammaAndTheConfiguredDepth) {
    mVariables.mfSet("r_NoHWgamma", "1");
    mVariables.mfSet("vid_gamma", "2");
    mVariables.mfSet("r_TextureBits", "16");
    mfOpenWithPack();
    mfWatchTexels();
    // Gamma 2 turns 100 into 255 * sqrt(100 / 255) = 160, and TF_NOGAMMA keeps the 100. Without
    // mip-maps each load makes one level, so there are exactly two texels. The 16-bit format
    // depends on the source: the Rgb member gets no alpha bits, the other one does.
    mfLoad("P/a", TF_NOMIPS);
    const STexPic* exempt = mfLoad("P/b", TF_NOMIPS | TF_NOGAMMA);
    EXPECT_THAT(mFirstTexels, ElementsAre(PackPixel(160, 160, 160), PackPixel(100, 100, 100)));
    EXPECT_THAT(mfColumn("glTexImage2D", 2), ElementsAre(GL_RGB5, GL_RGBA4));
    EXPECT_EQ(exempt->mAlphaPlane[15], 255);
}

TEST_F(OsselTextures, OfABumpMapAreNormalsInEitherByteOrder) {
    // A rise of 0.2 a texel, scaled by 4: the normal is (0.8, 0, 1) / 1.2806.
    constexpr uint32_t kTilted = PackPixel(128, 207, 227);
    CRender3D& renderer = mfOpenWithPack();
    mfWatchTexels();
    constexpr uint32_t kFromRed = 1u << 29;
    // The slope climbs 51 of 255 a texel, the 0.2 above. Mapped from -1..1 to 0..255, 0.8 / 1.2806
    // = 0.625 becomes 207, 1 / 1.2806 = 0.781 becomes 227, and 0 becomes 128. A 4x4 image has
    // three levels, and the last one's alpha drops because averaging normals that differ shortens
    // them.
    STexPic* bump = mfLoad("P/slope", kFromRed, ETT_Bump);
    ASSERT_EQ(mFirstTexels.size(), 3u);
    EXPECT_EQ(mFirstTexels[0], SwapRedAndBlue(kTilted));
    EXPECT_LT(PixelChannel(mFirstTexels[2], 3), 220) << "the normals of the whole image disagree";
    EXPECT_NE(mfLoad("P/slope"), bump) << "normals are no picture";
    STexPic* colors = mfLoad("P/a");
    EXPECT_NE(mfLoad("P/a", 0, ETT_Bump), colors);

    // Without the extension the texels must go out unswapped. Nothing is loaded by name after this
    // close, so the bump map has to come back with the opening itself, among other textures.
    mVariables.mfSet("GL_EXT_bgra", "0");
    renderer.mfClose(1);
    mFirstTexels.clear();
    mfOpen();
    EXPECT_THAT(mFirstTexels, Contains(kTilted));
}

TEST_F(OsselTextures, StayPalettedForAProcedure) {
    mVariables.mfSet("gl_MipProcedures", "1");
    CRender3D& renderer = mfOpenWithPack();
    uint32_t secondColor = 0;
    std::vector<int> lastIndices;
    mGL.mHandlers["glColorTableEXT"] = [&](const SGLCall& call) {
        return secondColor = call.mfPointer<uint32_t>(5)[1], true;
    };
    mGL.mHandlers["glTexImage2D"] = [&](const SGLCall& call) {
        // Arguments 3 and 4 are width and height, so this is the last index of the level.
        lastIndices.push_back(call.mfPointer<uint8_t>(8)[int(call.arguments[3] * call.arguments[4]) - 1]);
        return true;
    };
    STexPic* texture = renderer.mfLoadProcTexture("P/indexed", TF_PALETTED, 0, ETT_Base);
    mGL.mHandlers.clear();
    EXPECT_EQ(secondColor, PackPixel(200, 0, 0)) << "blue first";
    EXPECT_THAT(mfColumn("glTexImage2D", 2), ElementsAreArray(std::vector(3, GL_COLOR_INDEX8_EXT)));
    // The levels are 4x2, 2x1 and 1x1. Indices cannot be averaged like colours, so a smaller level
    // holds indices of the larger one: 0 1 in the second, then 0.
    EXPECT_THAT(lastIndices, ElementsAre(1, 1, 0));
    EXPECT_THAT(std::span(texture->Data, 8), ElementsAre(0, 0, 1, 1, 0, 0, 1, 1));

    // Without a level, an update leaves the mip-maps stale, and takes them out of use once.
    mGL.mCalls.clear();
    for (int frame = 0; frame < 2; ++frame)
        renderer.mfUpdateTexImage(texture, texture->Data, 4, 2, 1, ETT_Base, 1);
    EXPECT_THAT(mfColumn("glTexSubImage2D", 6), ElementsAre(GL_COLOR_INDEX, GL_COLOR_INDEX));
    EXPECT_THAT(mfParameter(GL_TEXTURE_MIN_FILTER), ElementsAre(GL_LINEAR));
}

TEST_F(OsselTextures, AreListedOnceWhenAskedFor) {
    mfOpenWithPack();
    mVariables.mfSet("r_LogUsedTextures", "1");
    // The second name differs from the first in case alone and is not listed again; a texture that
    // does not exist is.
    for (const char* name : {"P/a", "p/A", "none"}) mfLoad(name);
    EXPECT_EQ(host::LoadFile("UsedTextures.txt"), content::ToBytes("P/a\r\nnone\r\n"));
}

TEST_F(OsselTextures, AMaterialLightsWithTheFirstSevenDynamicLights) {
    CRender3D& renderer = mfOpenWithPack();
    mView.mLights.resize(9, {.mOrigin = {100, 0, 0}, .mColor = {1, 0, 0}, .mRadius = 50});
    SLightMaterial material;
    material.eSide = ELS_Both;
    // GL accepts a shininess of at most 128, so 500 is cut to that, while the 7 of the back goes
    // through.
    material.mFront.mShininess = 500;
    material.mBack.mShininess = 7;

    mfFrame([&] {
        mfRenderView();
        mGL.mCalls.clear();
        renderer.mfSetMaterial(&material, 1);
        const std::array lights = {GL_LIGHT1, GL_LIGHT2, GL_LIGHT3, GL_LIGHT4,
                                   GL_LIGHT5, GL_LIGHT6, GL_LIGHT7};
        // Nine lights are in the view, but GL_LIGHT1 to GL_LIGHT7 are the ones switched on;
        // GL_LIGHT0 stays out of it.
        std::vector<int> expected = {GL_COLOR_MATERIAL, GL_LIGHTING};
        expected.insert(expected.end(), lights.begin(), lights.end());
        EXPECT_THAT(mfColumn("glEnable", 0), testing::UnorderedElementsAreArray(expected));
        EXPECT_THAT(mfColumn("glMaterialf", 2), ElementsAre(128, 7));
        EXPECT_THAT(mGL.mfArguments("glLightModeli"), Contains(ElementsAre(GL_LIGHT_MODEL_TWO_SIDE, 1)));

        // Taking the material and the lights away must disable exactly what was enabled, or later
        // draws would be lit.
        renderer.mfSetMaterial(nullptr, 0);
        renderer.mfSetLights(0);
        EXPECT_THAT(mfColumn("glDisable", 0), testing::UnorderedElementsAreArray(expected));
    });
}

TEST_F(OsselTextures, OfDxtBlocksReachTheDriverAsTheyAreStored) {
    const content::SImage image = content::SolidImage(64, 64, PackPixel(10, 20, 30));
    content::CTexturePackWriter pack;
    // The plain members are there under the names that get loaded; the compressed twin with "_tc"
    // is what must reach the driver.
    for (const char* name : {"one", "five", "flat"}) pack.Add(name, image);
    pack.Add("one_tc", image, content::ETextureFormat::Dxt1);
    pack.Add("five_tc", image, content::ETextureFormat::Dxt5);
    pack.Add("flat_tc", image, content::ETextureFormat::Dxt5);
    host::SaveFile("Textures/C.ltx", pack.Build());
    mfOpen();

    const struct {
        const char* name;
        uint32_t flags;
        int format;
        uint32_t kept;
        std::vector<int> levelBytes;
    } kCases[] = {
        {"C/one", 0, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, TF_DXT1, {2048, 512, 128, 32, 8, 8, 8}},
        {"C/five", 0, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, TF_DXT5, {4096, 1024, 256, 64, 16, 16, 16}},
        {"C/flat", TF_NOMIPS, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, TF_DXT5, {4096}},
    };
    // A 4x4 block takes 8 bytes in DXT1 and 16 in DXT5, so 64x64 texels are 16 * 16 blocks, 2048
    // or 4096 bytes. The seven levels end with 4x4, 2x2 and 1x1, which fill one whole block each.
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.name);
        mGL.mCalls.clear();
        const STexPic* texture = mfLoad(row.name, row.flags);
        EXPECT_EQ(texture->mFlags & (TF_DXT1 | TF_DXT3 | TF_DXT5), row.kept);
        EXPECT_EQ(mGL.mfCount("glTexImage2D"), 0);
        EXPECT_THAT(mfColumn("glCompressedTexImage2DARB", 6), ElementsAreArray(row.levelBytes));
        EXPECT_THAT(mfColumn("glCompressedTexImage2DARB", 2),
                    ElementsAreArray(std::vector(row.levelBytes.size(), row.format)));
        EXPECT_EQ(mfColumn("glCompressedTexImage2DARB", 1).back(), int(row.levelBytes.size()) - 1);
    }
}

TEST_F(OsselTextures, OfALightmapTakeAChangedStyleInTheRectangleOfItsSurfaceAlone) {
    content::CLevelBuilder level;
    level.AddRoom(kRoom, "Sw/tan");
    level.light = content::EvenLight({0.5f, 0.5f, 0.5f});
    level.AddQuad("Sw/tan", QuadOver({40, 80, 80, 80}, 150)).styles = {{5, content::EvenLight({0.5f, 0, 0})}};
    WriteProps();
    WriteStage(level);
    mEngine.mLightStyles.mPatterns[5] = "am";
    mfOpen();
    LoadStage(*this);

    // Ten letters a second. The style starts dark, then goes on, stays on and goes off again.
    std::vector<std::vector<double>> updates;
    std::vector<size_t> counts;
    // The times fall on letters 10, 11, 11 and 12 of the repeating "am", that is a, m, m and a.
    // Only a change of letter uploads, which gives the counts 0, 1, 0, 1.
    for (const float time : {1.05f, 1.15f, 1.17f, 1.25f}) {
        mTime = time;
        mGL.mCalls.clear();
        mfFrame([&] { mfRenderView(); });
        const auto calls = mGL.mfArguments("glTexSubImage2D");
        counts.push_back(calls.size());
        updates.insert(updates.end(), calls.begin(), calls.end());
    }
    EXPECT_THAT(counts, ElementsAre(0, 1, 0, 1));
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0], updates[1]) << "level, place, size and the one static buffer";
    // Arguments 2 to 5 are the offset and size of the updated rectangle, which must stay inside
    // the 128x128 page.
    const auto [x, y, width, height] = std::tuple(updates[0][2], updates[0][3], updates[0][4], updates[0][5]);
    EXPECT_GT(width * height, 0);
    EXPECT_LT(width * height, 128 * 128 / 4) << "the styled surface is the smaller part of the page";
    EXPECT_LE(x + width, 128);
    EXPECT_LE(y + height, 128);
}

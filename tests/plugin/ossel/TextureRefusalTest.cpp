// Textures of every source while the host refuses memory: the no-texture picture shows instead, and the
// texture table holds nothing half made.

#include "content/DxtEncoder.h"
#include "content/TexturePackWriter.h"
#include "lumra/Texture.h"
#include "tests/plugin/harness/PluginTest.h"
#include "tests/support/RefusalSweep.h"

namespace {

constexpr int kSize = 16;
constexpr SRgb kNoTexture = {255, 0, 255};
/// The same in either byte order, so that texels handed over by the caller need no conversion.
constexpr uint32_t kGreyPixel = 0xff808080;
constexpr SRgb kGrey = {128, 128, 128};
constexpr SRgb kRed = {255, 0, 0};

/// A load of one kind, and what it shows when it succeeds.
struct STextureSource {
    const char* mName;
    std::function<STexPic*(CRender3D&, SEngineInterface&)> mLoad;
    SRgb mColor;
};

/// JPEG takes a level off here and there.
bool sNear(const SRgb& a, const SRgb& b) {
    constexpr int kTolerance = 3;
    return std::abs(a.r - b.r) <= kTolerance && std::abs(a.g - b.g) <= kTolerance &&
           std::abs(a.b - b.b) <= kTolerance;
}

void PrintTo(const STextureSource& source, std::ostream* out) {
    *out << source.mName;
}

STexPic* sLoadFile(CRender3D& renderer, const char* name) {
    return renderer.mfLoadTexture(name, 0, ETT_Base);
}

const STextureSource kSources[] = {
    {"PackMember", [](CRender3D& r, auto&) { return sLoadFile(r, "P/red"); }, kRed},
    {"PalettedPackMember", [](CRender3D& r, auto&) { return sLoadFile(r, "P/indexed"); }, kRed},
    {"Dds", [](CRender3D& r, auto&) { return sLoadFile(r, "dxt"); }, kRed},
    {"Tga", [](CRender3D& r, auto&) { return sLoadFile(r, "tga"); }, kRed},
    {"Png", [](CRender3D& r, auto&) { return sLoadFile(r, "png"); }, kRed},
    {"Jpeg", [](CRender3D& r, auto&) { return sLoadFile(r, "jpeg"); }, kRed},
    {"Pcx", [](CRender3D& r, auto&) { return sLoadFile(r, "pcx"); }, kRed},
    {"Gif", [](CRender3D& r, auto&) { return sLoadFile(r, "gif"); }, kRed},
    {"Procedure", [](CRender3D& r, auto&) { return r.mfLoadProcTexture("P/indexed", 0, 0, ETT_Base); }, kRed},
    {"LightImage",
     [](CRender3D& r, auto&) {
         std::vector<uint32_t> texels(kSize * kSize, kGreyPixel);
         return r.mfBuildLightImage("$lightmap_grey", kSize, kSize, 0, texels.data(), ETT_Base);
     },
     kGrey},
    {"VideoSurface",
     [](CRender3D& r, SEngineInterface& record) -> STexPic* {
         int width = 0, height = 0;
         const int slot = r.mfCreateVideoSurface(kSize, kSize, 32, &width, &height);
         if (!slot) return nullptr;
         std::vector<uint32_t> frame(kSize * kSize, kGreyPixel);
         r.mfUpdateVideoSurface(slot, 32, frame.data());
         return record.mTextures[slot];
     },
     kGrey},
};

void sWriteSources() {
    const content::SImage red = content::SolidImage(kSize, kSize, PackPixel(255, 0, 0));
    const content::SIndexedImage indexed = {
        kSize, kSize, std::vector<uint8_t>(kSize * kSize), {PackPixel(255, 0, 0)}};
    host::SaveFile("Textures/P.ltx",
                   content::CTexturePackWriter().Add("red", red).Add("indexed", indexed).Build());
    host::SaveFile("Textures/dxt.dds", content::EncodeDds(red, content::ETextureFormat::Dxt1));
    host::SaveFile("Textures/tga.tga", content::EncodeTga(red));
    host::SaveFile("Textures/png.png", content::EncodePng(red));
    host::SaveFile("Textures/jpeg.jpg", content::EncodeJpeg(red));
    host::SaveFile("Textures/pcx.pcx", content::EncodePcx(indexed));
    host::SaveFile("Textures/gif.gif", content::EncodeGif(indexed));
}

class TextureRefusal : public testing::WithParamInterface<STextureSource>, public COsselTest {
protected:
    TextureRefusal() { sWriteSources(); }

    /// The colour of the texture drawn over the middle of a black screen.
    SRgb mfShown(STexPic* texture) {
        const CPicture picture = mfDraw([&] { mfRenderer().mfDrawPicForTex(texture, 0, 0, 32, 32, 0); });
        return picture.mfAt(16, 16);
    }

    /// With memory again: the texture that a load gives now is whole, and after a full close the source
    /// loads as if nothing had happened.
    void mfCheckAndClose(bool loaded) {
        const STextureSource& source = GetParam();
        const SRgb now = mfShown(source.mLoad(mfRenderer(), mEngine.mInterface));
        if (loaded)
            EXPECT_TRUE(sNear(now, source.mColor)) << now;
        else
            EXPECT_TRUE(sNear(now, source.mColor) || now == kNoTexture) << now;
        mfRenderer().mfClose(0);
        mfOpen();
        const SRgb afresh = mfShown(source.mLoad(mfRenderer(), mEngine.mInterface));
        EXPECT_TRUE(sNear(afresh, source.mColor)) << afresh;
        mfRenderer().mfClose(0);
        mfTakeErrors();
    }
};

/// The loads make from a few requests (a caller's texels) to a few dozen (a decoder's); all are tried.
TEST_P(TextureRefusal, ShowsTheNoTexturePictureInsteadAndLeavesTheTableWhole) {
    const STextureSource& source = GetParam();
    bool whole = false;
    SweepRefusals(mEngine, {.mName = source.mName,
                            .mSetUp = [&] { mfOpen(); },
                            .mRun =
                                [&] {
                                    const STexPic* texture = source.mLoad(mfRenderer(), mEngine.mInterface);
                                    const STexPic* noTexture = mEngine.mInterface.mTextures[0];
                                    // A stand-in shows the no-texture picture under its own name.
                                    return whole = texture && texture->mBind != noTexture->mBind;
                                },
                            .mTearDown = [&] { mfCheckAndClose(whole); }});
}

INSTANTIATE_TEST_SUITE_P(, TextureRefusal, testing::ValuesIn(kSources),
                         [](const auto& test) { return std::string(test.param.mName); });

}  // namespace

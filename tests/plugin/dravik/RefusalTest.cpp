// Dravik when the host refuses memory: in an open, and in a texture of each source.

#include "content/DxtEncoder.h"
#include "content/TexturePackWriter.h"
#include "lumra/Level.h"
#include "lumra/Texture.h"
#include "tests/plugin/dravik/FakeDDrawTest.h"
#include "tests/plugin/harness/PluginTest.h"
#include "tests/support/RefusalSweep.h"

using enum content::ETextureFormat;
using testing::AnyOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

constexpr uint32_t kShade = PackPixel(0, 200, 0);
constexpr SRgb kShadeShown = {0, 200, 0};
constexpr int kSide = 32;

/// Through Wine an attempt costs a device or an upload, so operations with more requests than this try
/// the first dozen refusals in turn and then every n-th, for about this many attempts of each kind.
constexpr size_t kMostAttempts = 24;

/// Lines that name what could not be had, which may come as errors.
void sExpectOnlyRefusals(const std::vector<std::string>& errors) {
    for (const std::string& line : errors)
        EXPECT_THAT(line, AnyOf(HasSubstr("allocate"), HasSubstr("memory")));
}

/// A texture of every source, each of one shade of green.
void sWriteTextures() {
    const content::SImage shade = content::SolidImage(kSide, kSide, kShade);
    const content::SIndexedImage indexed = {
        kSide, kSide, std::vector<uint8_t>(kSide * kSide, 1), {kOpaqueBlack, kShade}};
    content::CTexturePackWriter pack;
    pack.Add("own", indexed)
        .Add("shared", indexed, content::EPalettePlace::InPack)
        .AddPalette(indexed.palette);
    pack.Add("rgb", content::SolidImage(40, 24, kShade), Rgb).Add("rgba", shade);
    pack.Add("dxt1", shade).Add("dxt1_tc", shade, Dxt1);
    host::SaveFile("Textures/P.ltx", pack.Build());
    host::SaveFile("Textures/d.dds", content::EncodeDds(shade, Dxt5));
    host::SaveFile("Textures/j.jpg", content::EncodeJpeg(shade, 100));
    host::SaveFile("Textures/n.png", content::EncodePng(shade, false));
    host::SaveFile("Textures/t.tga", content::EncodeTga(shade));
    host::SaveFile("Textures/c.pcx", content::EncodePcx(indexed));
    host::SaveFile("Textures/g.gif", content::EncodeGif(indexed));
}

class DravikRefusals : public CDravikTest {
protected:
    DravikRefusals() { sWriteTextures(); }

    bool mfIsOpen() { return mPlugin->mRenderer && mfRenderer().mfIsOpen(); }
    void mfEnsureOpen() {
        if (!mfIsOpen()) mfOpen();
    }

    /// A texture of its own, not the one that stands in for what could not be had.
    bool mfIsOwn(const STexPic* texture) {
        const STexPic* standIn = mfRenderer().mNoTexture;
        return texture && (!standIn || texture->mBind != standIn->mBind);
    }

    /// With memory: opens if need be, and shows that a frame with text draws, and that `draw` puts the
    /// shade at (kSide, kSide).
    void mfExpectDrawn(const std::function<void()>& draw) {
        mfEnsureOpen();
        mfFrame([&] { mfRenderer().mfWriteText("Lumra", 0, 0, 1); });
        const CPicture picture = mfDraw([&] {
            draw();
            mEngine.mShared.mTextX = mEngine.mShared.mTextY = 100;
            mfRenderer().mfWriteText("Lumra", 0, 0, 1);
        });
        EXPECT_TRUE(picture.mfShows({{kSide, kSide, kShadeShown, "the texture"}}, 8));
    }
    void mfExpectLoadDrawn(const std::function<STexPic*()>& load) {
        mfExpectDrawn([&] { mfRenderer().mfDrawPicForTex(load(), 0, 0, 2 * kSide, 2 * kSide, 0); });
    }

    /// A load of a texture, each from a freshly rebuilt table with no container open; after memory comes
    /// back, the same load is drawn.
    SRefusalCase mfTextureCase(std::string name, std::function<STexPic*()> load,
                               std::function<void()> settings = {}) {
        return {.mName = std::move(name),
                .mSetUp =
                    [this, settings] {
                        if (settings) settings();
                        mfEnsureOpen();
                        mfRenderer().mfFreeResources(FREE_REBUILD);
                    },
                .mRun = [this, load] { return mfIsOwn(load()); },
                .mTearDown = [this] { mfRenderer().mfFreeResources(FREE_REBUILD); },
                .mAfter =
                    [this, load] {
                        mfExpectLoadDrawn(load);
                        mfRenderer().mfFreeResources(FREE_REBUILD);
                        mVariables.mfSet("r_TexResampleType", "0");
                    },
                .mMostAttempts = kMostAttempts};
    }
    SRefusalCase mfLoadCase(const char* name) {
        return mfTextureCase(name, [this, name] { return mfRenderer().mfLoadTexture(name, 0, ETT_Base); });
    }

    int mfCreateVideo() {
        int width = 0, height = 0;
        const int surface = mfRenderer().mfCreateVideoSurface(kSide, kSide, 32, &width, &height);
        const std::vector<uint32_t> frame(size_t(kSide * kSide), kShade & 0xFF00FF00);  // green either way
        if (surface) mfRenderer().mfUpdateVideoSurface(surface, 32, frame.data());
        return surface;
    }

    std::vector<SRefusalCase> mfCases();

    int mVideoSurface = 0;
};

std::vector<SRefusalCase> DravikRefusals::mfCases() {
    // The opens after construction and after a restart are swept, for both plug-ins, in the table of
    // tests/plugin/RefusedMemoryTest.cpp.
    std::vector<SRefusalCase> cases;
    for (const char* name : {"P/own", "P/shared", "P/rgb", "P/rgba", "P/dxt1", "d", "j", "n", "t", "c", "g"})
        cases.push_back(mfLoadCase(name));
    cases.push_back(mfTextureCase(
        "P/rgb resized by the spline", [this] { return mfRenderer().mfLoadTexture("P/rgb", 0, ETT_Base); },
        [this] { mVariables.mfSet("r_TexResampleType", "2"); }));
    cases.push_back(mfTextureCase(
        "procedure", [this] { return mfRenderer().mfLoadProcTexture("P/own", 0, 0, ETT_Base); }));
    // As a level's lightmaps are made.
    cases.push_back(mfTextureCase("lightmap", [this] {
        const std::vector<uint32_t> texels(size_t(LIGHTMAP_SIZE * LIGHTMAP_SIZE), kShade);
        return mfRenderer().mfBuildLightImage("$lightmap0", LIGHTMAP_SIZE, LIGHTMAP_SIZE,
                                              TF_LIGHTMAP | TF_LINEAR | TF_NOMIPS,
                                              const_cast<uint32_t*>(texels.data()), ETT_Base);
    }));
    cases.push_back(
        {.mName = "video surface",
         .mSetUp = [this] { mfEnsureOpen(); },
         .mRun = [this] { return (mVideoSurface = mfCreateVideo()) != 0; },
         .mTearDown = [this] { mfRenderer().mfDeleteVideoSurface(std::exchange(mVideoSurface, 0)); },
         .mAfter =
             [this] {
                 const int surface = mfCreateVideo();
                 mfExpectDrawn([&] { mfRenderer().mfDrawPicForNum(surface, 0, 0, 2 * kSide, 2 * kSide, 0); });
                 mfRenderer().mfDeleteVideoSurface(surface);
             },
         .mMostAttempts = kMostAttempts});
    return cases;
}

/// Behind the fake, whose calls tell what was left on the device.
class DravikRefusalsBehindTheFake : public CFakeDDrawTest {};

/// One row of the table each, so that the rows are shared out among the test processes.
class DravikRefusalRows : public DravikRefusals, public testing::WithParamInterface<int> {};
constexpr int kRows = 15;

}  // namespace

TEST_P(DravikRefusalRows, FailOnlyTheOperationAndLeaveTheRendererAsUsableAsBefore) {
    const std::vector<SRefusalCase> rows = mfCases();
    ASSERT_EQ(rows.size(), size_t(kRows));
    const SRefusalCase& operation = rows[size_t(GetParam())];
    const size_t requests = SweepRefusals(mEngine, operation);
    std::printf("%s: %zu requests\n", operation.mName.c_str(), requests);
    sExpectOnlyRefusals(mfTakeErrors());
}

INSTANTIATE_TEST_SUITE_P(, DravikRefusalRows, testing::Range(0, kRows));

TEST_F(DravikRefusalsBehindTheFake, InAnOpenThatRetriesTheOtherModeLeaveNothingOnTheDevice) {
    // The first set-up fails, so the refusals fall in the retry's.
    const SRefusalCase retry = {.mName = "open that retries",
                                .mSetUp =
                                    [this] {
                                        mfConstruct();
                                        mDD.mfFail("Direct3D.CreateDevice", DDERR_GENERIC, 0, 1);
                                    },
                                .mRun = [this] { return mfTryOpen(); },
                                .mTearDown =
                                    [this] {
                                        mPlugin->mfDestroy();
                                        mDD.mHandlers.clear();
                                        EXPECT_THAT(mDD.mReferences, IsEmpty());
                                        mVariables.mfSet("vid_fullscreen", "0");
                                    },
                                .mAfter =
                                    [this] {
                                        mfOpen();
                                        mPlugin->mfDestroy();
                                        EXPECT_THAT(mDD.mReferences, IsEmpty());
                                    },
                                .mMostAttempts = kMostAttempts};
    SweepRefusals(mEngine, retry);
    sExpectOnlyRefusals(mfTakeErrors());
}

TEST_F(DravikRefusals, ReportARefusedVideoFrameOnce) {
    mfOpen();
    mLog.mfClear();
    // The frame's texels are the first request.
    size_t requests = 0;
    mMemory.mRefuse = [&](const auto&) { return requests++ == 0; };
    EXPECT_EQ(mfCreateVideo(), 0);
    mMemory.mfStopFailing();
    EXPECT_THAT(mLog.mfWarnings(),
                ElementsAre(StartsWith("Out of memory while creating the video surface: 4096 bytes")));
}

// A texture whose first load the host refused memory for: it stands in, and the next request for its name
// and kind loads it into the same record, so that an effector compiled meanwhile shows it too. A request of
// the other kind takes a record of its own. A texture whose file is missing stands in for good. A frame of a
// directory sequence that was refused holds no slot but the one it is loaded into again: in Ossel, which
// names the frame's record after its file, the frame stands in within its own sequence until the next upload
// of the file loads it; in Dravik, whose frame records no request can find, it is left out of its sequence.
// Neither gives the no-texture, which every sequence that met a refusal would then link, and so lead into
// the frames of another.

#include <algorithm>
#include <span>

#include "content/TexturePackWriter.h"
#include "lumra/Effector.h"
#include "lumra/Texture.h"
#include "tests/plugin/harness/PluginTest.h"

namespace {

constexpr SColorF kWhite = {1, 1, 1, 1};
/// The checker of the no-texture, at the middle of each quarter of a tile.
constexpr SRgb kNoTexture[2][2] = {{{255, 0, 255}, {64, 64, 64}}, {{64, 64, 64}, {255, 0, 255}}};
constexpr SRgb kQuarters[2][2] = {{{255, 0, 0}, {0, 255, 0}}, {{0, 0, 255}, {255, 255, 0}}};
/// The background, where an effector draws nothing.
constexpr SRgb kNothing[2][2] = {};
/// Not a power of two, so that the upload resizes it.
constexpr int kSide = 24;
constexpr size_t kPixelBytes = size_t(kSide) * kSide * 4;
constexpr size_t kMemberBytes = 108 + size_t(kSide) * kSide * 3;
constexpr size_t kResizedBytes = 32 * 32 * 4;
constexpr int kTile = 64;
constexpr const char* kOutOfMemory = "Out of memory while loading texture '";
/// A texture whose compressed twin is loaded in colour, so that a bump map, which needs texels, cannot share
/// its record.
constexpr int kTwinSide = 32;
/// The header, and 8 bytes for each block of 4 x 4 texels in the levels of 32 to 1 texels.
constexpr size_t kTwinMemberBytes = 108 + (64 + 16 + 4 + 1 + 1 + 1) * 8;

/// How the texture is first asked for.
enum class EFirstRequest {
    InColor,             ///< By an effector that names it.
    AsBumpMap,           ///< By name, as a bump map.
    InColorThenBumpMap,  ///< By an effector that names it, and as a bump map while it stands in.
    Frame,               ///< By an effector whose sequence plays the images of a directory.
};

/// One row: the request of the texture's first load that the host refuses, as the `nth` request of that
/// size (0: of any) and tag; or none, for a texture that is not there.
struct SRefusedStep {
    const char* mName;
    const char* mTexture;
    EFirstRequest mFirst;
    size_t mSize;
    const char* mTag;
    int mNth;
    /// The report of the refusal, or of the missing texture.
    const char* mReport;
    /// Whether the effector compiled meanwhile shows the texture once it loads. Without a record, it holds
    /// the no-texture for good.
    bool mFilledInPlace;
};

void PrintTo(const SRefusedStep& step, std::ostream* out) {
    *out << step.mName;
}

using enum EFirstRequest;
const SRefusedStep kSteps[] = {
    {"ContainerRead", "Pack/quarters", InColor, kMemberBytes, "malloc", 1,
     "CResFile::mfFileRead - Can't allocate 1836 memory for file <quarters>", true},
    {"Decode", "Pack/quarters", InColor, kPixelBytes, "malloc", 1, "2304 bytes for pixels refused", true},
    {"Conversion", "Pack/quarters", InColor, kPixelBytes, "malloc", 2, "'Pack/quarters': 2304 bytes for",
     true},
    {"Texels", "Pack/quarters", InColor, kResizedBytes, "malloc", 1, "'Pack/quarters': ", true},
    {"Record", "Pack/quarters", InColor, 0, "new STexPic", 1, "'Pack/quarters': ", false},
    {"MissingFile", "Gone/quarters", InColor, 0, nullptr, 0, nullptr, false},
    {"BumpMapThenInColor", "Pack/quarters", AsBumpMap, kMemberBytes, "malloc", 1, "file <quarters>", true},
    {"CompressedThenBumpMap", "Pack/twin", InColorThenBumpMap, kTwinMemberBytes, "malloc", 1,
     "file <twin_tc>", true},
    {"DirectoryFrame", "Film", Frame, kResizedBytes, "malloc", 1, "texture 'quarters': ", false},
};

content::SImage sQuarters(int side) {
    return content::MakeImage(side, side, [side](int x, int y) {
        const SRgb& color = kQuarters[2 * y / side][2 * x / side];
        return PackPixel(uint8_t(color.r), uint8_t(color.g), uint8_t(color.b));
    });
}

void sWriteContent() {
    using enum content::ETextureFormat;
    const content::SImage quarters = sQuarters(kSide), twin = sQuarters(kTwinSide);
    host::SaveFile("Textures/Pack.ltx", content::CTexturePackWriter()
                                            .Add("quarters", quarters, Rgb)
                                            .Add("twin", twin, Rgb)
                                            .Add("twin_tc", twin, Dxt1)
                                            .Build());
    host::SaveFile("Textures/Film/quarters.tga", content::EncodeTga(quarters));
    std::string script = ".StartScript\nVersion = 1.0\n";
    for (const std::string texture : {"Pack/quarters", "Gone/quarters", "Pack/twin", "Film"}) {
        const std::string layer = texture == "Film"
                                      ? "Layer { Sequence { Maps 'Textures/Film/*.*' Time = 1 } }"
                                      : "Layer ( Map = " + texture + " )";
        for (const char* when : {"during", "after"})
            script += ".Effector '" + texture + "_" + when + "'\n{\n " + layer + "\n}\n";
    }
    host::SaveFile("Effectors/Quarters.les", script + ".EndScript\n");
}

class TextureReload : public testing::WithParamInterface<std::tuple<EBackEnd, SRefusedStep>>,
                      public CRigTest {
protected:
    TextureReload() : CRigTest(std::get<0>(GetParam())) { sWriteContent(); }

    static const SRefusedStep& mfStep() { return std::get<1>(GetParam()); }
    static std::string mfEffector(const char* when) { return std::string(mfStep().mTexture) + "_" + when; }

    /// Asks for the texture as the row first does, refusing the row's request on the way. Returns the id of
    /// the effector compiled, or -1 with the bump map in `mBumpMap`.
    int mfAskWhileRefused() {
        const SRefusedStep& step = mfStep();
        int matches = 0;
        bool refused = false;
        if (step.mTag) {
            mMemory.mRefuse = [&](const host::CMemoryService::SRequest& request) {
                if (request.mTag != step.mTag || (step.mSize && request.mSize != step.mSize)) return false;
                return refused = ++matches == step.mNth;
            };
        }
        const SEffector* effector = nullptr;
        if (step.mFirst == AsBumpMap)
            mBumpMap = mfRenderer().mfLoadTexture(step.mTexture, 0, ETT_Bump);
        else
            effector = mfRenderer().mfEfForName(mfEffector("during").c_str(), LIGHTMAP_NONE, EET_Screen, 0);
        mMemory.mfStopFailing();
        EXPECT_EQ(refused, step.mTag != nullptr) << "the request was not made";
        return effector ? effector->mId : -1;
    }

    int mfSlotsInUse() const {
        const std::span table(mEngine.mInterface.mTextures, MAX_TEXTURES);
        return int(
            std::ranges::count_if(table, [](const STexPic* texture) { return texture && texture->mInUse; }));
    }

    /// The lines of the log that mention the texture or its memory.
    std::vector<std::string> mfReports() const {
        std::vector<std::string> reports = mLog.mfWarnings();
        std::erase_if(reports, [](const std::string& line) {
            return line.find("quarters") == std::string::npos && line.find("memory") == std::string::npos;
        });
        return reports;
    }

    /// The tile at `tile` shows the four colours of the texture, of the no-texture or of nothing drawn.
    static std::vector<SProbe> mfProbes(int tile, const SRgb (&colors)[2][2], const char* what) {
        std::vector<SProbe> probes;
        for (int corner = 0; corner < 4; ++corner)
            probes.push_back({tile * kTile + 16 + corner % 2 * 32, 16 + corner / 2 * 32,
                              colors[corner / 2][corner % 2], what});
        return probes;
    }
    static std::vector<SProbe> mfProbes(int tile, bool shown, const char* what) {
        return mfProbes(tile, shown ? kQuarters : kNoTexture, what);
    }

    STexPic* mBumpMap = nullptr;
};

}  // namespace

TEST_P(TextureReload, ShowsTheTextureAtTheNextRequestUnlessItIsMissing) {
    const SRefusedStep& step = mfStep();
    const bool loads = step.mTag != nullptr;
    const bool named = step.mFirst != Frame;
    // Ossel names the record of a frame after its file, so that the next upload of the file loads into it.
    const bool filledInPlace = step.mFilledInPlace || (!named && mBackEnd == EBackEnd::Ossel);
    // Dravik leaves the refused frame out of its sequence. Film holds no other image, so the effector
    // compiled meanwhile has an empty sequence: it loses its one layer, says so, and draws nothing until it
    // is compiled again.
    const bool leftOut = !named && mBackEnd == EBackEnd::Dravik;
    mfOpen();
    const int slotsInUse = mfSlotsInUse();
    const int during = mfAskWhileRefused();

    const std::vector<std::string> reports = mfReports();
    if (step.mReport) {
        ASSERT_EQ(std::count_if(reports.begin(), reports.end(),
                                [](const std::string& line) { return line.starts_with(kOutOfMemory); }),
                  1)
            << testing::PrintToString(reports);
        EXPECT_THAT(reports, testing::Contains(testing::HasSubstr(step.mReport)));
    }
    EXPECT_EQ(mLog.mfCount("Couldn't load Texture '' in Effector 'Film_during'"), leftOut ? 1 : 0);
    EXPECT_TRUE(mfDraw([&] {
                    if (during >= 0) mfRenderer().mfDrawEfForNum(during, 0, 0, kTile, kTile, &kWhite);
                    if (mBumpMap) mfRenderer().mfDrawPicForTex(mBumpMap, 0, 0, kTile, kTile, 0);
                }).mfShows(mfProbes(0, leftOut ? kNothing : kNoTexture, "standing in")));
    if (step.mFirst == InColorThenBumpMap) mBumpMap = mfRenderer().mfLoadTexture(step.mTexture, 0, ETT_Bump);

    // The picture asks for the texture by name in colour, then an effector compiled now, then the one
    // compiled before.
    const CPicture picture = mfDrawAndSave([&] {
        if (named) mfRenderer().mfDrawPicForName(step.mTexture, 0, 0, kTile, kTile, 0);
        mfRenderer().mfDrawEfForName(mfEffector("after").c_str(), kTile, 0, kTile, kTile, &kWhite);
        if (during >= 0) mfRenderer().mfDrawEfForNum(during, 2 * kTile, 0, kTile, kTile, &kWhite);
    });
    EXPECT_TRUE(!named || picture.mfShows(mfProbes(0, loads, "picture")));
    EXPECT_TRUE(picture.mfShows(mfProbes(1, loads, "effector compiled after")));
    EXPECT_TRUE(during < 0 ||
                picture.mfShows(leftOut ? mfProbes(2, kNothing, "effector compiled during")
                                        : mfProbes(2, loads && filledInPlace, "effector compiled during")));
    if (!named) {
        EXPECT_EQ(mfSlotsInUse(), slotsInUse + 1) << "the frame, loaded once";
        return;
    }

    // Each kind keeps its record: the bump map its heights, the texture in colour its colours.
    if (mBumpMap) {
        EXPECT_EQ(mfRenderer().mfLoadTexture(step.mTexture, 0, ETT_Bump), mBumpMap);
        EXPECT_EQ(mBumpMap->mType, ETT_Bump);
        EXPECT_NE(mfRenderer().mfLoadTexture(step.mTexture, 0, ETT_Base), mBumpMap);
    }

    // Found by name from now on: nothing is read, asked for or said again.
    const size_t requests = mMemory.mfRequests();
    mfRenderer().mfLoadTexture(step.mTexture, 0, ETT_Base);
    if (mBumpMap) mfRenderer().mfLoadTexture(step.mTexture, 0, ETT_Bump);
    mfFrame([&] { mfRenderer().mfDrawPicForName(step.mTexture, 0, 0, kTile, kTile, 0); });
    EXPECT_EQ(mMemory.mfRequests(), requests);
    EXPECT_EQ(mfReports(), reports);
}

INSTANTIATE_TEST_SUITE_P(, TextureReload,
                         testing::Combine(testing::Values(EBackEnd::Ossel, EBackEnd::Dravik),
                                          testing::ValuesIn(kSteps)),
                         [](const auto& test) {
                             return std::string(NameOf(std::get<0>(test.param))) +
                                    std::get<1>(test.param).mName;
                         });

namespace {

/// A directory sequence of two frames, each of one colour; the first one is refused memory.
struct SDirectorySequence {
    const char* mDirectory;
    const char* mFrames[2];
    SRgb mColors[2];
};

constexpr SDirectorySequence kSequences[] = {
    {"Film", {"film1", "film2"}, {{255, 0, 0}, {0, 255, 0}}},
    {"Reel", {"reel1", "reel2"}, {{0, 0, 255}, {255, 255, 0}}},
};

/// One row: the request, as the first of that size (0: of any) and tag, that each sequence is refused for
/// its first frame while its effector compiles.
struct SRefusedFrames {
    const char* mName;
    size_t mSize;
    const char* mTag;
    /// Whether Ossel still had a record for the frame, which then stands in for it in its own sequence.
    bool mOsselStandsIn;
};

void PrintTo(const SRefusedFrames& row, std::ostream* out) {
    *out << row.mName;
}

const SRefusedFrames kRefusedFrames[] = {
    {"Texels", kResizedBytes, "malloc", true},
    {"Record", 0, "new STexPic", false},
};

class DirectorySequences : public testing::WithParamInterface<std::tuple<EBackEnd, SRefusedFrames>>,
                           public CRigTest {
protected:
    DirectorySequences() : CRigTest(std::get<0>(GetParam())) {
        std::string script = ".StartScript\nVersion = 1.0\n";
        for (const SDirectorySequence& sequence : kSequences) {
            for (int frame = 0; frame < 2; ++frame) {
                const SRgb color = sequence.mColors[frame];
                host::SaveFile(
                    std::string("Textures/") + sequence.mDirectory + "/" + sequence.mFrames[frame] + ".tga",
                    content::EncodeTga(content::MakeImage(kSide, kSide, [color](int, int) {
                        return PackPixel(uint8_t(color.r), uint8_t(color.g), uint8_t(color.b));
                    })));
            }
            script += std::string(".Effector '") + sequence.mDirectory +
                      "'\n{\n Layer { Sequence { Maps 'Textures/" + sequence.mDirectory +
                      "/*.*' Time = 1 } }\n}\n";
        }
        host::SaveFile("Effectors/Sequences.les", script + ".EndScript\n");
    }

    static const SRefusedFrames& mfRow() { return std::get<1>(GetParam()); }

    /// Compiles the effector of `sequence`, refusing the row's request once on the way.
    SEffector* mfCompileWhileRefused(const SDirectorySequence& sequence) {
        const SRefusedFrames& row = mfRow();
        bool refused = false;
        mMemory.mRefuse = [&](const host::CMemoryService::SRequest& request) {
            if (refused || request.mTag != row.mTag || (row.mSize && request.mSize != row.mSize))
                return false;
            return refused = true;
        };
        SEffector* effector = mfRenderer().mfEfForName(sequence.mDirectory, LIGHTMAP_NONE, EET_Screen, 0);
        mMemory.mfStopFailing();
        EXPECT_TRUE(refused) << "the request was not made";
        return effector;
    }

    /// The names of the frames linked from the first stage of the effector's first layer, stopping at the
    /// no-texture, or after 8 so that a ring ends.
    std::vector<std::string> mfChain(const SEffector& effector) {
        std::vector<std::string> names;
        const STexPic* frame = effector.mLayers.begin()->mStages[0].mSeqFirst;
        for (; frame && names.size() < 8; frame = frame->mNextInSequence) {
            names.push_back(frame == mfRenderer().mNoTexture ? "(the no-texture)" : frame->mShortName);
            if (frame == mfRenderer().mNoTexture) break;
        }
        return names;
    }
};

}  // namespace

// Each sequence asks for its frames with its effector, and neither links the no-texture that the renderer
// gives for other things, nor a frame of the other.
TEST_P(DirectorySequences, EachHoldsOnlyItsOwnFrames) {
    const SRefusedFrames& row = mfRow();
    mfOpen();
    std::vector<SEffector*> effectors;
    for (const SDirectorySequence& sequence : kSequences) {
        const size_t reported = mLog.mfCount(kOutOfMemory);
        effectors.push_back(mfCompileWhileRefused(sequence));
        EXPECT_EQ(mLog.mfCount(std::string(kOutOfMemory) + sequence.mFrames[0] + "': "), 1)
            << mLog.mfProblems();
        EXPECT_EQ(mLog.mfCount(kOutOfMemory), reported + 1) << "told once";
    }

    // The refused frame is left out, or stands in in its own sequence where Ossel had its record.
    const bool standsIn = row.mOsselStandsIn && mBackEnd == EBackEnd::Ossel;
    for (size_t index = 0; index < std::size(kSequences); ++index) {
        const SDirectorySequence& sequence = kSequences[index];
        ASSERT_NE(effectors[index], nullptr);
        ASSERT_EQ(effectors[index]->mLayers.Num(), 1) << sequence.mDirectory;
        std::vector<std::string> expected = {sequence.mFrames[1]};
        if (standsIn) expected.insert(expected.begin(), sequence.mFrames[0]);
        EXPECT_EQ(mfChain(*effectors[index]), expected) << sequence.mDirectory;
        EXPECT_EQ(effectors[index]->mLayers.begin()->mStages[0].mSeqFrames, int(expected.size()));
    }
    EXPECT_EQ(mfRenderer().mNoTexture->mNextInSequence, nullptr);

    // At 1 second, frame 1 of two or frame 0 of one: the second frame of each.
    mTime = 1;
    const CPicture picture = mfDrawAndSave([&] {
        for (int index = 0; index < 2; ++index)
            mfRenderer().mfDrawEfForNum(effectors[index]->mId, index * kTile, 0, kTile, kTile, &kWhite);
    });
    for (int index = 0; index < 2; ++index) {
        EXPECT_TRUE(picture.mfShows({{index * kTile + kTile / 2, kTile / 2, kSequences[index].mColors[1],
                                      kSequences[index].mDirectory}}));
    }
}

INSTANTIATE_TEST_SUITE_P(, DirectorySequences,
                         testing::Combine(testing::Values(EBackEnd::Ossel, EBackEnd::Dravik),
                                          testing::ValuesIn(kRefusedFrames)),
                         [](const auto& test) {
                             return std::string(NameOf(std::get<0>(test.param))) +
                                    std::get<1>(test.param).mName;
                         });

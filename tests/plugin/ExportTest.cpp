// What a host may rely on from the one export: its record, its memory service, the pack and the two modes.

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "content/ZipWriter.h"
#include "lumra/Effector.h"
#include "lumra/EffectorGlobals.h"
#include "lumra/Model.h"
#include "lumra/Texture.h"
#include "tests/plugin/draw/Stage.h"
#include "tests/plugin/harness/PluginTest.h"
#include "tests/support/RefusalSweep.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

// Calls the plug-in's one export as a host would and judges it by what comes back through the
// host's record, memory service, log and variables. The tests write a small room, loose or packed,
// then construct or open the renderer and look at the record's tables or at a drawn frame. Files,
// record inputs and mode words are set before the construction, while memory refusals and the
// host's variables also change later. The fixture's alias of the record and the host's services
// are the state that ties the steps together.
constexpr const char* kPack = "Lumra.lpk";
constexpr const char* kWall = "Sw/tan";

class Export : public CBothTest {
protected:
    /// A room in half light, with the script of its walls.
    static void mfWriteRoom(const std::string& wallScript = "") {
        // The light halves the wall's colour: tan (200, 100, 40) at 0.5 gives the (100, 50, 20)
        // that the tests look for.
        content::CLevelBuilder level;
        level.AddRoom(kRoom, kWall);
        level.light = content::EvenLight({0.5f, 0.5f, 0.5f});
        WriteStage(level);
        // Without a wall script the entry goes under a name that no wall bears, so the walls have
        // no script of their own.
        WriteProps({{wallScript.empty() ? "unused" : kWall, wallScript}});
    }

    /// The room, with its level and textures only in the pack.
    static void mfWriteRoomInPack() {
        mfWriteRoom();
        content::CZipWriter pack;
        // Each file is removed once it is in the archive, so a later load that succeeds must have
        // read the pack. The names have to match what mfWriteRoom leaves on disk.
        for (const char* name : {"Levels/stage.llv", "Textures/Sw.ltx", "Textures/T00.ltx"}) {
            pack.Add(name, host::LoadFile(name));
            std::filesystem::remove(name);
        }
        host::SaveFile(kPack, pack.Build());
    }

    const char* mfRendererTag() const {
        return mBackEnd == EBackEnd::Ossel ? "new CRender3DOpenGL" : "new CRender3DD3D";
    }
    SEffector* mfEffector(const char* name, int type = EET_World) {
        return mfRenderer().mfEfForName(name, LIGHTMAP_NONE, type, 0);
    }
    CPicture mfDrawView() {
        return mfDrawAndSave([&] { mfRenderView(); });
    }

    // An alias, not a copy: what a test writes here before the construction is what the export
    // reads, and the tables it hands out appear here.
    SEngineInterface& mRecord = mEngine.mInterface;
};
ON_BOTH_BACK_ENDS(Export);

/// `inputs` with the six words that the export writes taken from `outputs`.
SEngineInterface sWithOutputs(SEngineInterface inputs, const SEngineInterface& outputs) {
    // `inputs` came by value, so the caller's record stays as it was. Any word not taken over here
    // keeps its input value and would show in a byte comparison.
    inputs.mfModelIndexForName = outputs.mfModelIndexForName;
    inputs.mModels = outputs.mModels;
    inputs.mNumModels = outputs.mNumModels;
    inputs.mTextures = outputs.mTextures;
    inputs.mEffectors = outputs.mEffectors;
    inputs.mEffectorsNum = outputs.mEffectorsNum;
    return inputs;
}

}  // namespace

TEST_P(Export, CopiesTheInputsAndWritesOnlyItsSixWords) {
    // Recognisable values in the reserved words, so that a write to them shows. The snapshot has
    // to be taken after this and before the construction.
    mRecord.mReserved04 = mRecord.mReserved4c = 0x12345678;
    const SEngineInterface before = mRecord;
    mfWriteRoom();
    // The renderer itself must be a block from the host's memory service, found there under the
    // back end's own tag.
    EXPECT_EQ(mMemory.mfDescribe(&mfConstruct()).mTag, mfRendererTag());
    const SEngineInterface expected = sWithOutputs(before, mRecord);
    EXPECT_EQ(std::memcmp(&mRecord, &expected, sizeof expected), 0);

    // The host need not keep its record.
    mRecord = sWithOutputs({}, mRecord);
    mfOpen();
    LoadStage(*this);
    EXPECT_TRUE(mfDrawView().mfShows({{160, 120, {100, 50, 20}}}));
}

TEST_P(Export, HandsOutTablesThatFollowTheRenderer) {
    mfWriteRoom();
    mfConstruct();
    // Before the open the pointers are already valid and lead to empty tables. They are not
    // fetched again below: the same words must show what is loaded later.
    EXPECT_EQ(*mRecord.mNumModels, 0);
    EXPECT_EQ(mRecord.mTextures[0], nullptr);

    CRender3D& renderer = mfOpen();
    const int index = mRecord.mfModelIndexForName("stage.llv");
    // The count is read after the look-up, which loads the model and so may raise it. The
    // assertion stops the test before a bad index is used.
    ASSERT_LT(index, *mRecord.mNumModels);
    EXPECT_EQ((*mRecord.mModels)[index], renderer.mfLoadModel("stage.llv", 0));

    STexPic* texture = renderer.mfLoadTexture("Sw/red", 0, ETT_Base);
    EXPECT_EQ(mRecord.mTextures[texture->mSlot], texture);
    SEffector* effector = mfEffector("Sw/red");
    EXPECT_EQ((*mRecord.mEffectors)[effector->mId], effector);
    // This count stays 0 even though an effector has just been entered in the table.
    EXPECT_EQ(*mRecord.mEffectorsNum, 0);
}

TEST_P(Export, FollowsTheHostsVariablesAtEachUse) {
    WriteProps();
    mfOpen();
    SMaterial replacement{};
    SMaterial* moved[] = {&replacement};
    // Swapped after the open, so a renderer that had copied the array or its count would still
    // give the old material. The new array has a single entry, at index 0.
    mEngine.mMaterials.mArray = moved;
    EXPECT_EQ(mfEffector("Sw/red")->mMaterial, &replacement);
    // A second effector name is needed, since the first already has its record with the material
    // resolved. With a count of 0 no index is valid, and the material is null.
    mEngine.mMaterials.mCount = 0;
    EXPECT_EQ(mfEffector("Sw/green")->mMaterial, nullptr);
}

TEST_P(Export, WithoutMemoryGivesNullAndStillTheTables) {
    // There has to be a pack to mount, or the first of the two warnings below would have no cause.
    host::SaveFile(kPack, content::CZipWriter().Add("any", content::Bytes(4)).Build());
    mMemory.mfFailAfter(0);
    // Called on the plug-in directly, because null is the expected answer here.
    EXPECT_EQ(mPlugin->mfConstruct(), nullptr);
    EXPECT_TRUE(mRecord.mfModelIndexForName && mRecord.mModels && mRecord.mNumModels && mRecord.mTextures &&
                mRecord.mEffectors && mRecord.mEffectorsNum);
    EXPECT_THAT(mVariables.mfRegistered(), IsEmpty());
    // The order matters: the pack is mounted before the renderer is constructed, and a failure of
    // the first does not stop the second from being tried.
    EXPECT_THAT(mLog.mfWarnings(), ElementsAre(StartsWith("Out of memory while mounting the pack"),
                                               StartsWith("Out of memory while constructing the renderer")));
    EXPECT_THAT(mLog.mfErrors(), IsEmpty());
}

TEST_P(Export, WithAnyRequestRefusedGivesNullOrARendererWithoutThePackAndThenWorks) {
    mfWriteRoomInPack();

    // The export did all only when nothing went without memory, the pack included.
    const auto construct = [&] {
        // A renderer without its pack is still not null, so the pointer alone cannot tell full
        // success. Only lines logged from this point on count, as earlier attempts leave warnings
        // behind.
        const size_t before = mLog.mLines.size();
        const bool made = mPlugin->mfConstruct() != nullptr;
        return made && std::none_of(mLog.mLines.begin() + ptrdiff_t(before), mLog.mLines.end(),
                                    [](const auto& line) { return line.mLevel == LOG_WARNING; });
    };
    SweepRefusals(mEngine, {.mName = "the export",
                            .mRun = construct,
                            .mTearDown = [&] { mPlugin->mfDestroy(); },
                            .mAfter =
                                [&] {
                                    // Destroyed again at once, so that the next attempt starts
                                    // without a renderer.
                                    EXPECT_TRUE(construct()) << "an export with memory";
                                    mPlugin->mfDestroy();
                                }});

    // The refused attempts have filled the log with warnings, which would otherwise count as
    // problems at the end.
    mLog.mfClear();
    mfOpen();
    LoadStage(*this);
    EXPECT_TRUE(mfDrawView().mfShows({{160, 120, {100, 50, 20}}})) << "a level from the pack";
    EXPECT_EQ(mLog.mfProblems(), "");
}

TEST_P(Export, FindsContainersInThePackAndLetsGoOfIt) {
    mfWriteRoomInPack();

    mfOpen();
    LoadStage(*this);
    EXPECT_TRUE(mfDrawView().mfShows({{160, 120, {100, 50, 20}}}));
    mfUnload();
    // Windows does not delete a file that is held open without delete sharing, so a successful
    // removal shows that the unloaded plug-in has closed the pack.
    EXPECT_TRUE(std::filesystem::remove(kPack));
}

TEST_P(Export, IgnoresAForeignFileInThePacksPlace) {
    host::SaveFile(kPack, "not an archive");
    mfConstruct();
    EXPECT_THAT(mLog.mLines, IsEmpty());
    EXPECT_TRUE(mfTryOpen());
}

TEST_P(Export, NewAsksTheHostAndPassesOnItsRefusalOrItsException) {
    // The copy of a body is the one block of this size.
    constexpr size_t kBodySize = 4321;
    const std::string body = "Params { Sort = Water }" + std::string(kBodySize, ' ');
    WriteProps({{"first", body}, {"second", body}, {"third", body}});
    mfOpen();
    // Compares in steps of 100 bytes to allow for a terminator or a little rounding: the script
    // has 23 characters and 4321 spaces, 4344 in all, and 4344 / 100 and 4321 / 100 are both 43.
    const auto isBody = [](const host::CMemoryService::SRequest& request) {
        return request.mTag == "new" && request.mSize / 100 == kBodySize / 100;
    };

    // From here on, whatever is still allocated belongs to the one effector look-up that follows.
    mfForgetAllocations();
    EXPECT_EQ(mfEffector("first")->eSort, ES_Water);
    EXPECT_THAT(mfLeaks(), ElementsAre(testing::Pair("new", 1))) << "only the effector itself stays";

    mMemory.mRefuse = isBody;
    // A refusal does not reach the caller as an exception: the effector comes back marked as a
    // default one. Each step uses a new name, because a known effector would not read its script
    // again.
    EXPECT_TRUE(mfEffector("second")->mFlags & EF_DEFAULT);

    mMemory.mRefuse = [&](const auto& request) {
        // An exception of a type that the plug-in has no reason to expect. It must arrive at the
        // caller unchanged, after passing the frames listed below from the innermost outwards.
        if (isBody(request)) throw std::length_error("the host's own");
        return false;
    };
    EXPECT_THROW(mfEffector("third"), std::length_error);
    EXPECT_THAT(mLog.mfUnwinds(), ElementsAre("new", "CEffector::mfGetScript", "CEffector::mfLoadEffector",
                                              "CEffector::mfForName", "CRender3D::mfEfForName"));
}

TEST_P(Export, WithoutRenderingLoadsLevelAfterLevelAndOpensNoWindow) {
    mRecord.mNoRender = 1;
    mfWriteRoom(
        "Params { Material 'Rock' } Layer { Map '$Lightmap' } Layer { Map 'Sw/tan' Blend 'ONE ONE' }");
    host::SaveFile("Effectors/System.les",
                   ".StartScript .Effector 'Materials' { DeclareMaterial 'Rock' { Type = Stone } }");
    mfOpen();
    // The second round shows that a level loads again after everything was freed, with the
    // material still found.
    for (int level = 0; level < 2; ++level) {
        LoadStage(*this);
        const SEffector* wall = mfEffector(kWall);
        EXPECT_EQ(wall->mMaterial->mType, EMAT_Stone);
        EXPECT_EQ(mfEffector(kWall, EET_Model), wall) << "one record serves every type";
        mfRenderer().mfFreeResources(FREE_ALL | FREE_REBUILD);
    }
    EXPECT_EQ(mEngine.mShared.mWindow, nullptr);
    EXPECT_EQ(mLog.mfProblems(), "");
}

TEST_P(Export, InEditorModeKeepsWhatTheScriptsSaidUntilUnloaded) {
    mRecord.mEditorMode = 1;
    mfWriteRoom(
        "Params { TessSize = 48 } LumraMap { LMRes = 8 }"
        "Layer { Map 'Sw/tan' } Layer { Map 'Sw/red' Blend 'DST_COLOR ZERO' }");
    CRender3D& renderer = mfOpen();
    LoadStage(*this);
    // The second layer multiplies: tan (200, 100, 40) times pure red leaves (200, 0, 0). No layer
    // uses the lightmap, so the half light does not count.
    EXPECT_TRUE(mfDrawView().mfShows({{160, 120, {kTan.r, 0, 0}}}));

    // Asked for as a general effector, yet the record that the level made comes back, still of the
    // world type.
    const SEffector* wall = mfEffector(kWall, EET_General);
    // The edit records lie in a table parallel to the effectors, with the same index. They keep
    // the two layers of the script although drawing uses a single merged one.
    const SEfEditInfo& info = renderer.mfGetEfEditInfo()[wall->mId];
    EXPECT_EQ(wall->eType, EET_World);
    EXPECT_EQ(wall->mLayers.Num(), 1) << "merged";
    EXPECT_EQ(info.mNumLayers, 2);
    EXPECT_EQ(info.mTessSize, 48);
    EXPECT_EQ(wall->mSurfParams->mLMRes, 8);

    // An editor may switch between the plug-ins many times, and these records are large.
    const size_t withRecords = mMemory.mfLiveBytes();
    mfUnload();
    // More than the whole edit table must come back, since the unload also frees the renderer's
    // other memory.
    EXPECT_GT(withRecords - mMemory.mfLiveBytes(), EFFECTOR_TABLE_SIZE * sizeof(SEfEditInfo));
}

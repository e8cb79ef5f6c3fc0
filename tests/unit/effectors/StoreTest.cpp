/*
 * Checks how gEffectorSystem keeps its records: lookups, defaults, copies, clearing and
 * rebuilding. A test brings the renderer or the system up, or compiles a script, which is then
 * found under the name 'Test', and reads shared globals such as gEffectors to see what a call left
 * behind. Settings that a lookup depends on are changed before it, because a lookup may build the
 * record at once.
 */
#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "lumra/RendElement.h"
#include "lumra/RenderObject.h"
#include "tests/unit/effectors/EffectorTest.h"

namespace {

using Store = CEffectorTest;

SEffector* sFind(const char* name, int lightmap = LIGHTMAP_NONE, int type = EET_World, unsigned flags = 0) {
    return gEffectorSystem.mfForName(name, lightmap, type, flags);
}

TEST_F(Store, TellsItsProgressOnlyAtTheFirstStart) {
    // There is no Procedures2, so counting stops at the gap and the log says 2 files, although
    // Procedures3 exists.
    host::SaveFile("Effectors/System.les", ".StartScript\n" + Block("Orients", "Orient '0' {}") +
                                               Block("Procedures", "") + Block("Procedures1", "") +
                                               Block("Procedures3", ""));
    mRenderer.mfOpen();
    std::string told;
    for (const std::string& line : mLog.mfAtLevel(LOG_INFO)) told += line;
    EXPECT_THAT(told, HasSubstr("  1 Effector files found.\n\n"
                                "Construct Effector '<Default>'...Ok.\n"
                                "Construct Effector '<Stencil Shadow>'...Ok.\n"
                                "Compile System Effector 'SunFlares'...Fail.\n"
                                "Compile System Effector 'Orients'...Ok.\n"
                                "Compile System Effector 'LightStyles'...Fail.\n"
                                "Compile System Effector 'Procedures'...Ok (2 Files).\n"
                                "Compile System Effector 'Materials'...Fail.\n"
                                "Compile System Effector 'LightMaterials'...Fail.\n"
                                "Compile Default Model Effector (\"Models/<Default>\")...Fail.\n\n"));
    EXPECT_EQ(gStencilShadowEffector->mSortKey, 14u << 28 | 1 << 7);
    EXPECT_EQ(gModelDefaultEffector->eType, EET_MotionModel);
    EXPECT_EQ(gEffectors.mnUse, 0);

    gEffectorSystem.mfClearAll();
    // The log is emptied after clearing, so that the check below sees mfInit's lines alone: a
    // second start in the same process prints none.
    mLog.mfClear();
    gEffectorSystem.mfInit();
    EXPECT_THAT(mLog.mLines, IsEmpty());
}

TEST_F(Store, FullTablesAreReportedAndTheDefaultStaysAlive) {
    mRenderer.mfOpen();
    while (gNumEffectors < MAX_EFFECTORS) gEffectorSystem.mfAlloc(EET_General, -1);
    mLog.mfClear();

    SEffector* answer = sFind("one too many");
    EXPECT_EQ(answer, gDefaultEffector);
    gEffectorSystem.mfDelete(answer);
    EXPECT_EQ(gEffectors[0], answer);

    // Copies have ids of their own, 1536 to 2047, so a full main table does not hinder them. After
    // these 512 the next copy is refused with null, not answered with the default.
    for (int id = 1536; id < 2048; ++id) ASSERT_EQ(gEffectorSystem.mfCopy(answer)->mId, id);
    EXPECT_EQ(gEffectorSystem.mfCopy(answer), nullptr);
    EXPECT_THAT(mLog.mfWarnings(), ElementsAre("MAX_EFFECTORS hit\n", "MAX_COPY_EFFECTORS hit\n"));
}

TEST_F(Store, AFailedAllocationGivesTheDefault) {
    mRenderer.mfOpen();
    mMemory.mfFailTag("new");
    EXPECT_EQ(sFind("wall"), gDefaultEffector);
    EXPECT_THAT(mLog.mfErrors(), ElementsAre(HasSubstr("CEffector::mfAlloc: Can't allocate effector")));
    mMemory.mfStopFailing();
}

TEST_F(Store, FindsByNameTypeAndLightmapAndReusesDeletedIds) {
    mRenderer.mfOpen();
    mfUploadLightmaps(2);
    SEffector* wall = sFind("wall", 0);
    EXPECT_EQ(sFind("WALL", 0), wall);
    EXPECT_NE(sFind("wall", 1), wall);
    EXPECT_NE(sFind("wall", 0, EET_Screen), wall);
    // Two lightmaps are loaded, so 2 is the first index past the end. An index outside is replaced
    // by LIGHTMAP_NONE rather than refused.
    for (int outside : {2, 512, -3, -100}) EXPECT_EQ(sFind("floor", outside)->mLightmapIndex, LIGHTMAP_NONE);

    // Read before the deletion, after which wall must not be used. The freed id goes to the next
    // new effector.
    const int id = wall->mId;
    gEffectorSystem.mfDelete(wall);
    EXPECT_EQ(sFind("ceiling")->mId, id);

    // With gNoRender set, type and lightmap no longer tell records apart: a model lookup with
    // lightmap 1 gets the world record made without one.
    gNoRender = 1;
    EXPECT_EQ(sFind("ceiling", 1, EET_Model)->mId, id);
}

TEST_F(Store, AnEffectorThatShowsNoLightmapServesThemAll) {
    mfUploadLightmaps(2);
    SEffector& ef = mfCompile("Layer { Map 'wall' }", EET_World, 0);
    // No layer maps '$Lightmap', so the record made for lightmap 0 is marked LIGHTMAP_ANY, and the
    // lookup for 1 finds it instead of building another.
    EXPECT_EQ(ef.mLightmapIndex, LIGHTMAP_ANY);
    EXPECT_EQ(sFind("Test", 1), &ef);
}

TEST_F(Store, EachLightmapGetsARecordWithItsOwnClientEffect) {
    mfUploadLightmaps(2);
    mOtherEffectors = Block("Corona", "Layer { Map 'dot' }");
    SEffector& first = mfCompile(R"(
        Flare { Flare 'Corona' }
        Layer { Map '$Lightmap' }
        Layer { Map 'wall' Blend 'DST_COLOR ZERO' }
        Layer { Map '$Lightmap' Blend 'ONE ONE' })",
                                 EET_World, 0);
    SEffector& second = *sFind("Test", 1);

    EXPECT_EQ(second.mSortKey, MakeSortKey(ES_Opaque, second.mId));
    // Three layers were written and two remain, both with the lightmap in stage 0: the multiplied
    // 'wall' has not kept a layer of its own.
    ASSERT_EQ(second.mLayers.Num(), 2);
    for (const SEfLayer& layer : first.mLayers) EXPECT_EQ(layer.mStages[0].mTexture, gLightmapTextures[0]);
    for (const SEfLayer& layer : second.mLayers) EXPECT_EQ(layer.mStages[0].mTexture, gLightmapTextures[1]);
    ASSERT_NE(second.mClientEffect, nullptr);
    EXPECT_NE(second.mClientEffect, first.mClientEffect);

    // The script shows a lightmap but none is asked for, so white stands in and a warning is
    // logged.
    EXPECT_EQ(sFind("Test", LIGHTMAP_NONE)->mLightmap, mRenderer.mWhiteTexture);
    EXPECT_THAT(mLog.mfWarnings(), ElementsAre(HasSubstr("probably need to re-BSP")));
}

TEST_F(Store, DefaultsFitWhatWasAskedFor) {
    mRenderer.mfOpen();
    const SEffector& skin = *sFind("skin", LIGHTMAP_NONE, EET_Model);
    EXPECT_EQ(skin.mFlags, EF_DEFAULT | EF_LIGHTING | EF_NEEDNORMALS);
    EXPECT_EQ(skin.mLayers(0).eRGBGen, ERGB_LightingDiffuse);
    EXPECT_EQ(skin.mLayers(0).mState, 0u);
    EXPECT_EQ(mfTexture("skin")->mFlags, TF_LINEAR | TF_NOMIPS);
    EXPECT_EQ(skin.mMaterial, mEngine.mMaterials.mArray[0]);

    const SEfLayer& glass = sFind("glass", LIGHTMAP_NONE, EET_World, kTranslucentDefault)->mLayers(0);
    EXPECT_EQ(glass.mState, 0x65u);
    EXPECT_EQ(glass.eAlphaGen, EAG_Fixed);
    EXPECT_EQ(glass.mColor.a, 127);
    EXPECT_EQ(mfTexture("glass")->mFlags, 0u);

    EXPECT_EQ(sFind("pic", LIGHTMAP_NONE, EET_Screen)->mfRenderFunc, mRenderer.mfGetDrawFunc(EDF_Screen));
    // Set before the lookup, because 'man' gets its render function while its default is built.
    r_MotModelRenderType.mInt = 0;
    EXPECT_EQ(sFind("man", LIGHTMAP_NONE, EET_MotionModel)->mfRenderFunc,
              mRenderer.mfGetDrawFunc(EDF_Commands));
}

TEST_F(Store, ACopyOwnsItsPartsAndOutlivesTheStore) {
    SEffector& source = mfCompile(R"(
        Params { DeformVertexes 'Bulge' { Div = 4 } }
        ClientEffect 'PolyBlend' { Scale = 3 }
        Layer { Sequence { Maps 'fire#1-2' Time = 1 } })");
    SEffector* copy = gEffectorSystem.mfCopy(&source);
    // A fresh copy still sorts under the source's key; mfFinalize below gives it one made from its
    // own id, 1536.
    EXPECT_EQ(copy->mSortKey, source.mSortKey);

    gEffectorSystem.mfClearAll();
    gEffectorSystem.mfInit();
    ASSERT_EQ(gEffectors[copy->mId], copy);
    // Div = 4 is kept as its inverse, 1 / 4.
    EXPECT_EQ(copy->mDeforms(0).mDivisor, 0.25f);
    EXPECT_STREQ(copy->mLayers(0).mStages[0].mSeqName.mData, "fire#1-2");
    EXPECT_EQ(copy->mClientEffect->mType, ERE_PolyBlend);
    gEffectorSystem.mfFinalize(copy);
    EXPECT_EQ(copy->mSortKey, MakeSortKey(ES_Opaque, 1536));
}

// A level change clears the store and builds the defaults; only a later mode change calls mfInit.
TEST_F(Store, WorksBetweenClearingAndTheNextInit) {
    host::SaveFile("Effectors/a.les", ".StartScript\n" + Block("Wall", "Params { NoSpots }"));
    mRenderer.mfOpen();
    gEffectorSystem.mfClearAll();
    EXPECT_EQ(gDefaultEffector, nullptr);
    // Clearing set gDefaultEffector to null, and lookups fall back on it, so the defaults are
    // built before the first lookup.
    gEffectorSystem.mfCreateDefaults();
    SEffector* wall = sFind("Wall");
    // Only the script's flag, without EF_DEFAULT: the script is still found although mfInit has
    // not run since the clearing.
    EXPECT_EQ(wall->mFlags, EF_NOSPOTS);

    gEffectorSystem.mfInit();
    EXPECT_EQ(gEffectors[wall->mId], wall);
    EXPECT_EQ(sFind("Wall"), wall);
}

TEST_F(Store, RebuildingLeaksNothing) {
    host::SaveFile("Effectors/a.les",
                   ".StartScript\n" + Block("SunFlares", "SunFlares 'Sun' { Flare { Name 'a' } }") +
                       Block("Corona", "") +
                       Block("Orients", "ClientEffect 'PolyBlend' {} Flare { Flare 'Corona' }") +
                       Block("Materials", "Layer { Sequence { Maps 'fire#1-2' } }"));
    gEffectorSystem.mfInit();
    // Counted after a first build, so that blocks which a start allocates once and keeps do not
    // pass for leaks.
    const size_t blocks = mMemory.mfLiveBlocks();
    gEffectorSystem.mfClearAll();
    gEffectorSystem.mfInit();
    EXPECT_EQ(mMemory.mfLiveBlocks(), blocks);
}

TEST_F(Store, SequencesPlayByTheObjectsAge) {
    CCObject object = {};
    object.mSpawnTime = 10;
    SEffector& once = mfCompile("Layer { Sequence { Maps 'fire#1-3' Time = 0.5 } }");
    SEfStage& stage = once.mLayers(0).mStages[0];

    // The age is 10.6 - 10 = 0.6, which at 0.5 a frame is the second of three frames. The sequence
    // ends at 10 + 3 * 0.5 = 11.5, and that moment itself already counts as over.
    gEventTime = 10.6f;
    stage.mfStepSequence(&object, 0);
    EXPECT_EQ(stage.mTexture, mfTexture("fire2"));
    EXPECT_TRUE(once.mfIsAlive(&object, 11.4f));
    EXPECT_FALSE(once.mfIsAlive(&object, 11.5f));
    stage.mfStepSequence(&object, 2);
    EXPECT_EQ(stage.mTexture, nullptr);
    EXPECT_TRUE(object.mEnded);

    // A clock that was set back starts the sequence again.
    EXPECT_TRUE(once.mfIsAlive(&object, 2));
    // mfIsAlive writes to the object: time 2 lies before the spawn time 10, so the spawn time
    // becomes 2, and the checks below count from there.
    EXPECT_EQ(object.mSpawnTime, 2);

    // A looping twin closes the shared frames to a ring, which must not keep this one alive.
    SEffector& copy = *gEffectorSystem.mfCopy(&once);
    SEffector& looping = mfCompile("Layer { Sequence { Maps 'fire#1-3' Time = 0.5 Loop } }");
    EXPECT_TRUE(looping.mfIsAlive(&object, 1000));
    EXPECT_FALSE(copy.mfIsAlive(&object, 1000));
    // The age 4.1 - 2 = 2.1 is frame 4 counted from 0, and 4 mod 3 = 1 is the second frame again.
    gEventTime = 4.1f;
    looping.mLayers(0).mStages[0].mfStepSequence(&object, 0);
    EXPECT_EQ(looping.mLayers(0).mStages[0].mTexture, mfTexture("fire2"));
}

}  // namespace

/*
 * Checks what procedural textures of different classes have in common: creation and lookup by
 * name, loading from a script, frame timing, uploading and release. Most tests load a procedure
 * through mfLoad, bind it at chosen times through mfBind, and compare the binds and uploads the
 * renderer recorded, or the log, with exact expectations. mfLoad uses one name throughout, and a
 * name already taken yields the existing procedure whatever class is asked for, so a test that
 * moves on to another class calls mfClearAll first.
 */
#include "lumra/WaterProcedure.h"
#include "tests/unit/procedures/ProcedureTest.h"

using namespace testing;
using Procedures = CProcedureTest;

// Lookup ignores case, and the class counts only when the name is new: asking for Sparks under a
// taken name still returns the water. An unknown class creates nothing, and the lookup with
// EPT_None, which does not create, confirms that no entry was left behind.
TEST_F(Procedures, AreFoundByNameWhateverTheirClass) {
    CTexProcedure* pool = CTexProcedure::mfCreate("WATER", "Pool");
    EXPECT_EQ(CTexProcedure::mfCreate("Sparks", "pool"), pool);
    EXPECT_EQ(CTexProcedure::mfCreate("Lava", "Other"), nullptr);
    EXPECT_EQ(mRenderer.mfProcForName("Other", EPT_None), nullptr);

    // The prefix "WaterPhong::" takes 12 characters and a name is cut to 63, so with the
    // terminating zero the longest result fills exactly 76 bytes.
    char name[76];
    pool->mfGetName(name);
    EXPECT_STREQ(name, "Water::Pool");
    mRenderer.mfProcForName(std::string(100, 'x').c_str(), EPT_WaterPhong)->mfGetName(name);
    EXPECT_EQ(name, "WaterPhong::" + std::string(63, 'x'));

    // Two procedures exist by now, numbers 0 and 1, so the refused one is reported as number 2.
    mMemory.mfFailTag("new");
    EXPECT_EQ(CTexProcedure::mfCreate("Glass", "Pane"), nullptr);
    EXPECT_THAT(
        mLog.mfErrors(),
        ElementsAre("CTexProcedure::mfAlloc: Can't allocate procedural texture 'Glass' (number 2)\n"));
}

TEST_F(Procedures, OfTheUnknownClassOnlyBindTheirTexture) {
    CTexProcedure& plain = mfLoad("unknown", "USize = 16 VSize = 16");
    EXPECT_EQ(plain.mType, EPT_Unknown);
    STexPic* texture = mfRamp("ramp", 16);
    for (const double time : {1.0, 2.0}) {
        EXPECT_FALSE(mfBind(plain, texture, time));
        EXPECT_EQ(mRenderer.mBinds.back(), texture->mBind);
    }
}

TEST_F(Procedures, ShareSineTablesThatTruncateTowardZero) {
    // The table with 32 added stops at 255 instead of wrapping: 254 + 32 = 286 would be 30 in a
    // byte.
    ProcTablesInit();
    // 127.5 x -1 + 127.45 is -0.05, which becomes 0, not 255.
    EXPECT_THAT((std::array{gProcSinTable[0], gProcSinTable[64], gProcSinTable[192], gProcCosTable[0],
                            gProcCosTable[128], gProcSinPlus32Table[64], gProcSinPlus32Table[192]}),
                ElementsAre(127, 254, 0, 254, 0, 255, 32));
}

TEST_F(Procedures, PassTheirLimitWithAWarning) {
    // The bound is inclusive, so 1026 procedures are created. The last ones past the limit only
    // add a warning each; none is refused, and the final one can still be found under index 1025.
    for (int i = 0; i <= 1025; ++i)
        ASSERT_TRUE(CTexProcedure::mfForName(std::to_string(i).c_str(), EPT_Unknown));
    EXPECT_THAT(mLog.mfWarnings(), ElementsAre("MAX_PROCEDURES hit\n", "MAX_PROCEDURES hit\n"));
    EXPECT_EQ(CTexProcedure::mfForName("1025", EPT_None)->mIndex, 1025);
}

TEST_F(Procedures, RunAtTheirFrameRateAndOweAtMostOneFrame) {
    auto& water = mfLoad<CWaterProcedure>("Water", "USize = 16 VSize = 16 FrameRate = 8");
    STexPic* texture = mfRamp("ramp", 16);
    std::vector<int> frames;
    // A frame lasts 0.125 s. At 1.25 a whole second, or eight frames, has gone by, yet only one
    // frame is computed and one more stays owed. That one runs at 1.26, nothing is left at 1.27,
    // and a clock that jumps back to 0.5 computes nothing.
    for (const double time : {0.0625, 0.125, 0.1875, 0.25, 1.25, 1.26, 1.27, 0.5}) {
        mfBind(water, texture, time);
        frames.push_back(water.mFrameCounter);
    }
    EXPECT_THAT(frames, ElementsAre(0, 1, 1, 2, 3, 4, 4, 4));
}

TEST_F(Procedures, UploadOncePerTimeAndTexture) {
    for (const char* type : {"Water", "Sparks"}) {
        SCOPED_TRACE(type);
        CTexProcedure& procedure = mfLoad(type, "USize = 16 VSize = 16");
        STexPic *a = mfRamp("a", 16), *b = mfRamp("b", 16, 2);
        EXPECT_TRUE(mfBind(procedure, a, 1));
        EXPECT_FALSE(mfBind(procedure, a, 1));
        EXPECT_TRUE(mfBind(procedure, b, 1));
        // Water refracts each texture's own picture; sparks copy the first.
        const auto& uploads = mRenderer.mUploads;
        EXPECT_EQ(uploads.back().mPixels == uploads[uploads.size() - 2].mPixels,
                  procedure.mType == EPT_Sparks);
        EXPECT_FALSE(mfBind(procedure, b, 1));
        // The time has not changed, but b was uploaded last, so a has to be uploaded again.
        EXPECT_TRUE(mfBind(procedure, a, 1));
        // The last three uploads are a, b and a, so the third from the end is the first picture of
        // a.
        EXPECT_EQ(uploads.back().mPixels, uploads[uploads.size() - 3].mPixels) << "the first picture again";

        // Once both textures have been bound, a new frame must manage with the memory already
        // held.
        const size_t requests = mMemory.mfRequests();
        EXPECT_TRUE(mfBind(procedure, b, 2));
        EXPECT_EQ(mMemory.mfRequests(), requests);
        // Without this the second round would find the water under the same name instead of
        // creating sparks.
        CTexProcedure::mfClearAll();
    }
}

TEST_F(Procedures, UploadIndicesOnlyIntoAPalettedTexture) {
    // The renderer's feature alone is not enough: the first upload stays unpaletted until the
    // texture carries its own flag as well.
    mRenderer.mFeatures |= RFT_PALETTED;
    CTexProcedure& water = mfLoad("Water", "USize = 16 VSize = 16");
    STexPic* texture = mfRamp("ramp", 16);
    mfBind(water, texture, 1);
    texture->mFlags |= TF_PALETTED;
    mfBind(water, texture, 2);
    EXPECT_THAT(mRenderer.mUploads, ElementsAre(Field(&SRecordedUpload::mPaletted, false),
                                                Field(&SRecordedUpload::mPaletted, true)));
}

TEST_F(Procedures, OfAnUnusableSizeOnlyBindTheirTexture) {
    struct SCase {
        const char* type;
        int width, height, textureSize;
        // True where the size itself is refused at load. The other cases have an acceptable size,
        // but either the texture differs from it or, for WaterBase, there is nothing to upload.
        bool reported;
    };
    // 65536 x 65536 is 2 to the power of 32, which becomes 0 in 32 bits, so a check of the product
    // alone could not catch it.
    for (const SCase& c : std::initializer_list<SCase>{{"Water", 0, 0, 16, true},
                                                       {"Water", -16, 16, 16, true},
                                                       {"WaterPhong", 24, 24, 24, true},
                                                       {"Sparks", 512, 512, 512, true},
                                                       {"Sparks", 65536, 65536, 16, true},
                                                       {"Water", 512, 8, 16, true},
                                                       {"Glass", 512, 8, 16, true},
                                                       {"Water", 32, 32, 16, false},
                                                       {"WaterPhong", 32, 32, 16, false},
                                                       {"Sparks", 32, 32, 16, false},
                                                       {"WaterBase", 16, 16, 16, false}}) {
        const std::string script =
            "USize = " + std::to_string(c.width) + " VSize = " + std::to_string(c.height);
        SCOPED_TRACE(c.type + (" " + script));
        mLog.mfClear();
        mRenderer.mBinds.clear();
        auto& procedure = mfLoad<CPaletteProcedure>(c.type, script);
        // No texture has been bound yet. The list of binds was emptied above and must end up with
        // one entry, so this call may not bind anything.
        procedure.mfUpload(0);
        STexPic* texture = mfRamp(std::to_string(c.textureSize).c_str(), c.textureSize);

        EXPECT_FALSE(mfBind(procedure, texture, 1));
        // These calls have to cope with a procedure that has no usable image; (20, 20) also lies
        // outside a 16 x 16 one.
        procedure.mfSetPixel(20, 20, 1);
        procedure.mfEditAt(EDIT_ADD, 20, 20);
        procedure.mfClear(PROC_CLEAR_IMAGE);
        EXPECT_THAT(mRenderer.mBinds, ElementsAre(texture->mBind));
        EXPECT_EQ(mLog.mfContains("unsupported size"), c.reported);
        CTexProcedure::mfClearAll();
    }
}

TEST_F(Procedures, WithoutABodyReportTheirSize) {
    for (const char* type : {"Water", "WaterPhong", "Sparks", "Glass"}) {
        mLog.mfClear();
        // Each procedure is named after its class, so the rounds do not find each other's although
        // nothing is cleared between them.
        CTexProcedure::mfCreate(type, type)->mfLoad(nullptr);
        EXPECT_THAT(mLog.mfWarnings(), ElementsAre(HasSubstr("unsupported size (0 x 0)"))) << type;
    }
}

TEST_F(Procedures, LeaveNoEffectorPointingAtThem) {
    mfOpen(R"(.Effector 'Procedures' {
                  TexProcedure 'Sparks::Fire' { USize = 64 VSize = 64 }
                  TexProcedure 'Water::Pool' { USize = 64 VSize = 64 }
              }
              .Effector 'torch' { Layer { Procedure = Fire Map = flame } Layer { Procedure = Pool Map = tiles } })");
    SEffector* copy = mRenderer.mfCopyEf(mfEffector("torch"));
    // References to the pointers inside the copied effector, not copies of them, so the checks
    // below see it when a release resets them.
    CTexProcedure*& fire = copy->mLayers(0).mStages[0].mProcedure;
    CTexProcedure*& pool = copy->mLayers(1).mStages[0].mProcedure;
    ASSERT_TRUE(fire && pool);

    fire->mfRelease();
    pool->mfRelease();
    EXPECT_EQ(fire, nullptr);
    EXPECT_EQ(mRenderer.mfProcForName("Pool", EPT_None), pool) << "water stays";

    // Releasing the water left it in place; after these two calls the pointer to it must be gone
    // too.
    CTexProcedure::mfResetTextures();
    mRenderer.mfFreeResources(FREE_ALL);
    EXPECT_EQ(pool, nullptr);
    // The copy goes last, because fire and pool refer to fields inside it.
    mRenderer.mfDeleteEf(copy);
}

TEST_F(Procedures, ReportFaultsOfTheScriptAndGoOn) {
    auto& water = mfLoad<CWaterProcedure>("Water",
                                          "FrameRate USize = 16 VSize = 16 Drop 'Splash' { } Drop 'Whirly' { "
                                          "SizeX Depth = 9 } Drop 'LeakyTap'");
    // The unknown drop is left out. The one with a missing SizeX value is kept and still takes its
    // Depth, and the one without a body counts as well.
    EXPECT_EQ(water.mNumDrops, 2);
    EXPECT_EQ(water.mDrops[0].mDepth, 9);
    CTexProcedure::mfClearAll();
    mfLoad("Sparks",
           "USize = 16 VSize = 16 LimitSparks Spark 'Blase' { } Spark 'Burn' { A B = 1 } Spark 'Burn'");
    CTexProcedure::mfClearAll();
    mfLoad("Glass", "USize = 16 VSize = 16 PanningStyle = Circular TimeMethod = Slow");

    // The log gathers the warnings of all three loads in script order. Messages may name a key
    // differently from the script: a missing A is reported as HorSpeed, and LimitSparks as
    // SparksLimit. A drop or spark without a body adds no warning.
    EXPECT_THAT(mLog.mfWarnings(),
                ElementsAre("missing FrameRate argument for Procedure 'Water' for Effector 'Proc'\n",
                            "unknown Drop type (Splash) in Procedure 'Water' for Effector 'Proc'\n",
                            "missing SizeX Drop argument in Procedure 'Water' for Effector 'Proc'\n",
                            "missing SparksLimit argument for Procedure 'Sparks' for Effector 'Proc'\n",
                            "Unknown Spark name 'Blase' (Ignoring)\n",
                            "missing HorSpeed Spark argument in Procedure 'Sparks' for Effector 'Proc'\n",
                            "unknown PanningStyle type (Circular) in Procedure 'Glass' for Effector 'Proc'\n",
                            "unknown TimeMethod type (Slow) in Procedure 'Glass' for Effector 'Proc'\n"));
}

TEST_F(Procedures, RandomGeneratorReturnsTheLaggedWordAndFoldsItIn) {
    // The scripted words start at index 32 of the table, so the first call returns 0xF0 from
    // there.
    mfScriptRandom({0xF0});
    gProcRandTable[1] = 0x0F;
    EXPECT_EQ(ProcRandom(), 0xF0u);
    for (int i = 0; i < 32; ++i) ProcRandom();
    // This is the 34th call. 0xF0 and 0x0F share no bits, so 0xFF shows that the first word
    // returned was combined with word 1.
    EXPECT_EQ(ProcRandom(), 0xFFu);
}

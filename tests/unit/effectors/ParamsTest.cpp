/*
 * Compiles short effector scripts and checks the numbers, colours, textures and log messages that
 * come out of them. Most tests put keywords into one Params block and read the fields of the
 * SEffector that the compile returns; those that need layers, flares or LumraMap pass a whole body
 * to mfCompile. Sky keywords also write to the shared gEffectorSystem.mSky and to gEfEditInfo, so
 * the sky test looks there as well. gEditorMode and gSwapRB are globals that change the result, so
 * a test that depends on them sets them before it compiles.
 */
#include "tests/unit/effectors/EffectorTest.h"

namespace {

class Params : public CEffectorTest {
protected:
    SEffector& mfParams(const std::string& keywords) { return mfCompile("Params { " + keywords + " }"); }
};

TEST_F(Params, WordsBecomeNumbers) {
    // A number after Sort isn't stored as written: 3 is expected as 9, the value that the word
    // Additive also gives, and 9 as 15. Rows that name a keyword twice see just the final value,
    // so TwoSided followed by FrontOnly ends as 0.
    const struct {
        const char* keywords;
        // A pointer to member lets one loop check different fields, which works as long as they
        // are plain int members of SEffector.
        int SEffector::*field;
        int value;
    } cases[] = {
        {"Sort = sky", &SEffector::eSort, 2},
        {"Sort 'Nearest'", &SEffector::eSort, 15},
        {"Sort = 3", &SEffector::eSort, 9},
        {"Sort = 9", &SEffector::eSort, 15},
        {"Cull = Backside", &SEffector::eCull, 1},
        {"Cull = none", &SEffector::eCull, 2},
        {"Cull = TwoSided Cull = FrontOnly", &SEffector::eCull, 0},
        {"Normal = Backwards", &SEffector::eNormal, 2},
        {"Normal = InvEdge Normal = Sideways", &SEffector::eNormal, 6},
        {"BumpEval = Eye BumpEval = Other", &SEffector::eBumpEval, 2},
        {"SndEnvironment = Arena", &SEffector::eSndEnvironment, 9},
        {"SndEnvironment = CarpetedHallway", &SEffector::eSndEnvironment, 10},
        {"SndEnvironment = PSYCHOTIC", &SEffector::eSndEnvironment, 24},
        {"FogParms { Axis = -1 }", &SEffector::mFogAxis, -1},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(mfParams(test.keywords).*test.field, test.value) << test.keywords;
        EXPECT_EQ(mLog.mfProblems(), "");
    }
}

// The host reads both numbers; the list of environments has no hangar.
TEST_F(Params, EverySortNameAndSoundEnvironmentHasItsNumber) {
    // The mix of cases is deliberate cover: "Sky" here and "sky" in the test above must both give
    // 2.
    const std::pair<const char*, int> sorts[] = {
        {"Portal", 1},     {"Sky", 2},   {"Opaque", 3},   {"Decal", 4},    {"SeeThrough", 5}, {"Banner", 6},
        {"UnderWater", 7}, {"Water", 8}, {"Additive", 9}, {"fogonly", 12}, {"Nearest", 15},
    };
    for (const auto& [name, sort] : sorts)
        EXPECT_EQ(mfParams(std::string("Sort = ") + name).eSort, sort) << name;

    // The position in this array is the expected number, so the order matters: ARENA is 9 and
    // PSYCHOTIC is 24. A name inserted in the middle would shift all those after it.
    const char* const environments[] = {
        "GENERIC",       "PADDEDCELL",  "ROOM",      "BATHROOM",   "LIVINGROOM",      "STONEROOM",
        "AUDITORIUM",    "CONCERTHALL", "CAVE",      "ARENA",      "CARPETEDHALLWAY", "HALLWAY",
        "STONECORRIDOR", "ALLEY",       "FOREST",    "CITY",       "MOUNTAINS",       "QUARRY",
        "PLAIN",         "PARKINGLOT",  "SEWERPIPE", "underwater", "DRUGGED",         "DIZZY",
        "PSYCHOTIC",
    };
    for (int i = 0; i < int(std::size(environments)); i++)
        EXPECT_EQ(mfParams(std::string("SndEnvironment = ") + environments[i]).eSndEnvironment, i)
            << environments[i];
    EXPECT_EQ(mLog.mfProblems(), "");
}

TEST_F(Params, WavesFogAndNormals) {
    // With the swap on, red and blue change places on the way in: the script colour (0.25 0.5 1)
    // is expected as {1, 0.5, 0.25}, with an alpha of 1 that the script doesn't give.
    gSwapRB = 1;
    const SEffector& ef = mfParams(R"(
        FogParms { Color (0.25 0.5 1) Density = 300 }
        FogGen { Type = InvHill Level = 1 Amp = 2 Phase = 3 Freq = 4 Clamp }
        FogGen { Amp = 5 }
        Normal 'Custom' (0 1 2)
        BumpEval 'Wave' { Type = SawTooth Clamp }
        BumpOffset = 0.5
        Material 'Stone')");
    // The second FogGen block gives just Amp, so it overwrites 2 with 5 while type, level, phase
    // and frequency stay from the first. Clamp doesn't carry over and is 0 again. The binding
    // names each member of the wave, so a new member there breaks this line.
    const auto [type, level, amp, phase, freq, clamp] = ef.mFogGen;
    EXPECT_EQ(std::tuple(type, level, amp, phase, freq, clamp), std::tuple(7, 1, 5, 3, 4, 0));
    EXPECT_EQ(ef.mFogColor, (SColorF{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(ef.mFogDensity, 300);
    EXPECT_EQ(ef.mNormal, Vec3(0, 1, 2));
    EXPECT_TRUE(ef.eBumpEval == EBE_Wave && ef.mBumpWave.eType == EWF_SawTooth && ef.mBumpWave.mClamp);
    EXPECT_EQ(ef.mBumpOffset, 0.5f);
    EXPECT_EQ(ef.mMaterial, mEngine.mMaterials.mfGet("Stone"));
    // 'Custom' with no numbers after it falls back to (1, 0, 0).
    EXPECT_EQ(mfParams("Normal 'Custom'").mNormal, Vec3(1, 0, 0));
}

TEST_F(Params, DeformsAreKeptInOrder) {
    const SEffector& ef = mfParams(R"(
        DeformVertexes 'Wave' { Div = 8 DeformGen { Type = Triangle } }
        DeformVertexes 'Twist' {}
        DeformVertexes 'FromCenter' { Div = 0 })");
    // Three blocks are written but two are kept: 'Twist' leaves no entry, so 'FromCenter' moves up
    // to index 1. The assert stops the test before the indexing below could run past the end.
    ASSERT_EQ(ef.mDeforms.Num(), 2);
    // The field holds the reciprocal of Div, so 8 becomes 1 / 8 = 0.125.
    EXPECT_EQ(ef.mDeforms(0).mDivisor, 0.125f);
    EXPECT_EQ(ef.mDeforms(0).mWave.eType, EWF_Triangle);
    EXPECT_EQ(ef.mDeforms(1).eType, EDT_FromCenter);
    // Zero has no reciprocal; the expected value is then 100.
    EXPECT_EQ(ef.mDeforms(1).mDivisor, 100);
}

TEST_F(Params, ASkyBoxSetsDefaultsThatLaterKeywordsChange) {
    gEditorMode = gSwapRB = 1;
    // The corona is compiled in the middle of the sky, and must not become one itself.
    mOtherEffectors = Block("Corona", "");
    // The place of SkyBox among the keywords matters. SkySmoothZone0 = 1 stands before it and is
    // overwritten by the default 2048, while SkySmoothZone1 = 9 stands after it and survives.
    const SEffector& ef = mfCompile(R"(
        Params { SkySmoothZone0 = 1 SkyBox 'Env/day' SkySmoothZone1 = 9 SkyTessPoint (1 2 3) SkyBorderColor = Red
                 SkySmoothLayersMask = 0x6 TessSize = 64 }
        Flare { Flare 'Corona' }
        Layer { Map 'a' }
        Layer { Map 'b' Blend 'ONE ONE' SkyCornerColor (0 0 1 0.5) CloudsSpeed = 7 })");
    EXPECT_TRUE(ef.mFlags & EF_SKY);
    EXPECT_FALSE(mfEffector("Corona")->mFlags & EF_SKY);
    EXPECT_EQ(ef.mLayers(1).mCloudsSpeed, 7);

    const SSkyState& sky = gEffectorSystem.mSky;
    // One name gives six textures, each with its own suffix, and their order in the array is part
    // of what is checked.
    EXPECT_THAT(sky.mBoxTextures,
                ElementsAre(mfTexture("Env/day_rt"), mfTexture("Env/day_bk"), mfTexture("Env/day_lf"),
                            mfTexture("Env/day_ft"), mfTexture("Env/day_up"), mfTexture("Env/day_dn")));
    EXPECT_EQ(sky.mBoxTextures[0]->mFlags, 0x8000bu);
    EXPECT_EQ(std::tuple(sky.mSmoothZone0, sky.mSmoothZone1, sky.mSmoothLayersMask), std::tuple(2048, 9, 6));
    EXPECT_EQ(sky.mBorderColor, (SColorF{0, 0, 1, 1}));
    EXPECT_NEAR(sky.mSmoothCornerColors1[0].g, 0.988235f, 1e-6);
    // The index is that of the layer: 'b' is the second one, so its corner colour lands in entry
    // 1, with red and blue swapped but alpha untouched.
    EXPECT_EQ(sky.mCornerColors[1], (SColorF{1, 0, 0, 0.5f}));

    const SEfEditInfo& info = gEfEditInfo[ef.mId];
    EXPECT_STREQ(info.mSkyBoxName, "Env/day");
    EXPECT_EQ(info.mSkyTessPoint, Vec3(1, 2, 3));
    // The editor's copy holds the colour after the swap, the same as the sky state, and not as the
    // script spells it.
    EXPECT_EQ(info.mSkyColors[1].mCorner, sky.mCornerColors[1]);
    EXPECT_EQ(std::tuple(info.mSkySmoothZone0, info.mSkySmoothZone1, info.mTessSize),
              std::tuple(2048, 9, 64));
}

TEST_F(Params, AMisspeltKeywordEndsOnlyItsBlock) {
    const SEffector& ef = mfCompile("Params { NoSpots\n Sortt\n Nomips\n NoDetail }\n Layer { Map 'a' }");
    // Masking both flags and comparing with one proves two things: NoSpots, before the misspelt
    // word, took effect, and NoDetail, after it, was skipped.
    EXPECT_EQ(ef.mFlags & (EF_NOSPOTS | EF_NODETAIL), EF_NOSPOTS);
    EXPECT_EQ(ef.mLayers.Num(), 1);
    EXPECT_THAT(mLog.mfAtLevel(LOG_SCRIPT_CONTEXT), ElementsAre("Effector 'Test' script error!\n"));
}

TEST_F(Params, SurfaceParametersAreForTheEditorOnly) {
    const std::string body =
        "LumraMap { TransHole PlayerClip Trans Water LMRes = 32 SurfColor = Blue LFType = ColorAlpha "
        "LFFunc = Modulate LFPerPixel SunParms (1 2 3) MapTexture '" +
        std::string(100, 'x') + "' }";
    // Outside the editor the same body compiles but leaves no surface parameters, so code that
    // reads mSurfParams has to expect null.
    EXPECT_EQ(mfCompile(body).mSurfParams, nullptr);

    gEditorMode = 1;
    const SSurfParams& params = *mfCompile(body).mSurfParams;
    EXPECT_EQ(params.mSurfFlags, 0x2800000u);
    EXPECT_EQ(params.mContents, 0x90010020u);
    // LFPerPixel stands in the script without a value and counts as 1.
    EXPECT_EQ(std::tuple(params.mLMRes, params.eLFType, params.mLFFunc, params.mLFPerPixel),
              std::tuple(32, 3, 1, 1));
    EXPECT_EQ(params.mSurfColor, (SColorF{0, 0, 1, 1}));
    EXPECT_STREQ(params.mSunParms, "1 2 3");
    // The name of 100 characters is cut to its first 63.
    EXPECT_EQ(params.mMapTexture, std::string(63, 'x'));
}

}  // namespace

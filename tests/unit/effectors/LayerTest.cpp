/*
 * Checks how the words inside a Layer block end up in the stored layer: its state word,
 * generators, textures, coordinate modifiers and frame sequences. Each test compiles small scripts
 * and reads the first layers of the result, often against plain numbers instead of enum names, so
 * that a renumbered enum is noticed. The renderer's features and its missing or refused textures
 * are arranged before the compile, and the log shows afterwards what was reported.
 */
#include <set>

#include "content/ImageWriter.h"
#include "tests/unit/effectors/EffectorTest.h"

namespace {

using Layers = CEffectorTest;

// Follows the linked frames for exactly mSeqFrames steps and collects their names.
std::vector<std::string> sFrames(const SEfStage& stage) {
    std::vector<std::string> names;
    const STexPic* frame = stage.mSeqFirst;
    for (int i = 0; i < stage.mSeqFrames; ++i, frame = frame->mNextInSequence) names.push_back(frame->mName);
    // After the last frame the chain has to lead back to the first if it loops and end in null if
    // not. With no frames the loop never runs, and mSeqFirst itself has to be null.
    EXPECT_EQ(frame, stage.mSeqLoop ? stage.mSeqFirst : nullptr);
    return names;
}

TEST_F(Layers, BlendFactorsAreNumberedInOrder) {
    const std::string sources[] = {"ZERO",
                                   "ONE",
                                   "DST_COLOR",
                                   "ONE_MINUS_DST_COLOR",
                                   "SRC_ALPHA",
                                   "ONE_MINUS_SRC_ALPHA",
                                   "DST_ALPHA",
                                   "ONE_MINUS_DST_ALPHA",
                                   "src_alpha_saturate"};
    const std::string destinations[] = {"ZERO",      "ONE",
                                        "SRC_COLOR", "ONE_MINUS_SRC_COLOR",
                                        "SRC_ALPHA", "ONE_MINUS_SRC_ALPHA",
                                        "DST_ALPHA", "ONE_MINUS_DST_ALPHA"};
    for (uint32_t i = 0; i < std::size(sources); ++i) {
        // There are nine sources and eight destinations, so the last source is paired with ZERO
        // again.
        const uint32_t j = i % std::size(destinations);
        // The brackets, tab, line break and lower-case name check that the parser accepts loose
        // spelling too.
        const std::string blend = "Blend (\t" + sources[i] + "\n " + destinations[j] + " )";
        // The source takes the low four bits and the destination the next four, both counted from
        // 1 so that 0 can mean no blending. DST_COLOR with SRC_COLOR gives 3 | 3 << 4 = 0x33.
        EXPECT_EQ(mfCompileLayer(blend).mState, (i + 1) | (j + 1) << 4) << blend;
    }
}

TEST_F(Layers, TheStateWordFollowsTheOrderOfTheKeywords) {
    // 0x100 is the depth write that a plain layer starts with. Blend and NoDepthTest clear it and
    // DepthMask sets it, so the later keyword wins: 0x22 one way round, 0x122 the other. ONE ZERO
    // amounts to no blending and ends as a plain 0x100. Two unknown factors both become ONE, which
    // gives 0x22.
    const std::pair<const char*, uint32_t> cases[] = {
        {"", 0x100},
        {"DepthMask Blend 'ONE ONE'", 0x22},
        {"Blend 'ONE ONE' DepthMask", 0x122},
        {"DepthMask = off", 0},
        {"NoDepthTest", 0x10000},
        {"NoDepthTest DepthMask = yes", 0x10100},
        {"Blend 'ONE ZERO' NoDepthTest", 0x100},
        {"Blend", 0x100},
        {"Blend 'TWO THREE'", 0x22},
        {"ClampTexCoords DepthFunc = Equal AlphaFunc = LT128", 0x20102100},
    };
    for (const auto& [keywords, state] : cases) EXPECT_EQ(mfCompileLayer(keywords).mState, state) << keywords;
}

TEST_F(Layers, GeneratorsTakeTheirParameters) {
    // Fractions are cut, not rounded: 0.5 * 255 = 127.5 becomes 127 and 0.25 * 255 = 63.75 becomes
    // 63.
    EXPECT_EQ(mfCompileLayer("rgbGen 'Fixed' (1 0.5 0 0.25)").mColor, (SColor8{255, 127, 0, 63}));
    // A fixed white changes no colour, so it is stored as the identity.
    EXPECT_EQ(mfCompileLayer("rgbGen 'Fixed' (1 1 1) AlphaGen 'Fixed' (0.5)").eRGBGen, ERGB_Identity);
    EXPECT_EQ(mfCompileLayer("rgbGen 'Wave' { Freq = 3 }").mRGBWave.mFreq, 3);
    EXPECT_EQ(mfCompileLayer("AlphaGen 'Wave' { Freq = 4 }").mAlphaWave.mFreq, 4);
    EXPECT_EQ(mfCompileLayer("AlphaGen = Portal").eAlphaGen, 7);
    EXPECT_EQ(mfCompileLayer("TexGen = SphereMapEnvironment").mStages[0].eGenTC, 5);
    EXPECT_EQ(mfCompileLayer("TexColorOp = AddSigned2X").mStages[0].eColorOp, 8);
    // Both bits of the mask have to be set, which is why the result is compared with the mask and
    // not just tested for being nonzero.
    EXPECT_EQ(mfCompile("Layer { Map 'a' rgbGen = DynLightingDiffuse }").mFlags & 0x48000000, 0x48000000u);

    // Start and end are scaled to bytes, 0.2 * 255 = 51, while the count is taken as it is and may
    // be written in hex.
    const SEfDecay decay = mfCompileLayer("AlphaGen 'VertDecay' (1 0.2 0x40)").mDecay;
    EXPECT_EQ(std::tuple(decay.mStart, decay.mEnd, decay.mCount), std::tuple(255, 51, 64));

    gSwapRB = 1;
    // With red and blue exchanged the 127 for half red lands in the third byte. The alpha that was
    // not given counts as full.
    EXPECT_EQ(mfCompileLayer("rgbGen 'Fixed' (Red * 0.5)").mColor, (SColor8{0, 0, 127, 255}));
}

TEST_F(Layers, EveryGeneratorAndColourOperationHasItsNumber) {
    // The fixed colour must not be white here, since that would be stored as the identity.
    const std::pair<const char*, int> rgbGens[] = {
        {"Identity", 0},
        {"Object", 1},
        {"oneminusobject", 2},
        {"FromClient", 3},
        {"OneMinusFromClient", 4},
        {"'Wave' { Type = Sin }", 5},
        {"LightingDiffuse", 6},
        {"'Fixed' (1 0 0)", 10},
        {"LightingDiffuseSpecular", 11},
        {"DynLightingDiffuse", 12},
    };
    const std::pair<const char*, int> alphaGens[] = {
        {"Identity", 0},
        {"Object", 1},
        {"OneMinusObject", 2},
        {"FromClient", 3},
        {"OneMinusFromClient", 4},
        {"LightingSpecular", 5},
        {"'Wave' { Type = Sin }", 6},
        {"PORTAL", 7},
        {"'Fixed' (0.5)", 11},
        {"DynLightingSpecular", 12},
        {"'VertDecay' (1 0 5)", 13},
        {"'TimeDecay' (1 0 5)", 14},
    };
    const std::pair<const char*, int> tcGens[] = {
        {"Lightmap", 1},    {"Texture", 2},   {"base", 2},
        {"Environment", 3}, {"SphereMap", 4}, {"SphereMapEnvironment", 5},
    };
    const std::pair<const char*, int> colorOps[] = {
        {"Modulate", 1},  {"Modulate2X", 2},  {"Modulate4X", 3}, {"BlendDiffuseAlpha", 4}, {"Add", 6},
        {"AddSigned", 7}, {"AddSigned2X", 8}, {"bumpenvmap", 9}, {"SelectArg1", 10},
    };
    // A blended layer above keeps the first from being merged or drawn with coordinates in place.
    const auto layer = [&](const std::string& keyword, const char* argument) -> const SEfLayer& {
        // A quoted argument brings its own parameters and follows the keyword directly; a plain
        // word needs the equals sign.
        const std::string separator = argument[0] == '\'' ? " " : " = ";
        return mfCompile("Layer { Map 'a' " + keyword + separator + argument +
                         " } Layer { Map 'b' Blend 'ONE ONE' }")
            .mLayers(0);
    };
    for (const auto& [argument, value] : rgbGens)
        EXPECT_EQ(layer("rgbGen", argument).eRGBGen, value) << argument;
    for (const auto& [argument, value] : alphaGens)
        EXPECT_EQ(layer("AlphaGen", argument).eAlphaGen, value) << argument;
    for (const auto& [argument, value] : tcGens)
        EXPECT_EQ(layer("tcGen", argument).mStages[0].eGenTC, value) << argument;
    for (const auto& [argument, value] : colorOps)
        EXPECT_EQ(layer("TexColorOp", argument).mStages[0].eColorOp, value) << argument;
}

TEST_F(Layers, ValuesOutOfRangeSaturate) {
    // Red * 2 stops at 255 and an alpha of -1 at 0, where a bare conversion to a byte could wrap
    // round.
    EXPECT_EQ(mfCompileLayer("rgbGen 'Fixed' (Red * 2) AlphaGen 'Fixed' (-1)").mColor,
              (SColor8{255, 0, 0, 0}));
    const SEfDecay decay = mfCompileLayer("AlphaGen 'TimeDecay' (3 -3 70000)").mDecay;
    // The count stops at 65535, the largest value of 16 bits, instead of wrapping 70000 round to
    // 4464.
    EXPECT_EQ(std::tuple(decay.mStart, decay.mEnd, decay.mCount), std::tuple(255, 0, 65535));
}

TEST_F(Layers, TexturesAreLoadedAsTheLayerNeedsThem) {
    // For an ordinary map the type is the layer's own state word, 0x100 when opaque and 0x22 for
    // ONE ONE; bump and environment maps have types of their own. The flags gather what the layer,
    // the Params block and the kind of effector ask for.
    const struct {
        const char* body;
        uint32_t flags;
        int type;
        int effectorType = EET_General;
    } cases[] = {
        {"Layer { Map 't' NoMipmaps }", 3, 0x100},
        {"Params { NoMipmaps } Layer { Map 't' Blend 'ONE ONE' }", 0x40003, 0x22},
        {"Layer { Map 't' AlphaFunc = GE128 }", 0x4000000, 0x40000100},
        {"Layer { Map 't' }", 0x4000, 0x100, EET_Screen},
        {"Layer { Map 't' TexType = BumpMap BumpDetect = Red }", 0x20000000, 0xa0},
        {"Layer { Map 't' TexType = Env }", 0, 0xb0},
    };
    mRenderer.mFeatures |= RFT_BUMP_DOT3;
    for (const auto& test : cases) {
        // All rows share this one texture, so the flags of the row before have to be cleared
        // first.
        mfTexture("t")->mFlags = 0;
        mfCompile(test.body, test.effectorType);
        EXPECT_EQ(mfTexture("t")->mFlags, test.flags) << test.body;
        EXPECT_EQ(mfTexture("t")->mType, test.type) << test.body;
    }
}

TEST_F(Layers, BumpMapsCanBeMadeFromTheLayerBelow) {
    // Replaces the whole feature set, so without multitexturing the layers stay separate and can
    // be counted.
    mRenderer.mFeatures = RFT_BUMP_DOT3;
    // An odd size among the test textures, by which the built map can be traced back to this one.
    mfTexture("wall")->mWidth = 256;
    // The first layer has nothing below it to draw on and is dropped, so "wall" becomes layer 0.
    // The second $AutoPic then borrows that texture as it is, while $AutoProc gets a new picture
    // named after the effector.
    const SEffector& ef = mfCompile(R"(
        Layer { Map '$AutoPic' TexType = Bump }
        Layer { Map 'wall' }
        Layer { Map '$AutoPic' TexType = Bump }
        Layer { Map '$AutoProc' TexType = Bump })");
    ASSERT_EQ(ef.mLayers.Num(), 3);
    EXPECT_EQ(ef.mFlags & 7, EF_BUMP | EF_AUTOPIC | EF_AUTOPROC);
    EXPECT_STREQ(ef.mLayers(1).mStages[0].mTexture->mName, "wall");
    const STexPic& built = *ef.mLayers(2).mStages[0].mTexture;
    EXPECT_STREQ(built.mName, "Test_$AutoProc");
    EXPECT_EQ(std::tuple(built.mWidth, built.mFlags, built.mType), std::tuple(256, 0x10000u, 0xa0));
    // The dropped layer is noted at summary level, not as a warning.
    EXPECT_THAT(mLog.mfAtLevel(LOG_SUMMARY),
                ElementsAre("$AutoPic map name specified for Layer 0 in Effector 'Test'\n"));
}

TEST_F(Layers, ADroppedLayerLeavesNoGap) {
    // Textures can fail in two ways: the renderer lacks this one, while the next exists but is
    // marked as not loaded.
    mRenderer.mMissingTextures = {"lost"};
    mfTexture("refused")->mFlags = TF_NOT_LOADED;
    const SEffector& ef = mfCompile(R"(
        Layer { Map 'refused' tcMod { Scale {} } }
        Layer { Map 'b' TexType = Bump }
        Layer { Map '$Whiteimage' }
        Layer { Map 'lost' Blend 'ONE ONE' })");
    ASSERT_EQ(ef.mLayers.Num(), 2);
    EXPECT_EQ(ef.mLayers(0).mStages[0].mTexture, mRenderer.mWhiteTexture);
    // The white layer moves into the slot of the dropped first layer and must not inherit its
    // Scale.
    EXPECT_EQ(ef.mLayers(0).mStages[0].mTexMods[0].eModType, ETM_None);
    EXPECT_THAT(mLog.mfWarnings(), ElementsAre("Couldn't load Texture 'refused' in Effector 'Test'\n"));

    // Without rendering neither the refused texture nor the absent lightmap is worth a message.
    gNoRender = 1;
    mfCompile("Layer { Map 'refused' } Layer { Map '$Lightmap' }", EET_World);
    EXPECT_EQ(mLog.mfProblems(), "");
}

TEST_F(Layers, ForceOpaquePicksTheTextureThatStandsForTheEffector) {
    // The last layer is left open so that each compile below can add a keyword before closing it.
    const std::string layers =
        "Layer { Map '$Lightmap' } Layer { Map 'a' Blend 'ONE ONE' } Layer { Map 'b' Blend 'ONE ONE' ";
    mRenderer.mfOpen();
    mfUploadLightmaps(1);
    // The lightmap is passed over, so the first ordinary texture stands for the effector until
    // ForceOpaque names a later one.
    EXPECT_EQ(mfCompile(layers + "}", EET_World, 0).mfGetFirstTexture(), mfTexture("a"));
    EXPECT_EQ(mfCompile(layers + "ForceOpaque }", EET_World, 0).mfGetFirstTexture(), mfTexture("b"));
}

TEST_F(Layers, AMissingLightmapIsWhiteAndReportedOnlyForTheWorld) {
    for (const int type : {EET_Model, EET_World}) {
        const SEffector& ef = mfCompile("Layer { Map '$Lightmap' }", type);
        EXPECT_EQ(ef.mLayers(0).mStages[0].mTexture, mRenderer.mWhiteTexture);
        // The comparison turns into 1 or 0, so the world gets exactly one message and a model
        // none.
        EXPECT_EQ(mLog.mfCount("$Lightmap specified in 'Test'"), type == EET_World);
    }
}

TEST_F(Layers, OnlyThirtyTwoAreKept) {
    std::string body;
    // Two layers more than fit, and each of them is reported, hence the count of 2 below. The
    // Params block comes last to show that the surplus layers are still read through.
    for (int i = 0; i < 34; ++i) body += "Layer { Map 'a' Blend 'ONE ONE' SkyPointColor = Red }";
    const SEffector& ef = mfCompile(body + "Params { NoSpots }");
    EXPECT_EQ(ef.mLayers.Num(), 32);
    EXPECT_TRUE(ef.mFlags & EF_NOSPOTS);
    EXPECT_EQ(mLog.mfCount("too many layers in Effector 'Test'"), 2);
}

TEST_F(Layers, ModifiersFillFourRecordsInOrder) {
    // Scroll and Scale each lack a value; they are reported and take no record. The two blocks,
    // under different keywords, fill one list: ConstScroll, Rotate, Stretch and Transform take its
    // four records, and Turbulence finds no room.
    const SEfTexMod* mods = mfCompileLayer(R"(
        tcMod { Scroll Scale { VScale = 9 UScale } ConstScroll { UScroll = 1 } Rotate { Angle = 30 Time = 2 } }
        TexCoordMod { Stretch { Form = 4 Const = 1 Scale = 2 Start = 3 Freq = 5 } Transform { VecsV (1 2 3) } Turbulence {} })")
                                .mStages[0]
                                .mTexMods;
    // The 0 in the second place shows that the 9 from the refused Scale did not stay behind in the
    // reused record.
    EXPECT_EQ(std::tuple(mods[0].eModType, mods[0].mUV[0], mods[0].mUV[1]), std::tuple(4, 1, 0));
    EXPECT_EQ(std::tuple(mods[1].eModType, mods[1].mUV[0], mods[1].mWave.mFreq), std::tuple(7, 30, 2));
    const SWaveForm& wave = mods[2].mWave;
    EXPECT_EQ(std::tuple(mods[2].eModType, wave.eType, wave.mLevel, wave.mAmp, wave.mPhase, wave.mFreq),
              std::tuple(6, 4, 1, 2, 3, 5));
    EXPECT_EQ(std::tuple(mods[3].eModType, mods[3].mVecsV), std::tuple(1, Vec3(1, 2, 3)));
    EXPECT_THAT(mLog.mfWarnings(), ElementsAre("missing TexMod Scroll parms in Effector 'Test'\n",
                                               "missing TexMod Scale parm in Effector 'Test'\n",
                                               "too many TexMod stages in Effector 'Test'\n"));
}

TEST_F(Layers, NumberedSequencesEndAtTheFirstMissingFrame) {
    const auto frames = [&](const std::string& keywords) {
        return sFrames(mfCompile("Layer { Sequence { " + keywords + " } }").mLayers(0).mStages[0]);
    };
    // The number of # signs is the least number of digits: two give 08, 09 and 10, one gives 9 and
    // 10. Text after the range is kept as a suffix.
    EXPECT_THAT(frames("Maps 'a##8-10_x' Loop"), ElementsAre("a08_x", "a09_x", "a10_x"));
    EXPECT_THAT(frames("Maps 'a#9-10'"), ElementsAre("a9", "a10"));
    // A name without a range is a single picture and gets no frame chain.
    EXPECT_THAT(frames("Maps 'single'"), IsEmpty());
    mRenderer.mMissingTextures = {"b3", "c1"};
    // The upper end is far beyond any integer type, yet the load has to stop at b3 and keep the
    // two frames before it.
    EXPECT_THAT(frames("Maps 'b#1-99999999999999999999'"), ElementsAre("b1", "b2"));

    // If even the first frame is missing there is nothing to loop or start from, and the layer is
    // dropped.
    EXPECT_EQ(mfCompile("Layer { Sequence { Maps 'c#1-2' Loop Random = -2 } }").mLayers.Num(), 0);
    EXPECT_EQ(mfCompile("Layer { Sequence { Maps '" + std::string(200, 'x') + "#1-2' } }").mLayers.Num(), 0);
}

TEST_F(Layers, ANegativeRandomStartsOnOneOfTheFirstFrames) {
    std::set<std::string> starts;
    // The start is drawn anew at each compile. If all three frames are equally likely, the chance
    // that 40 draws leave one out is below one in a million.
    for (int i = 0; i < 40; ++i)
        starts.insert(mfCompile("Layer { Sequence { Maps 'a#0-9' Random = -3 } }")
                          .mLayers(0)
                          .mStages[0]
                          .mTexture->mName);
    // -3 limits the start to the first three of the ten frames; the set sorts the names and
    // removes repeats.
    EXPECT_THAT(starts, ElementsAre("a0", "a1", "a2"));
}

TEST_F(Layers, ADirectorySequenceTakesEveryPicture) {
    const content::Bytes picture = content::EncodeTga(content::SolidImage(2, 2, 0));
    // Saved out of order to show that the frames are sorted by name. The hidden file and the one
    // in the subdirectory must not turn up, nor the text file below.
    for (const char* name : {"Textures/2.tga", "Textures/1.tga", "Textures/.3.tga", "Textures/sub/4.tga"})
        host::SaveFile(name, picture);
    host::SaveFile("Textures/notes.txt", "no picture");

    EXPECT_THAT(sFrames(mfCompileLayer("Sequence { Maps '%TexturesPath%*.*' }").mStages[0]),
                ElementsAre("1.tga", "2.tga"));
    // Backslashes work as separators too, and the frame names come without their directory.
    EXPECT_THAT(sFrames(mfCompileLayer("Sequence { Maps 'Textures\\sub\\*.*' }").mStages[0]),
                ElementsAre("4.tga"));
}

}  // namespace

/*
 * Checks what is worked out for an effector after its script has been read: its sort key, fog and
 * lightmap hints, merged passes, vertex format, detail texture and state words. Scripts are put
 * together from the layer strings below and compiled through the fixture, and the tests then read
 * the finished record. Device features, console variables and missing textures are set before the
 * compile, since that is when they take effect. A few tests go past the compile, to default
 * effectors, to copies and to the layers kept for the editor.
 */
#include <cstring>

#include "effectors/RenderVariables.h"
#include "tests/unit/effectors/EffectorTest.h"

namespace {

using Finalize = CEffectorTest;

// No Blend, so this layer is opaque and can serve as the ground for the blended ones below.
const std::string kBase = "Layer { Map 'wall' }";
const std::string kLightmap = "Layer { Map '$Lightmap' }";
// DST_COLOR ZERO yields source * destination + 0, and ZERO SRC_COLOR in the next constant yields 0
// + destination * source. Both multiply the layer with what is already drawn, which is what lets
// two passes become one modulating pass.
const std::string kTimesBase = "Layer { Map 'wall' Blend 'DST_COLOR ZERO' }";
const std::string kTimesLightmap = "Layer { Map '$Lightmap' Blend 'ZERO SRC_COLOR' }";
// Adds to what is already drawn, so merging it takes an adding texture operation instead of a
// modulating one.
const std::string kGlow = "Layer { Map 'glow' Blend 'ONE ONE' }";
const std::string kBumpLayers =
    "Layer { Map 'wall' } Layer { Map 'b' TexType = Bump } Layer { Map 'e' TexType = Env }";

TEST_F(Finalize, ChoosesTheSortGroup) {
    // The rows also fix what wins over what. FogOnly and SkyBox override an explicit Sort, an
    // explicit Sort overrides the decal group that PolygonOffset would give, and PolygonOffset and
    // Portal override the group of a blended layer. A blended layer that writes depth leaves
    // ES_Banner for ES_SeeThrough.
    const std::pair<std::string, ESort> cases[] = {
        {"", ES_Opaque},
        {kBase + kGlow, ES_Opaque},
        {kGlow, ES_Banner},
        {"Layer { Map 'a' Blend 'ONE ONE' DepthMask }", ES_SeeThrough},
        {"Params { PolygonOffset }" + kGlow, ES_Decal},
        {"Params { PolygonOffset Sort = Water }", ES_Water},
        {"Params { Sort = Water FogOnly }", ES_FogOnly},
        {"Params { Sort = Water SkyBox 'sky' }", ES_Sky},
        {"Params { Portal }" + kGlow, ES_Portal},
    };
    for (const auto& [body, sort] : cases) {
        const SEffector& ef = mfCompile(body);
        // The group fills the top four bits and the id starts at bit 7, so keys order by group
        // first and by id within it. Group 3 with id 5 gives 0x30000000 | 0x280 = 0x30000280.
        EXPECT_EQ(ef.mSortKey, uint32_t(sort) << 28 | ef.mId << 7) << body;
        // Rests on the numeric order of ESort: moving a group across ES_Decal changes which rows
        // expect the opaque fog hint.
        EXPECT_EQ(bool(ef.mRenderFlags & ERH_FOG_OPAQUE), sort < ES_Decal) << body;
        EXPECT_EQ(bool(ef.mRenderFlags & ERH_FOG_SURFACE), sort == ES_FogOnly) << body;
        EXPECT_EQ(ef.mfRenderFunc, mRenderer.mfGetDrawFunc(sort == ES_Sky ? EDF_Sky : EDF_Default)) << body;
    }
    // The link also works the other way round: naming the decal group switches the polygon offset
    // on.
    EXPECT_TRUE(mfCompile("Params { Sort = Decal }").mFlags & EF_POLYGONOFFSET);
}

TEST_F(Finalize, MergesWhatTheDeviceCanDrawInOnePass) {
    constexpr unsigned kMulti = RFT_MULTITEXTURE, kAdd = kMulti | RFT_TEX_ENV_ADD;
    // Only these hints are compared, because the fog hints share the same word.
    constexpr uint32_t kSingleHints = ERH_SIMPLE | ERH_LIGHTMAP_BASE | ERH_BASE;
    // `layers` is the count after merging, so the same script appears with different features.
    // Base and lightmap become one layer with multitexturing and stay two without it; the glow
    // needs the adding operation as well. A sky, an object colour, a portal or an alpha test keeps
    // layers apart even when the device could join them. Four layers with bump and environment
    // maps over a lightmap shrink to two.
    const struct {
        std::string body;
        unsigned features;
        int layers;
        ELMLayout layout;
        uint32_t hints;
        EColorOp op = ECO_Modulate;
    } cases[] = {
        {kBase + kTimesLightmap, kMulti, 1, ELM_BaseLightmapMerged, ERH_SIMPLE},
        {kLightmap + kTimesBase, kMulti, 1, ELM_LightmapBaseMerged, ERH_SIMPLE | ERH_LIGHTMAP_BASE},
        {kBase + kTimesLightmap, 0, 2, ELM_BaseThenLightmap, 0},
        {kLightmap + kTimesBase, 0, 2, ELM_LightmapThenBase, 0},
        {kLightmap + kTimesBase + kGlow, kAdd, 2, ELM_OtherWithLightmap, 0},
        {kBase, kMulti, 1, ELM_BaseOnly, ERH_SIMPLE | ERH_BASE},
        {"Layer { Map 'a' tcMod { Scale {} } }", kMulti, 1, ELM_BaseOnly, ERH_BASE},
        {kBase + kGlow, kMulti, 2, ELM_Other, 0},
        {kBase + kGlow, kAdd, 1, ELM_Other, ERH_SIMPLE, ECO_Add},
        {"Params { SkyBox 's' }" + kBase + kGlow, kAdd, 2, ELM_Other, 0},
        {"Layer { Map 'a' rgbGen = Object }" + kGlow, kAdd, 2, ELM_Other, 0},
        {"Params { Portal }" + kBase + kTimesBase, kMulti, 2, ELM_Other, 0},
        {"Layer { Map 'a' AlphaFunc = GT0 }" + kTimesBase, kMulti, 2, ELM_Other, 0},
        {kBumpLayers, kMulti | RFT_BUMP_ENV, 1, ELM_Other, 0},
        {kLightmap + kBumpLayers, kMulti | RFT_BUMP_ENV, 2, ELM_LightmapThenBase, 0},
        {kBumpLayers, RFT_BUMP_ENV, 3, ELM_Other, 0},
    };
    mfUploadLightmaps(1);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.body + " with features " + std::to_string(test.features));
        mRenderer.mFeatures = test.features;
        const SEffector& ef = mfCompile(test.body, EET_World, 0);
        EXPECT_EQ(ef.mLayers.Num(), test.layers);
        EXPECT_EQ(ef.eLMLayout, test.layout);
        EXPECT_EQ(ef.mRenderFlags & kSingleHints, test.hints);
        EXPECT_EQ(ef.mLayers(0).mStages[0].eColorOp, test.op);
        // Follows the script text alone, so a lightmap has to ask for its coordinates whether its
        // layer was merged or not.
        EXPECT_EQ(bool(ef.mVertexFormat & VFMT_LIGHTMAP), test.body.find("$Lightmap") != std::string::npos);
    }
}

TEST_F(Finalize, LaysADefaultOverItsLightmap) {
    mRenderer.mfOpen();
    mfUploadLightmaps(1);
    // No script defines this name, so the store makes up a default from the texture of the same
    // name.
    const SEffector& merged = *gEffectorSystem.mfForName("wall", 0, EET_World, 0);
    ASSERT_EQ(merged.mLayers.Num(), 1);
    const SEfStage* stages = merged.mLayers(0).mStages;
    EXPECT_EQ(merged.mFlags, EF_DEFAULT | EF_MERGED | EF_LIGHTMAPPED | EF_HASLIGHTMAP);
    EXPECT_EQ(stages[0].mTexture, gLightmapTextures[0]);
    EXPECT_EQ(stages[1].mTexture, mfTexture("wall"));
    EXPECT_TRUE(stages[0].eGenTC == ETC_InPlace && stages[1].eGenTC == ETC_InPlace);
    EXPECT_EQ(merged.eLMLayout, ELM_LightmapBaseMerged);
    EXPECT_EQ(merged.mRenderFlags, ERH_SIMPLE | ERH_LIGHTMAP_BASE | ERH_FOG_OPAQUE);

    mRenderer.mFeatures = 0;
    // Another name is needed here: asking for "wall" again would return the record that was merged
    // under the old features.
    const SEffector& twoPass = *gEffectorSystem.mfForName("floor", 0, EET_World, 0);
    ASSERT_EQ(twoPass.mLayers.Num(), 2);
    // The lightmap goes first as an opaque layer that writes depth. The base over it has 0x13,
    // source factor 3 (DST_COLOR) and destination factor 1 (ZERO), and writes none.
    EXPECT_EQ(twoPass.mLayers(0).mState, 0x100u);
    EXPECT_EQ(twoPass.mLayers(1).mState, 0x13u);
}

TEST_F(Finalize, ChoosesWhatFogTakesFromABlendedLayer) {
    const std::pair<std::string, EFogAdjust> cases[] = {
        {"ONE ONE", EFA_RGB},
        {"DST_COLOR ZERO", EFA_RGB},
        {"ZERO SRC_COLOR", EFA_RGB},
        {"ZERO ONE_MINUS_SRC_COLOR", EFA_RGB},
        {"ONE ONE_MINUS_SRC_ALPHA", EFA_RGBA},
        {"SRC_ALPHA ONE_MINUS_SRC_ALPHA", EFA_Alpha},
        {"ONE_MINUS_SRC_ALPHA SRC_ALPHA", EFA_Alpha},
        {"SRC_ALPHA ONE", EFA_None},
    };
    for (const auto& [blend, adjust] : cases)
        EXPECT_EQ(mfCompileLayer("Blend '" + blend + "'").eFogAdjust, adjust) << blend;
    // The same ONE ONE that takes EFA_RGB on its own takes nothing when it lies on an opaque
    // layer.
    EXPECT_EQ(mfCompile(kBase + kGlow).mLayers(1).eFogAdjust, EFA_None);
    EXPECT_EQ(mfCompileLayer("Blend 'ONE ONE' CloudsDepth = 300").mCloudsDepth, 300);
}

TEST_F(Finalize, AsksForNormalsAndEdgesOnlyWhereTheyAreRead) {
    for (const char* keywords :
         {"rgbGen = LightingDiffuse", "rgbGen = LightingDiffuseSpecular", "AlphaGen = DynLightingSpecular",
          "tcGen = Environment", "tcMod { Scale {} }"}) {
        EXPECT_EQ(mfCompile(std::string("Layer { Map 'a' ") + keywords + " }").mVertexFormat, VFMT_NORMAL)
            << keywords;
    }
    // Without a deformation nothing is asked for; with one, edges are wanted even though the
    // script says NoDeformEdges.
    EXPECT_EQ(mfCompile("Params { NoDeformEdges }" + kBase).mVertexFormat, 0);
    EXPECT_EQ(mfCompile("Params { NoDeformEdges DeformVertexes 'Wave' {} }").mVertexFormat,
              VFMT_NORMAL | VFMT_EDGE);

    r_NoLightCalc.mInt = 1;
    EXPECT_EQ(
        mfCompile("Layer { Map 'a' rgbGen = DynLightingDiffuse AlphaGen = LightingSpecular }").mVertexFormat,
        0);
}

TEST_F(Finalize, GivesSolidWorldSurfacesTheDefaultDetail) {
    EXPECT_EQ(mfCompile(kBase, EET_World).mDetail, mfTexture("Detail/dirty"));
    EXPECT_EQ(mfCompile("Params { Detail 'own' }" + kBase, EET_World).mDetail, mfTexture("own"));
    EXPECT_EQ(mfCompile("Params { NoDetail }" + kBase, EET_World).mDetail, nullptr);
    EXPECT_EQ(mfCompile(kGlow, EET_World).mDetail, nullptr);
    EXPECT_EQ(mfCompile(kBase, EET_Model).mDetail, nullptr);
    // With the default gone too, a failed texture of the effector's own leaves no detail, and the
    // flag has to go along with the pointer.
    mRenderer.mMissingTextures = {"Detail/dirty", "lost"};
    const SEffector& ef = mfCompile("Params { Detail 'lost' }" + kBase, EET_World);
    EXPECT_EQ(ef.mDetail, nullptr);
    EXPECT_FALSE(ef.mFlags & EF_DETAIL);
}

TEST_F(Finalize, APortalSwapsItsStateWords) {
    const SEfLayer& layer =
        mfCompile("Params { Portal } Layer { Map 'a' Blend 'ONE ONE' NoPortalBlend 'ZERO ONE' }").mLayers(0);
    // In a portal the script's Blend moves to mStateNoPortal, as 0x22 for ONE ONE plus 0x100 for
    // the depth write. NoPortalBlend lands in mState: ZERO is source 1 and ONE is destination 2,
    // hence 0x21.
    EXPECT_EQ(layer.mState, 0x21u);
    EXPECT_EQ(layer.mStateNoPortal, 0x122u);
}

// The host finalises every copy that it makes.
TEST_F(Finalize, ASecondPassChangesNothing) {
    mfUploadLightmaps(1);
    // Each body has something that a second pass could spoil: layers already merged, a third layer
    // that might now merge too, or portal state words that would swap back.
    for (const std::string& body :
         {kBase, kLightmap + kTimesBase, kLightmap + kTimesBase + kTimesBase, "Params { Portal }" + kGlow}) {
        SCOPED_TRACE(body);
        SEffector& ef = mfCompile(body, EET_Model, 0);
        SEffector& copy = *gEffectorSystem.mfCopy(&ef);
        gEffectorSystem.mfFinalize(&copy);
        ASSERT_EQ(copy.mLayers.Num(), ef.mLayers.Num());
        // Compares raw bytes, so every member of a layer is covered, including those added later.
        EXPECT_EQ(std::memcmp(copy.mLayers.begin(), ef.mLayers.begin(), ef.mLayers.Num() * sizeof(SEfLayer)),
                  0);
        EXPECT_EQ(std::tie(copy.mFlags, copy.mRenderFlags, copy.eLMLayout, copy.mVertexFormat),
                  std::tie(ef.mFlags, ef.mRenderFlags, ef.eLMLayout, ef.mVertexFormat));
    }
}

TEST_F(Finalize, TheEditorKeepsTheLayersUnmerged) {
    gEditorMode = 1;
    const SEffector& ef = mfCompile(kBase + kTimesBase);
    // The editor's records are indexed by effector id. The effector itself is merged down to one
    // layer, while this record still shows both with their own states.
    const SEfEditInfo& info = gEfEditInfo[ef.mId];
    EXPECT_EQ(ef.mLayers.Num(), 1);
    EXPECT_TRUE(info.mValid);
    EXPECT_EQ(info.mNumLayers, 2);
    EXPECT_EQ(info.mLayers[1].mState, 0x13u);

    std::string many = kBase;
    for (int i = 0; i < 20; ++i) many += kGlow;
    // The script has 21 layers, so this checks the cap only as long as MAX_EDIT_LAYERS stays below
    // that.
    EXPECT_EQ(gEfEditInfo[mfCompile(many).mId].mNumLayers, MAX_EDIT_LAYERS);
}

}  // namespace

/*
 * Splits the input into the members of a level, loads it and draws it from two viewpoints, the
 * second time with a dynamic light. Point lighting and cluster visibility are queried after that.
 * The stage is kept between runs and cleared at the end of each.
 */
#include "effectors/FrameState.h"
#include "engine_link/Services.h"
#include "lumra/Level.h"
#include "tests/fuzz/MemberInput.h"
#include "tests/fuzz/ModelStage.h"
#include "tests/support/MixedLevel.h"

namespace {

/// The length of the input sets these, a bit each.
constexpr const char* kSwitches[] = {"r_FogNoTess", "r_NoFog", "r_FullBright", "r_NoVis"};

/// Without the lightmap, which would be most of an input although any bytes will do for it.
content::Members sSeed() {
    content::Members members = MixedLevel().ToMembers();
    members.erase("SLighting");
    return members;
}

// Gives the model "*1" the surface range and bounds of a level's record and places it in the view,
// so that the fuzzed numbers are used in drawing.
void sPlaceBrushModel(SModelStage& stage, const SWorldModel& record) {
    auto* brush = static_cast<CModelBrush*>(CModel::mfForName("*1", 0));
    brush->mFirstSurface = record.mHostWord40;
    brush->mNumSurfaces = record.mHostWord44;
    brush->mMins = record.mMins;
    brush->mMaxs = record.mMaxs;
    stage.mView.mfAddObject({}, brush->mIndex);
}

}  // namespace

std::vector<FuzzInput> FuzzSeeds() {
    return {JoinMembers(sSeed())};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SModelStage stage(kMixedLevelEffectors);
    static const content::Members seed = sSeed();
    // The lowest bit goes to the first switch: size 5, binary 0101, turns on r_FogNoTess and
    // r_FullBright and turns off the other two.
    for (size_t bits = size; const char* name : kSwitches) {
        stage.mScope.mVariables.mfSet(name, bits & 1 ? "1" : "0");
        bits >>= 1;
    }

    content::Members members = SplitMembers({data, size}, seed);
    // The seed lacks this member, so it is created here, filled with zeros at three bytes a texel.
    members["SLighting"].resize(LIGHTMAP_SIZE * LIGHTMAP_SIZE * 3);
    PlantContainer("fuzzed.llv", gLevelsPath, members);
    auto* level = static_cast<CModelBsp*>(CModel::mfForName("fuzzed.llv", 0));

    // Record 1 exists only when there are at least two.
    if (level->mNumSubModels > 1) sPlaceBrushModel(stage, level->mSubModels[1]);
    stage.mfDraw({{16, 128, 64}});
    SDynLight& light = stage.mView.mLights.emplace_back();
    light.mOrigin = {128, 128, 32};
    light.mRadius = 200;
    stage.mfDraw({{300, 128, 8}, {0, 180, 0}});

    gCurObject = &stage.mView.mfAddObject();
    stage.mRenderer.mfLightPoint({100, 100, 50});
    level->mfClusterPHS(level->mNumClusters - 1);
    stage.mfClear();
    return 0;
}

// Indexes a script, compiles every effector in it, then evaluates and draws what came out.

#include <fstream>
#include <sstream>

#include "effectors/EffectorStore.h"
#include "effectors/Evaluators.h"
#include "effectors/RenderBuffer.h"
#include "frontend/elements/ParticleSpray.h"
#include "host/View.h"
#include "lumra/RenderObject.h"
#include "tests/fuzz/Seeds.h"
#include "tests/support/HostedScope.h"
#include "tests/support/RecordingRenderer.h"

namespace {

void sEvaluate(SEffector& ef) {
    CCObject object = {};
    ef.mfIsAlive(&object, 3);

    gRenderer->mfRB_BeginEffectorFog(&ef, 0);
    gRB.mNumVerts = 2;
    for (int i = 0; i < gRB.mNumVerts; ++i) {
        gRB.mVerts[i] = {{1, 2, 30.0f * i}, 0};
        gRB.mNormals[i] = {{0, 0, 1}, 0};
    }
    EvalDeforms();
    for (SEfLayer& layer : ef.mLayers) {
        layer.mStages[0].mfStepSequence(&object, 1);
        EvalTexCoords(&layer);
        EvalColors(&layer);
    }
}

/// A script may ask for millions of quads, which only takes time.
bool sIsHugeSpray(const CRendElement* effect) {
    constexpr int64_t kMostQuads = 20000;
    if (!effect || effect->mType != ERE_ParticleSpray) return false;
    const SParticleSprayInfo& info = static_cast<const CREParticleSpray*>(effect)->mInfo;
    const int quadsEach = std::max({1, info.mParticle.mSegmsMax, info.mSparks.mSegmsMax});
    return int64_t{info.mTotalParticles + info.mTotalSparks} * quadsEach > kMostQuads;
}

/// Shows the effector on an entity and on the screen, so that its client effect and its procedures run.
void sDrawFrames(SEffector& ef) {
    if (sIsHugeSpray(ef.mClientEffect)) return;
    host::CView view;
    view.mParams.mFlags = VF_NO_WORLD;
    view.mfAddObject({{100, 0, 0}}).mEffector = &ef;
    for (const float time : {0.0f, 0.5f, 1.0f}) {
        const SColorF white = {1, 1, 1, 1};
        gRenderer->mfLock(0, 0, time, time);
        gRenderer->mfRenderFrame(view.mfPrepare(time));
        gRenderer->mfDrawEf(&ef, 0, 0, 8, 8, &white);
        gRenderer->mfFlushRenderList(0);
    }
}

}  // namespace

/// The examples of the reference, which between them use most of the language.
std::vector<FuzzInput> FuzzSeeds() {
    std::stringstream reference;
    reference << std::ifstream(SourcePath("docs/effector-scripts.md")).rdbuf();
    const std::string text = reference.str();
    const std::string fence = "```les";

    std::vector<FuzzInput> seeds;
    for (size_t at = text.find(fence); at != std::string::npos; at = text.find(fence, at)) {
        at += fence.size();
        seeds.push_back(TextSeed(".StartScript" + text.substr(at, text.find("```", at) - at)));
    }
    seeds.push_back(
        TextSeed(".StartScript Version = 1.0 .Effector 'Oak' { ClientEffect 'Tree' { EfBark 'Oak' TreeDepth "
                 "(2 3) } }"));
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CHostedScope host;
    host.mLog.mfClear();
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    // A directory sequence reads wherever the script points it.
    if (script.find("*.*") != std::string_view::npos) return -1;

    CRecordingRenderer renderer;
    renderer.mCapacity = {16, 16};
    renderer.mRecording = false;
    renderer.mFeatures = size % 2 ? RFT_MULTITEXTURE | RFT_TEX_ENV_ADD | RFT_BUMP_DOT3 | RFT_PALETTED : 0;
    gEditorMode = size % 3 == 0;
    renderer.mfRB_Alloc();
    gEffectorSystem.mfInit();
    gEffectorSystem.mfAddScript("Fuzz.les", script);

    for (char** name = gEffectorSystem.mfListInFile("Fuzz.les"); name && *name; ++name) {
        SEffector* copy =
            gEffectorSystem.mfCopy(gEffectorSystem.mfForName(*name, LIGHTMAP_WHITE, EET_World, 0));
        gEffectorSystem.mfFinalize(copy);
        sEvaluate(*copy);
        sDrawFrames(*copy);
        gEffectorSystem.mfDelete(copy);
    }
    return 0;
}

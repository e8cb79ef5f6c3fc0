/*
 * Builds a jointed pole as model and animation seeds, and runs a fuzzed figure through loading,
 * playing, queries and drawing. RunFigure first plants the animations and both models where the
 * loader will find them, then pairs the fuzzed model with an intact one. Each of the two is
 * placed, animated and queried before one draw shows them all. The stage lives on between runs, so
 * every way out of RunFigure clears it.
 */
#include "tests/fuzz/FigureRun.h"

#include <utility>

#include "lumra/BoneQueries.h"
#include "models/animation/Animation.h"
#include "models/skeletal/MotionModel.h"
#include "tests/fuzz/MemberInput.h"
#include "tests/fuzz/ModelStage.h"
#include "tests/support/JointedPole.h"

content::Members FigureModelSeed() {
    content::SSkeletalFile pole = JointedPole(content::SSkeletalFile::ESeam::Weighted, 3);
    pole.Stitch(kPoleTop, content::SSkeletalFile::ESeam::Shared);
    pole.bones[kPoleTop].effectors = {"paint", "rust"};
    pole.bones[kPoleTip].effectors = {"spark"};
    return pole.ToMembers();
}

content::Members FigureAnimationSeed() {
    content::SAnimationFile moves = PoleMoves();
    moves.actions[0].params.insert(moves.actions[0].params.end(), {{"Steps", 3}, {"Sound", "creak"}});
    moves.aliases.push_back({"WeapFlash", "tip"});
    return moves.ToMembers();
}

/// Only the first call for a compiled file touches the disk: what is read is the planted container.
static void sPlantAnimations(const content::Members& compiled, std::string_view script) {
    static bool listed = false;
    // Whether moves.lma exists on disk is settled by the first call alone, so one program should
    // pass either compiled animations or scripts throughout.
    if (!std::exchange(listed, true)) {
        host::SaveFile("Models/fuzzed.txt", "FileAnim = moves");
        if (!compiled.empty()) host::SaveFile("Models/moves.lma", "");
    }
    if (compiled.empty())
        host::SaveFile("Models/moves.lms", script);
    else
        PlantContainer("moves.lma", gModelsPath, compiled);
}

/// Every channel gets an action, in another blend mode.
static void sAnimate(CRModelMotion& model, CCObject& object) {
    static SAnimEvent events[] = {{0, 9, [](CCObject*, Vec3*) {}, [](CCObject*) {}},
                                  {-1, 0, nullptr, nullptr}};
    // Indexed by channel, so there must be at least MAX_ANIM_CHANNELS entries.
    constexpr uint32_t kFlags[] = {ACF_LOOP, ACF_WEIGHTED, ACF_RAMP_IN | ACF_LOOP, ACF_TO_START_KEY};
    // An empty action list would make the modulo below divide by zero.
    if (!model.mAnim || model.mAnim->mActions.IsEmpty()) return;
    for (int i = 0; i < MAX_ANIM_CHANNELS; i++) {
        // Wraps around when there are fewer actions than channels: with two actions, channels 0 to
        // 3 play 0, 1, 0, 1.
        const char* action = model.mAnim->mActions[i % model.mAnim->mActions.Num()].mName;
        model.mfStartAction(&object.mAnimState, action, kFlags[i], 2 * i, 3, -1, -1, events, nullptr, 0,
                            i + 1);
        // Moves each channel to a different time: 0, 1.5, 3 and so on.
        model.mfUpdateTime(&object.mAnimState, &object, 1.5f * i);
    }
}

static void sQuery(CModel& model, CCObject& object) {
    const Vec3 point(0, 0, 0), end(0, 1, 50);
    const STraceRequest request{{}, &point, &point, {}, &point, &end};
    const SPlacement placement{};
    STraceResult hit{};
    model.mfTraceBones(&object.mAnimState, &hit, &request, &placement);

    SDamageState damage{};
    model.mfAddDamageAll(&damage, 40, 0, 100);
    // Takes the bone count from the loaded model, so a fuzzed file decides how many zones are
    // asked for.
    for (int bone = 0; bone < model.mfGetNumBones(); bone++)
        model.mfAddDamage(&damage, model.mfGetZoneFactor(bone), bone, 0, 100);
    Vec3 frame[4];
    model.mfGetBoneAxes(&object.mAnimState, "Tip", frame);
}

void RunFigure(const content::Members& members, const content::Members& animations, std::string_view script,
               size_t variant) {
    static SModelStage stage(".Effector 'spark' { ClientEffect 'PolyBlend' { } Layer { Map 'spark' } }");
    static const content::Members soundModel = FigureModelSeed();
    // An odd variant sets "0" and an even one "1". This comes before the models are loaded and
    // drawn.
    stage.mScope.mVariables.mfSet("r_MotModelRenderType", variant % 2 ? "0" : "1");

    sPlantAnimations(animations, script);
    PlantContainer("fuzzed.lmd", gModelsPath, members);
    PlantContainer("sound.lmd", gModelsPath, soundModel);
    auto* fuzzed = static_cast<CRModelMotion*>(CModel::mfForName("fuzzed.lmd", 0));
    // A file that did not load leaves nothing to play, but the cache still has to be emptied for
    // the next run.
    if (!fuzzed || !fuzzed->mLoaded) return stage.mfClear();

    // The two share their animations, and each stands in for the other from afar.
    auto* sound = static_cast<CRModelMotion*>(CModel::mfForName("sound.lmd", 0));
    // The intact model thus plays the fuzzed actions, while the fuzzed model is also tried with
    // them.
    sound->mAnim = fuzzed->mAnim;
    sound->mNextLod = fuzzed;
    fuzzed->mNextLod = sound;

    // Two figures at two distances make four objects, and each carries the fuzzed model as its
    // attachment too.
    for (CRModelMotion* figure : {fuzzed, sound}) {
        for (float distance : {200.0f, 300.0f}) {
            CCObject& object = stage.mView.mfAddObject({{distance, 0, 0}, {10, 20, 30}}, figure->mIndex);
            object.mFlags = OF_ATTACHMENT;
            object.mAttachModel = int16_t(fuzzed->mIndex);
            object.mZones[1] = 1;
            sAnimate(*figure, object);
            sQuery(*figure, object);
        }
    }
    stage.mfDraw({});
    stage.mfClear();
}

/*
 * Builds a jointed wooden figure and its two looping moves, and saves them as a model, an
 * animation file and a short text that names the animation. The model is a tree of bones, each
 * placed relative to its parent, with closed tubes attached. The moves address bones by name, so
 * the names in both halves must match to the letter, including the space that ends `left ` and
 * `right `.
 */
#include "content/sample/Mannequin.h"

#include "content/AnimationFile.h"
#include "content/SkeletalFile.h"
#include "foundation/ScalarMath.h"
#include "host/DataFolder.h"

namespace content::sample {
namespace {

constexpr Vec3 kUp{0, 0, 1};
// Chosen with the limbs: 33 less 1, 15 and 15 puts the ankle at 2, and the foot's balls reach 2
// below that, so the soles touch height 0. Change the leg bones and this together.
constexpr float kHipHeight = 33;
constexpr float kLegSwing = 20;  // degrees each way
constexpr const char *kShirt = "Sample/Lacquer", *kTrousers = "Sample/Ebony";

struct SSide {
    std::string name;
    float sign;  ///< of y
};
const SSide kSides[] = {{"left ", 1}, {"right ", -1}};

/// Two balls with a cone between. A shadow volume needs it closed.
void sAddPart(SSkeletalFile& model, int bone, const SSkeletalFile::SRing& from,
              const SSkeletalFile::SRing& to) {
    // The two centres must differ, since the axis between them gives the tube its direction.
    Vec3 axis = to.centre - from.centre;
    axis.Normalize();
    std::vector<SSkeletalFile::SRing> rings;
    const auto addRing = [&](const SSkeletalFile::SRing& ball, float rise) {
        // A slice through the ball at `rise` radii from its centre. At -1 and 1 its radius is 0,
        // which closes the ends; beyond that range the root would have no real value.
        rings.push_back(
            {ball.centre + axis * (ball.radius * rise), ball.radius * std::sqrt(1 - rise * rise)});
    };
    // The steps are about 30 degrees apart on the ball. The first ball gives just its rear half
    // and the second its front half, and the stretch between the two full-width rings is the cone.
    for (float rise : {-1.0f, -0.87f, -0.5f, 0.0f}) addRing(from, rise);
    for (float rise : {0.0f, 0.5f, 0.87f, 1.0f}) addRing(to, rise);
    model.AddTube(bone, rings, 10);
}

void sAddLimbs(SSkeletalFile& model, const SSide& side, int hips, int chest) {
    // AddBone returns the index that children name as their parent, so bones are added from the
    // body outwards.
    const int thigh = model.AddBone(side.name + "thigh", hips, {0, 3.2f * side.sign, -1});
    const int shin = model.AddBone(side.name + "shin", thigh, kUp * -15);
    const int foot = model.AddBone(side.name + "foot", shin, kUp * -15);
    sAddPart(model, thigh, {kUp * -1, 3.2f}, {kUp * -14, 2.2f});
    sAddPart(model, shin, {kUp * -2.5f, 2.4f}, {kUp * -14, 1.4f});
    sAddPart(model, foot, {{-0.5f, 0, -0.2f}, 1.8f}, {{5, 0, -0.6f}, 1.4f});

    const int arm = model.AddBone(side.name + "arm", chest, {0, 7.4f * side.sign, 11.5f});
    const int forearm = model.AddBone(side.name + "forearm", arm, kUp * -11);
    sAddPart(model, arm, {{0, 0, 0}, 2.4f}, {kUp * -10, 1.6f});
    sAddPart(model, forearm, {kUp * -1.5f, 1.8f}, {kUp * -9, 1.1f});
    sAddPart(model, forearm, {kUp * -11, 1.5f}, {kUp * -13, 1.1f});

    // Feet and forearms get no effector of their own, which leaves them to the model's wood.
    model.bones[thigh].effectors = model.bones[shin].effectors = {kTrousers};
    model.bones[arm].effectors = {kShirt};
}

SSkeletalFile sModel() {
    SSkeletalFile model;
    model.effector = "Sample/Wood";
    const int hips = model.AddBone("hips", kNoParent, kUp * kHipHeight);
    const int chest = model.AddBone("chest", hips, kUp * 6);
    const int head = model.AddBone("head", chest, kUp * 16);
    sAddPart(model, hips, {kUp * 1.5f, 5.4f}, {kUp * 4, 4.2f});
    sAddPart(model, chest, {kUp * 2.5f, 4.2f}, {kUp * 9, 6});
    sAddPart(model, head, {kUp * -2, 1.6f}, {kUp * 2, 1.5f});
    sAddPart(model, head, {{0.8f, 0, 3.5f}, 3}, {kUp * 5.5f, 3.8f});
    model.bones[hips].effectors = {kTrousers};
    model.bones[chest].effectors = {kShirt};
    for (const SSide& side : kSides) sAddLimbs(model, side, hips, chest);
    return model;
}

/// The keys of one loop; `pose` takes the phase in radians.
template <class Function>
std::vector<Vec3> sLoop(Function pose) {
    std::vector<Vec3> keys;
    // The last key is included and has phase 2 pi, the same pose as key 0, so the loop closes
    // without a jump. `pose` must therefore repeat after a full turn.
    for (int key = 0; key <= kMannequinLastKey; key++) keys.push_back(pose(kTwoPi * key / kMannequinLastKey));
    return keys;
}

/// A positive pitch swings a hanging limb backwards.
void sAddWalk(SAnimationFile& moves) {
    // A loop is two steps, and in each the foot travels from 20 degrees ahead to 20 behind: 4 * 33
    // * sin 20 is about 45 units. Dividing by the walking speed gives the time of a loop in which
    // the feet do not slide, so a wider swing also slows the keys down.
    const float stride = 4 * kHipHeight * std::sin(DegreesToRadians(kLegSwing));
    auto& walk = moves.AddAction("walk", stride / kWalkingSpeed / kMannequinLastKey);
    // The hips sink twice in a loop, by 1.6 at most, when the legs are furthest apart.
    walk.Move("hips", sLoop([](float phase) { return kUp * (0.8f * (std::cos(2 * phase) - 1)); }));
    walk.Turn("chest", sLoop([](float phase) { return Vec3(3, 7 * std::sin(phase), 0); }));
    for (const SSide& side : kSides) {
        // The opposite sign puts the right leg half a loop behind the left.
        const auto ahead = [&](float phase) { return side.sign * std::sin(phase); };
        // The knee bends while the leg is brought forward.
        const auto knee = [&](float phase) { return std::max(0.0f, side.sign * std::cos(phase + 0.5f)); };
        walk.Turn(side.name + "thigh",
                  sLoop([&](float p) { return Vec3(-kLegSwing * ahead(p) - 14 * knee(p), 0, 0); }));
        walk.Turn(side.name + "shin", sLoop([&](float p) { return Vec3(4 + 48 * knee(p), 0, 0); }));
        // The sign is the reverse of the thigh's, so each arm swings back while the leg on its
        // side goes forward. The roll holds the arms a little away from the body.
        walk.Turn(side.name + "arm", sLoop([&](float p) { return Vec3(22 * ahead(p), 0, 6 * side.sign); }));
        walk.Turn(side.name + "forearm", sLoop([&](float p) { return Vec3(12 * ahead(p) - 22, 0, 0); }));
    }
}

void sAddWave(SAnimationFile& moves) {
    constexpr float kSecondsPerKey = 0.1f;
    auto& wave = moves.AddAction("wave", kSecondsPerKey);
    wave.Turn("hips", sLoop([](float phase) { return Vec3(0, 2 * std::sin(phase), 0); }));
    wave.Turn("head", sLoop([](float phase) { return Vec3(0, 0, 5 * std::sin(phase)); }));
    wave.Turn("left arm", sLoop([](float) { return Vec3(0, 0, 10); }));
    wave.Turn("right arm", sLoop([](float) { return Vec3(0, 0, -80); }));
    // Adds to the upper arm's -80, so the forearm swings around -160, where -180 would point
    // straight up.
    wave.Turn("right forearm", sLoop([](float phase) { return Vec3(0, 0, 25 * std::sin(phase) - 80); }));
}

}  // namespace

void WriteMannequin() {
    SAnimationFile moves;
    sAddWalk(moves);
    sAddWave(moves);
    host::SaveFile(std::string("Models/") + kMannequinName, sModel().Build());
    host::SaveFile("Models/mannequin.lma", moves.Build());
    // The name in this text is that of the animation file saved above, without its ending; rename
    // both together.
    host::SaveFile("Models/mannequin.txt", "FileAnim = mannequin");
}

}  // namespace content::sample

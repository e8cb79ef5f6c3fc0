/*
 * Draws jointed poles and a lit box from skeletal files and checks single pixels of the result. A
 * case's prepare step writes effectors and figures, and sometimes a level or a console variable;
 * its load step then places the figures in the view. Most cases share sPlacePoles, which gives two
 * objects of one model different poses, and sPoleProbes, which knows where their parts appear. The
 * cases vary the seam at the knee, the way of drawing, the skin, or the room around the poles.
 */
#include "lumra/Model.h"
#include "lumra/Render3D.h"
#include "tests/plugin/draw/Stage.h"
#include "tests/support/JointedPole.h"

using namespace content;

namespace {

constexpr int kRound = 16;

// 80 ahead, a unit is two pixels. The left pole stands upright on column 80; the right one stands on
// column 220, with its knee in row 120, and its top lies to the right.
void sPlacePoles(CRig& rig) {
    CModel& pole = *rig.mfRenderer().mfLoadModel("pole.lmd", 0);
    // At 80 ahead, left = 40 gives column 160 - 40 * 2 = 80, and -30 gives 220. Key 0 of the
    // action is the upright pose and key 2 the bent one.
    for (const auto& [left, key] : {std::pair{40.0f, 0}, {-30.0f, 2}}) {
        CCObject& object = rig.mView.mfAddObject({{80, left, -40}}, pole.mIndex);
        // The pose is kept in the object's own mAnimState, so one loaded model can stand in one
        // place and bend in the other.
        pole.mfStartAction(&object.mAnimState, "bend", 0, 0, key, -1, -1, nullptr, nullptr, 0, 0);
        pole.mfUpdateAnim(&object.mAnimState, &object, 5);
    }
}

/// The foot is tan, the top green.
void sWritePoles(SSkeletalFile::ESeam seam = SSkeletalFile::ESeam::Weighted) {
    // The suffix of wood_2 makes it the pole's skin 2. There is no second leaf, so the top stays
    // green with any skin.
    WriteProps({{"wood", "Layer { Map 'Sw/tan' }"},
                {"wood_2", "Layer { Map 'Sw/blue' }"},
                {"leaf", "Layer { Map 'Sw/green' }"},
                {"wall", "Params { NoDetail } Layer { Map 'Sw/blue' }"},
                kPane});
    SSkeletalFile pole = JointedPole(seam, kRound);
    // Only the top bone gets an effector of its own, which lets a probe tell the top from the
    // foot.
    pole.bones[kPoleTop].effectors = {"leaf"};
    SaveFigure("pole", pole);
}

// The top falls to the right, so the knee stretches on its upper left side. The last probe is
// there, 7 pixels left of the joint and 3 above it, and reads the background if the two parts have
// come apart.
std::vector<SProbe> sPoleProbes(SRgb rightFoot, bool kneeIsClosed) {
    return {{80, 170, kTan, "left foot"},
            {80, 60, kGreen, "left top"},
            {140, 120, kBlackRgb, "between the poles"},
            {220, 170, rightFoot, "right foot"},
            {280, 120, kGreen, "right top, lying"},
            {220, 60, kBlackRgb, "where it would stand"},
            {213, 117, kneeIsClosed ? rightFoot : kBlackRgb, "outside of the knee"}};
}

/// A white box, turned by a bone so that one side faces the eye's right and one its left. The level's
/// light comes square onto the left one. Its ambient part counts half, and 32 is added to it.
void sWriteLitBox(CRig&) {
    WriteProps({{"chalk", "Layer { Map 'T00/white' rgbGen = LightingDiffuse }"}});
    CLevelBuilder level;
    level.AddRoom(kRoom);
    // The ambient light is blue and the directed light red, so the two can be told apart. Blue is
    // 0.25 * 255 / 2 + 32 = 64 on both sides. Red is 0.5 * 255 + 32 = 159 on the lit side, and 32
    // on the other, which the light only grazes.
    level.gridLight = [](const Vec3&) {
        return SGridLight{{0, 0, 0.25f}, {0.5f, 0, 0}, {-0.7071f, 0.7071f, 0}};
    };
    WriteStage(level);

    SSkeletalFile box;
    box.effector = "chalk";
    const int root = box.AddBone("root", kNoParent, {0, 0, 0});
    // The turn of 45 degrees is in the bone and not in the object's pose, so the shading is right
    // only if the normals turn with the bone.
    box.AddBox(box.AddBone("box", root, {0, 0, 0}, {0, 45, 0}), {{-20, -20, -20}, {20, 20, 20}});
    SaveFigure("box", box, {});
}

void sExpectAShadowOnTheFloor(CRig&, const CPicture& picture) {
    // The walls and the floor are pure blue, and 153 is 0.6 of 255, the colour of a floor darkened
    // once.
    EXPECT_GT(picture.mfCount({0, 0, 153}), 200);
}

/// The poles in a blue room, with a mirror between them.
void sWriteMirrorRoom(CRig&) {
    sWritePoles();
    CLevelBuilder level;
    level.AddRoom({{-200, -200, -40}, {200, 200, 100}}, "wall");
    // The mirror covers columns 120 to 190, clear of the poles at 80 and 220.
    level.AddQuad("pane", QuadOver({120, 60, 70, 110}, 100));
    WriteStage(level);
}

const CPictureTable kPictures(
    "Skeletal",
    {
        {.name = "TwoPosesAndAWeightedKnee",
         .prepare = [](CRig&) { sWritePoles(); },
         .load = sPlacePoles,
         .probes = sPoleProbes(kTan, true)},
        {.name = "StripsAndFansWithASkinAndASharedKnee",
         .prepare =
             [](CRig& rig) {
                 rig.mVariables.mfSet("r_MotModelRenderType", "0");
                 sWritePoles(SSkeletalFile::ESeam::Shared);
             },
         .load =
             [](CRig& rig) {
                 sPlacePoles(rig);
                 // The back of the list is the right pole, which sPlacePoles adds last. Its foot
                 // alone turns blue.
                 rig.mView.mObjects.back().mSkin = 2;
             },
         .probes = sPoleProbes(kBlue, true)},
        {.name = "TheKneeOpensWithoutSkinning",
         .prepare =
             [](CRig& rig) {
                 // Without deforming, each part moves rigidly with its bone, so the outside of the
                 // knee shows the black background.
                 rig.mVariables.mfSet("r_MotModelNoDeform", "1");
                 sWritePoles();
             },
         .load = sPlacePoles,
         .probes = sPoleProbes(kTan, false)},
        {.name = "TheViewersBodyShowsOnlyInAMirror",
         .prepare = sWriteMirrorRoom,
         .load =
             [](CRig& rig) {
                 LoadStage(rig);
                 sPlacePoles(rig);
                 // The mirror is at 100, so the image is 200 - 40 = 160 ahead, where a unit is one
                 // pixel. Its foot is in row 160 and its probes are 20 and 60 above that. Drawn
                 // directly, it would be four times as large and in front of the mirror.
                 rig.mView.mfAddObject({{40, 0, -40}}, rig.mfModelIndex("pole.lmd")).mFlags = OF_VIEWER;
             },
         .probes = {{160, 140, kTan, "its foot, 160 ahead"},
                    {160, 100, kGreen, "its top"},
                    {140, 140, kBlue, "where it would hide the mirror"},
                    {80, 60, kGreen, "left top"},
                    {280, 120, kGreen, "right top, lying"}}},
        {.name = "SkinnedBonesCastShadows",
         .prepare =
             [](CRig& rig) {
                 sWriteMirrorRoom(rig);
                 // The case runs three frames because the first ones only time the stencil buffer.
                 rig.mVariables.mfSet("r_Shadows", "1");
             },
         .load =
             [](CRig& rig) {
                 LoadStage(rig);
                 sPlacePoles(rig);
             },
         .check = sExpectAShadowOnTheFloor,
         .backEnds = {EBackEnd::Ossel},
         .frames = 3},
        {.name = "LitByTheLightGrid",
         .prepare = sWriteLitBox,
         .load =
             [](CRig& rig) {
                 LoadStage(rig);
                 // The turned box shows an upright edge at column 160, with a lit face on the left
                 // of it and an unlit one on the right.
                 rig.mView.mfAddObject({{100, 0, 0}}, rig.mfModelIndex("box.lmd"));
             },
         .probes = {{140, 120, {159, 32, 64}, "towards the light"},
                    {180, 120, {32, 32, 64}, "ambient alone"}}},
    });

}  // namespace

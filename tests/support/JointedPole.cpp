/*
 * Builds a two-joint test figure and its animations in memory and writes them, with a list file,
 * under one shared base name. Actions, aliases and zones find their bones by name, so a bone
 * renamed in the model must be renamed in the moves too.
 */
#include "tests/support/JointedPole.h"

#include "host/DataFolder.h"

using namespace content;

SSkeletalFile JointedPole(SSkeletalFile::ESeam seam, int sides) {
    SSkeletalFile pole;
    pole.effector = "wood";
    pole.AddBone("foot", kNoParent, {0, 0, 0});
    pole.AddBone("top", kPoleFoot, {0, 0, 40});
    // Offsets run from the parent bone, so the tip stands at 40 + 40 = 80.
    pole.AddBone("tip", kPoleTop, {0, 0, 40});
    for (int bone : {kPoleFoot, kPoleTop}) pole.AddTube(bone, {{{0, 0, 0}, 8}, {{0, 0, 40}, 8}}, sides);
    pole.Stitch(kPoleTop, seam);
    return pole;
}

SAnimationFile PoleMoves() {
    SAnimationFile moves;
    moves.AddAction("bend", 1).Turn("top", {{0, 0, 0}, {0, 0, 45}, {0, 0, 90}});
    moves.AddAction("walk", 1).Move("foot", {{0, 0, 0}, {10, 0, 1}, {30, 0, 2}, {60, 0, 3}});
    moves.aliases = {{"Knee", "top"}, {"Tip", "tip"}};
    moves.zones = {{"low", {"foot"}, 0, "Legs"}, {"high", {"top", "tip"}, 2.5f, "Head"}};
    return moves;
}

void SaveFigure(const std::string& name, const SSkeletalFile& model, const SAnimationFile& animations) {
    host::SaveFile("Models/" + name + ".lmd", model.Build());
    host::SaveFile("Models/" + name + ".lma", animations.Build());
    host::SaveFile("Models/" + name + ".txt", "FileAnim = " + name);
}

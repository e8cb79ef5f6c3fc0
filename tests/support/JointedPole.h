#pragma once

#include "content/AnimationFile.h"
#include "content/SkeletalFile.h"

enum EPoleBone { kPoleFoot, kPoleTop, kPoleTip };

/// Two upright tubes, each 40 long and of radius 8, one on the other and stitched, and a bare bone at the
/// tip. The bones are "foot", "top" and "tip", and the effector is "wood". Of each tube's vertices the first
/// `sides` are its lower ring, starting on +x and going counter-clockwise from above.
content::SSkeletalFile JointedPole(
    content::SSkeletalFile::ESeam seam = content::SSkeletalFile::ESeam::Weighted, int sides = 4);

/// A second to each key:
/// - "bend" rolls the top by 0, 45 and 90 degrees, which lays it along -y;
/// - "walk" moves the foot along x to 0, 10, 30 and 60, and up by 1 to a key.
/// The aliases "Knee" and "Tip" name the top and the tip. Zone 0 is the foot, zone 1 the top and the tip.
content::SAnimationFile PoleMoves();

/// Writes Models/<name>.lmd, with its animations and the list that names them.
void SaveFigure(const std::string& name, const content::SSkeletalFile& model,
                const content::SAnimationFile& animations = PoleMoves());

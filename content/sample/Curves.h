#pragma once

// Round things, made of Bezier patches.

#include "content/level/Shapes.h"

namespace content::sample {

struct SProfilePoint {
    float radius, height;
};

/// Turns a profile about the vertical through `base`. The profile is a chain of quadratic curves (a point on
/// it, a control point, a point on it...) that runs up the outside. The texture goes `repeats` times round.
void AddLathe(CShapes& shapes, const char* effector, const Vec3& base,
              const std::vector<SProfilePoint>& profile, int repeats = 1);

/// A half circle in an upright wall.
struct SArch {
    Vec3 centre;  ///< on the wall's face
    Vec3 facing;
    float radius;
};

/// The underside, from the wall's face to `depth` behind it.
void AddVault(CShapes& shapes, const SSkin& skin, const SArch& arch, float depth);
/// The wall's face above the arch, up to the height `top`, with a ring of stones round the opening.
void AddArchFace(CShapes& shapes, const SSkin& wall, const SArch& arch, float top);
/// Both faces and the underside.
void AddArch(CShapes& shapes, const SSkin& front, const SSkin& back, const SArch& arch, float depth,
             float top);

}  // namespace content::sample

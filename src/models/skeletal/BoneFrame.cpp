/*
 * Turns a bone's frame about its own axes, one axis at a time, in the order the caller names. Each
 * turn starts from the axes that the one before it left, so the order changes the result.
 */
#include "models/skeletal/BoneFrame.h"

#include "foundation/ScalarMath.h"

namespace {

enum EAxis { X, Y, Z };

/// Indexed by ERotationOrder - 1.
constexpr EAxis kTurns[][3] = {{Y, Z, X}, {X, Y, Z}, {Z, X, Y}, {X, Z, Y}, {Y, X, Z}, {Z, Y, X}};
/// Which of a triple of angles turns about each axis.
constexpr int kAngleOfAxis[] = {2, 0, 1};

void sTurnAbout(Vec3 axes[3], EAxis axis, float degrees) {
    if (degrees == 0) return;
    const float radians = DegreesToRadians(degrees);
    const float cosine = std::cos(radians), sine = std::sin(radians);
    Vec3& first = axes[(axis + 1) % 3];
    Vec3& second = axes[(axis + 2) % 3];
    // Kept apart because the next line still needs the old first axis. A turn of 90 degrees about
    // z makes x the old y, and y the old -x.
    const Vec3 turned = first * cosine + second * sine;
    second = second * cosine - first * sine;
    first = turned;
}

}  // namespace

SBoneFrame SBoneFrame::mfPlacedAt(const Vec3& origin, const Vec3& degrees) {
    SBoneFrame frame;
    frame.mOrigin = origin;
    frame.mfTurn(degrees, ERO_ZYX);
    return frame;
}

void SBoneFrame::mfTurn(const Vec3& degrees, int order) {
    if (order < ERO_YZX || order > ERO_ZYX) return;
    // ERO_ZYX is 6 and picks the last row: z turns by degrees[1], then y by degrees[0], then x by
    // degrees[2].
    for (const EAxis axis : kTurns[order - 1]) sTurnAbout(mAxes, axis, degrees[kAngleOfAxis[axis]]);
}

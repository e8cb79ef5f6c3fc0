#pragma once

#include "lumra/MathTypes.h"

/// The order in which a frame turns about its own axes. Of a triple of angles, the first is always the
/// one about y, the second about z and the third about x.
enum ERotationOrder : int { ERO_None, ERO_YZX, ERO_XYZ, ERO_ZXY, ERO_XZY, ERO_YXZ, ERO_ZYX };

/// An origin and three orthonormal axes, given in some outer space. Bones only move and turn, so this
/// does for a 4 x 4 matrix, and its inverse costs nothing.
struct SBoneFrame {
    Vec3 mOrigin{0, 0, 0};
    Vec3 mAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    /// The frame of a host object.
    static SBoneFrame mfPlacedAt(const Vec3& origin, const Vec3& degrees);

    Vec3 mfToOuter(const Vec3& point) const { return mOrigin + FromAxes(point, mAxes); }
    Vec3 mfToLocal(const Vec3& point) const { return ToAxes(point - mOrigin, mAxes); }
    /// A frame that is given in this one, in the outer space.
    SBoneFrame mfToOuter(const SBoneFrame& inner) const {
        return {mfToOuter(inner.mOrigin),
                {FromAxes(inner.mAxes[0], mAxes), FromAxes(inner.mAxes[1], mAxes),
                 FromAxes(inner.mAxes[2], mAxes)}};
    }
    /// The outer space, as a frame given in this one.
    SBoneFrame mfInverse() const {
        const auto& [x, y, z] = mAxes;
        return {mfToLocal({0, 0, 0}), {{x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z}}};
    }

    /// Along the frame's own axes.
    void mfMove(const Vec3& offset) { mOrigin = mfToOuter(offset); }
    /// Counter-clockwise about the frame's own axes. An `order` that is no ERotationOrder turns nothing.
    void mfTurn(const Vec3& degrees, int order);
};

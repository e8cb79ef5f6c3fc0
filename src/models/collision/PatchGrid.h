#pragma once

#include "lumra/MathTypes.h"

inline constexpr int MAX_PGRID_SIZE = 129;

/// Points closer than this on every axis are one point, and a point this close to a plane lies in it.
inline constexpr float kPatchEpsilon = 0.1f;

/// The points of a patch on their way from Bezier control points to a mesh of flat quads.
struct SPatchGrid {
    /// Takes row-major control points, of odd counts from 3 to MAX_PGRID_SIZE, and leaves points that
    /// lie on the surface, with rows and columns exchanged.
    void mfFlatten(int width, int height, const Vec3* points);

    int mWidth, mHeight;
    bool mWrapWidth, mWrapHeight;                  ///< the patch is closed in that direction
    Vec3 mPoints[MAX_PGRID_SIZE][MAX_PGRID_SIZE];  ///< [column][row]

private:
    void mfFlattenColumns();
    void mfSubdivideColumns();
    void mfRemoveDegenerateColumns();
    void mfTranspose();

    bool mfColumnsAgree(int first, int second) const;
    bool mfIsFlat(int column) const;
    void mfSplit(int column);
    void mfRemoveColumn(int column);
};

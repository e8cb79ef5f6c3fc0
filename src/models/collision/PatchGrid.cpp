/*
 * Turns a grid of quadratic curve control points into a coarser or finer grid of points that lie
 * on the surface. Only columns are ever split or removed; the rows get the same treatment after a
 * transpose, and the grid is left transposed. The methods work in place on the points and keep the
 * width, height and wrap flags in step with them.
 */
#include "models/collision/PatchGrid.h"

#include <algorithm>

namespace {

/// A segment that strays less than this from its chord is replaced by the chord.
constexpr float kFlatDistance = 16.0f;

Vec3 sMiddle(const Vec3& a, const Vec3& b) {
    return (a + b) * 0.5f;
}

}  // namespace

void SPatchGrid::mfFlatten(int width, int height, const Vec3* points) {
    mWidth = width;
    mHeight = height;
    mWrapWidth = mWrapHeight = false;
    // The source is row by row and the grid column by column: with width 3, column 1 of row 2
    // comes from points[7].
    for (int column = 0; column < width; column++)
        for (int row = 0; row < height; row++) mPoints[column][row] = points[row * width + column];

    mfFlattenColumns();
    mfTranspose();
    mfFlattenColumns();
}

void SPatchGrid::mfFlattenColumns() {
    // Compared before any column is removed, while the first and last are still the patch's own
    // edges.
    mWrapWidth = mfColumnsAgree(0, mWidth - 1);
    mfSubdivideColumns();
    mfRemoveDegenerateColumns();
}

void SPatchGrid::mfSubdivideColumns() {
    // The column stands at the start of a segment. A flat one loses its control column and the
    // walk moves to its end; after a split the column stays, so the first half is tested again.
    for (int column = 0; column < mWidth - 2;) {
        // In a full grid the chord has to do, however bent the segment is.
        if (mWidth + 2 > MAX_PGRID_SIZE || mfIsFlat(column))
            mfRemoveColumn(++column);
        else
            mfSplit(column);
    }
}

void SPatchGrid::mfRemoveDegenerateColumns() {
    // After a removal the same column is compared with its new neighbour, so a run of equal
    // columns shrinks to one.
    for (int column = 0; column < mWidth - 1;) {
        if (mfColumnsAgree(column, column + 1))
            mfRemoveColumn(column + 1);
        else
            column++;
    }
}

void SPatchGrid::mfTranspose() {
    const int size = std::max(mWidth, mHeight);
    // Swapping over the square of the longer side, with j above i, moves each pair just once.
    for (int i = 0; i < size; i++)
        for (int j = i + 1; j < size; j++) std::swap(mPoints[i][j], mPoints[j][i]);
    std::swap(mWidth, mHeight);
    std::swap(mWrapWidth, mWrapHeight);
}

bool SPatchGrid::mfColumnsAgree(int first, int second) const {
    for (int row = 0; row < mHeight; row++) {
        const Vec3 gap = mPoints[first][row] - mPoints[second][row];
        for (int axis = 0; axis < 3; axis++)
            if (std::fabs(gap[axis]) > kPatchEpsilon) return false;
    }
    return true;
}

bool SPatchGrid::mfIsFlat(int column) const {
    for (int row = 0; row < mHeight; row++) {
        const Vec3& start = mPoints[column][row];
        const Vec3& end = mPoints[column + 2][row];
        // The curve's midpoint. For heights 0, 64, 0 it is 32 against a chord at 0, so the segment
        // is split; its first half, 0, 32, 32, strays by only 8 and is flat.
        const Vec3 onCurve = (start + mPoints[column + 1][row] * 2.0f + end) * 0.25f;
        if (Length(onCurve - sMiddle(start, end)) >= kFlatDistance) return false;
    }
    return true;
}

/// De Casteljau's construction at the middle of the segment that starts at `column`.
void SPatchGrid::mfSplit(int column) {
    // Moves from the right so that no column is overwritten before it is copied. The caller has
    // made sure of room for two more.
    for (int moved = mWidth - 1; moved >= column + 2; moved--)
        std::copy_n(mPoints[moved], mHeight, mPoints[moved + 2]);
    for (int row = 0; row < mHeight; row++) {
        // Copied first, as its column is about to be overwritten. The segment's end now stands at
        // column + 4.
        const Vec3 control = mPoints[column + 1][row];
        const Vec3 before = sMiddle(mPoints[column][row], control);
        const Vec3 after = sMiddle(control, mPoints[column + 4][row]);
        mPoints[column + 1][row] = before;
        mPoints[column + 2][row] = sMiddle(before, after);
        mPoints[column + 3][row] = after;
    }
    mWidth += 2;
}

void SPatchGrid::mfRemoveColumn(int column) {
    // Closing a gap runs from the left, the reverse of the order in mfSplit.
    for (int moved = column + 1; moved < mWidth; moved++)
        std::copy_n(mPoints[moved], mHeight, mPoints[moved - 1]);
    mWidth--;
}

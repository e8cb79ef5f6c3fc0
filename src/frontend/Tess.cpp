/*
 * Turns a grid of quadratic Bezier control points into a grid of vertices on the surface, with
 * normals, bounds and level-of-detail values. CTess::mfTessCurve copies the points into one large
 * working grid, and each step rewrites that grid in place. The order is fixed: splitting needs
 * true control points, which are then moved onto the curve, and only after that can the columns
 * marked as flat be removed. Normals come last, once the layout is final. The result is then
 * packed into a CRECurve with arrays of its own.
 */
#include "frontend/Tess.h"

#include <algorithm>
#include <optional>

#include "effectors/RenderVariables.h"
#include "engine_link/Guard.h"
#include "engine_link/Memory.h"
#include "engine_link/Refusal.h"
#include "engine_link/Services.h"
#include "foundation/Bounds.h"

namespace {

constexpr int kMaxSize = CTess::kMaxGridSize;
constexpr float kFlatDeviation = 0.1f;
/// The level-of-detail value of a column that is to be removed.
constexpr float kFlatMark = 999.0f;
/// Opposite borders that lie this close are one seam.
constexpr float kSeamGap = 1.0f;
/// How far to look past coincident vertices for a neighbour.
constexpr int kNeighbourReach = 3;

/// The steps below work on columns; transposing lets them work on the rows too.
struct SGrid {
    // Rows are always kMaxSize apart, whatever mWidth is, so columns can be added or removed
    // without moving the other rows.
    SCurveVert mVerts[kMaxSize * kMaxSize];
    float mColumnLod[kMaxSize];
    float mRowLod[kMaxSize];
    int mWidth, mHeight;

    SCurveVert* operator[](int row) { return mVerts + row * kMaxSize; }
    const SCurveVert* operator[](int row) const { return mVerts + row * kMaxSize; }

    void mfTranspose() {
        CTess::mfTranspose(mWidth, mHeight, mVerts);
        std::swap(mWidth, mHeight);
        std::swap(mColumnLod, mRowLod);
    }
};

struct SSeams {
    bool mWrapWidth, mWrapHeight;
};

// Neighbouring segments share an end, so n of them need 2n + 1 points. Five columns are the
// segments 0-1-2 and 2-3-4.
bool sIsValidSize(int size) {
    return size >= 3 && size <= kMaxSize && size % 2 == 1;
}

SCurveVert sMidpoint(const SCurveVert& a, const SCurveVert& b) {
    SCurveVert middle;
    CTess::mfLerpVert(&a, &b, &middle);
    return middle;
}

/// Unlike Vec3::Normalize, accepts any length but 0.
std::optional<Vec3> sDirection(const Vec3& v) {
    // Exactly zero is the only length refused, which makes an empty result mean coincident points
    // and not merely close ones.
    const float length = Length(v);
    if (length == 0) return std::nullopt;
    return Vec3(v.x / length, v.y / length, v.z / length);
}

/// The greatest distance, over all rows, between the middle of the segment that starts at `column` and its
/// chord.
float sDeviation(const SGrid& grid, int column) {
    float greatest = 0;
    for (int row = 0; row < grid.mHeight; ++row) {
        const SCurveVert* segment = grid[row] + column;
        // The curve at its halfway parameter. For (0, 0), (2, 4), (4, 0) it is (2, 2), which lies
        // 2 away from the chord.
        const Vec3 middle = (segment[0].mPos + segment[1].mPos * 2 + segment[2].mPos) * 0.25f;
        const Vec3 toMiddle = middle - segment[0].mPos;
        // Where both ends coincide the chord becomes zero, and the deviation is the middle's plain
        // distance from them. A closed loop is therefore not taken for flat.
        const Vec3 chord = sDirection(segment[2].mPos - segment[0].mPos).value_or(Vec3(0, 0, 0));
        greatest = std::max(greatest, Length(toMiddle - chord * Dot(toMiddle, chord)));
    }
    return greatest;
}

/// Replaces the segment that starts at `column` by its two halves (de Casteljau).
void sSplitSegment(SGrid& grid, int column) {
    // The caller must have made sure that two more columns fit, or the shifted tail would run into
    // the next row.
    for (int row = 0; row < grid.mHeight; ++row) {
        SCurveVert* segment = grid[row] + column;
        // Both midpoints are taken before the shift, which leaves new values to be written over
        // segment[1] to segment[3]. The old end moves on to segment[4].
        const SCurveVert before = sMidpoint(segment[0], segment[1]);
        const SCurveVert after = sMidpoint(segment[1], segment[2]);
        std::copy_backward(segment + 2, grid[row] + grid.mWidth, grid[row] + grid.mWidth + 2);
        segment[1] = before;
        segment[2] = sMidpoint(before, after);
        segment[3] = after;
    }
    grid.mWidth += 2;
}

// Walks the segments from left to right, and `column` is always an end point, never a control
// point. A segment is marked flat, kept as it is, or split and tested again. Each split widens the
// grid by 2, so the limit on the width ends the loop at the latest.
void sSubdivideColumns(SGrid& grid) {
    for (int column = 0; column + 2 < grid.mWidth;) {
        const float deviation = sDeviation(grid, column);
        if (deviation < kFlatDeviation) {
            // Only the middle of a segment is marked. Its ends are shared with the neighbours and
            // have to stay.
            grid.mColumnLod[column + 1] = kFlatMark;
            column += 2;
        } else if (grid.mWidth + 2 > kMaxSize || deviation <= r_CurveSubdivisions.mFloat) {
            // The deviation is at least 0.1 here, so the value is about 10 at most and cannot be
            // mistaken for kFlatMark.
            grid.mColumnLod[column + 1] = 1 / deviation;
            column += 2;
        } else {
            // The first half is tested next.
            grid.mColumnLod[column + 2] = 1 / deviation;
            sSplitSegment(grid, column);
        }
    }
}

/// Odd columns are control points, which lie off the surface.
void sPutColumnsOnCurve(SGrid& grid) {
    for (int row = 0; row < grid.mHeight; ++row) {
        // The nested midpoints add up to (previous + 2 * own + next) / 4, the curve's middle.
        // Writing in place is harmless, because only the even columns are read as neighbours and
        // they do not change.
        for (int column = 1; column < grid.mWidth; column += 2) {
            SCurveVert* vert = grid[row] + column;
            *vert = sMidpoint(sMidpoint(vert[0], vert[1]), sMidpoint(vert[0], vert[-1]));
        }
    }
}

// Closes the gaps in place. `kept` never passes `column`, so no column is overwritten before it
// has been read.
void sRemoveFlatColumns(SGrid& grid) {
    int kept = 0;
    for (int column = 0; column < grid.mWidth; ++column) {
        if (grid.mColumnLod[column] == kFlatMark) continue;
        for (int row = 0; row < grid.mHeight; ++row) grid[row][kept] = grid[row][column];
        grid.mColumnLod[kept++] = grid.mColumnLod[column];
    }
    grid.mWidth = kept;
}

// The second transposition restores the grid's orientation, so a step leaves rows as rows.
void sOnColumnsThenRows(SGrid& grid, void (*step)(SGrid&)) {
    for (int pass = 0; pass < 2; ++pass) {
        step(grid);
        grid.mfTranspose();
    }
}

/// A transposition alone would turn the triangles over; with the mirroring it is a quarter turn.
void sLayAlongLongerSide(SGrid& grid) {
    if (grid.mHeight <= grid.mWidth) return;
    grid.mfTranspose();
    // The values are mirrored along with the vertices so that each stays with its column.
    std::reverse(grid.mColumnLod, grid.mColumnLod + grid.mWidth);
    for (int row = 0; row < grid.mHeight; ++row) std::reverse(grid[row], grid[row] + grid.mWidth);
}

SSeams sFindSeams(const SGrid& grid) {
    const auto meet = [](const SCurveVert& a, const SCurveVert& b) {
        return Length(a.mPos - b.mPos) <= kSeamGap;
    };
    // A border is a seam only if every pair of opposite vertices meets; one pair too far apart is
    // enough to rule it out.
    SSeams seams{true, true};
    for (int row = 0; row < grid.mHeight; ++row)
        seams.mWrapWidth &= meet(grid[row][0], grid[row][grid.mWidth - 1]);
    for (int column = 0; column < grid.mWidth; ++column)
        seams.mWrapHeight &= meet(grid[0][column], grid[grid.mHeight - 1][column]);
    return seams;
}

/// The first and last position of a seam are the same place, so crossing it skips one.
int sAcrossSeam(int position, int size) {
    // With a size of 5, position -1 becomes 3 and 5 becomes 1, since 0 and 4 are the same place.
    if (position < 0) return position + size - 1;
    return position >= size ? position + 1 - size : position;
}

struct SGridStep {
    int mColumns, mRows;
};

// Takes the nearest vertex in the given direction that does not coincide with this one. The result
// is empty when the reach holds only coincident vertices or leaves the grid.
std::optional<Vec3> sTowardsNeighbour(const SGrid& grid, SSeams seams, int row, int column, SGridStep step) {
    for (int distance = 1; distance <= kNeighbourReach; ++distance) {
        int x = column + step.mColumns * distance;
        int y = row + step.mRows * distance;
        if (seams.mWrapWidth) x = sAcrossSeam(x, grid.mWidth);
        if (seams.mWrapHeight) y = sAcrossSeam(y, grid.mHeight);
        // Still needed on a wrapped side, because one crossing may not be enough: with a size of
        // 2, position -3 becomes -2.
        if (x < 0 || x >= grid.mWidth || y < 0 || y >= grid.mHeight) continue;
        if (const auto direction = sDirection(grid[y][x].mPos - grid[row][column].mPos)) return direction;
    }
    return std::nullopt;
}

/// The mean normal of the fan of triangles around a vertex; zero where there is none.
Vec3 sVertexNormal(const SGrid& grid, SSeams seams, int row, int column) {
    constexpr int kNumSpokes = 8;
    // Listed in order around the vertex, so that neighbouring entries span a triangle. The order
    // also decides which way the normal points.
    constexpr SGridStep kSteps[kNumSpokes] = {{0, 1},  {1, 1},   {1, 0},  {1, -1},
                                              {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
    constexpr Vec3 kZero(0, 0, 0);

    std::optional<Vec3> spokes[kNumSpokes];
    for (int i = 0; i < kNumSpokes; ++i) spokes[i] = sTowardsNeighbour(grid, seams, row, column, kSteps[i]);

    Vec3 sum = kZero;
    for (int i = 0; i < kNumSpokes; ++i) {
        const auto& next = spokes[(i + 1) % kNumSpokes];
        // Each triangle counts the same whatever its size, as its normal is brought to unit length
        // first. A corner without seams has three spokes and so two triangles.
        if (spokes[i] && next) sum += sDirection(Cross(*next, *spokes[i])).value_or(kZero);
    }
    return sDirection(sum).value_or(kZero);
}

void sComputeNormals(SGrid& grid) {
    // Found once for the whole grid, from positions only, so the normals written below cannot
    // affect it.
    const SSeams seams = sFindSeams(grid);
    for (int row = 0; row < grid.mHeight; ++row) {
        for (int column = 0; column < grid.mWidth; ++column)
            grid[row][column].mNormal = sVertexNormal(grid, seams, row, column);
    }
}

template <class T>
T* sDuplicate(const T* items, int count) {
    T* copy = MemAllocArray<T>(count);
    if (copy) std::copy_n(items, count, copy);
    return copy;
}

// Reads the vertices as one packed run, so the curve's size and its grid must be filled in first.
void sComputeBounds(CRECurve& curve) {
    SBounds bounds;
    for (const SCurveVert& vert : std::span(curve.mGrid, curve.mWidth * curve.mHeight))
        bounds.mfAdd(vert.mPos);
    curve.mMins = bounds.mMins;
    curve.mMaxs = bounds.mMaxs;
    curve.mLodCenter = curve.mCenter = bounds.mfCenter();
    curve.mLodRadius = curve.mRadius = bounds.mfRadius();
}

CRECurve* sMakeCurve(const SGrid& grid) {
    CRECurve* curve = new CRECurve;
    if (!curve) ThrowMemoryRefused(sizeof(CRECurve), "new");
    curve->mGrid = MemAllocArray<SCurveVert>(grid.mWidth * grid.mHeight);
    curve->mColumnLod = sDuplicate(grid.mColumnLod, grid.mWidth);
    curve->mRowLod = sDuplicate(grid.mRowLod, grid.mHeight);
    // Tested only after all three attempts, so that mfDelete finds either memory or NULL in each
    // pointer.
    if (!curve->mGrid || !curve->mColumnLod || !curve->mRowLod) {
        curve->mfDelete(kFreeMemory);
        ThrowMemoryRefused(sizeof(SCurveVert) * grid.mWidth * grid.mHeight, "malloc");
    }

    curve->mWidth = grid.mWidth;
    curve->mHeight = grid.mHeight;
    // Here the rows close up: they start mWidth apart in the curve, no longer kMaxSize.
    for (int row = 0; row < grid.mHeight; ++row)
        std::copy_n(grid[row], grid.mWidth, curve->mGrid + row * grid.mWidth);
    sComputeBounds(*curve);
    return curve;
}

}  // namespace

// `points` holds the rows back to back and is not changed. A bad size gives a warning and NULL,
// while refused memory throws. A flat 3 x 3 patch comes out as 2 x 2, since its middle column and
// row are removed.
CRECurve* CTess::mfTessCurve(int width, int height, const SCurveVert* points) try {
    if (!sIsValidSize(width) || !sIsValidSize(height)) {
        gLog->mfMessage(LOG_WARNING, "Invalid patch matrix (%d x %d)\n", width, height);
        return nullptr;
    }
    // Too large for the stack of the host's thread.
    const TMemPtr<SGrid> storage(MemAllocArray<SGrid>(1));
    if (!storage) ThrowMemoryRefused(sizeof(SGrid), "malloc");

    SGrid& grid = *storage;
    grid.mWidth = width;
    grid.mHeight = height;
    for (int row = 0; row < height; ++row) std::copy_n(points + row * width, width, grid[row]);

    sOnColumnsThenRows(grid, sSubdivideColumns);
    sOnColumnsThenRows(grid, sPutColumnsOnCurve);
    sOnColumnsThenRows(grid, sRemoveFlatColumns);
    sLayAlongLongerSide(grid);
    sComputeNormals(grid);
    return sMakeCurve(grid);
} catch (...) {
    ReportAndRethrow("CTess::mfTessCurve");
}

// The mean normal is not brought to unit length; mfTessCurve computes new ones at the end anyway.
void CTess::mfLerpVert(const SCurveVert* a, const SCurveVert* b, SCurveVert* out) {
    const auto mean = [](STexCoord p, STexCoord q) {
        return STexCoord{(p.s + q.s) * 0.5f, (p.t + q.t) * 0.5f};
    };
    out->mPos = (a->mPos + b->mPos) * 0.5f;
    out->mST = mean(a->mST, b->mST);
    out->mLightmapST = mean(a->mLightmapST, b->mLightmapST);
    out->mNormal = (a->mNormal + b->mNormal) * 0.5f;
}

// Swaps each pair across the diagonal once. The inner loop runs to the longer side so that a grid
// that is not square is moved whole: for 5 x 3, cell (0, 4) goes to (4, 0). The caller swaps its
// width and height itself.
void CTess::mfTranspose(int width, int height, SCurveVert* grid) {
    for (int i = 0; i < std::min(width, height); ++i) {
        for (int j = i + 1; j < std::max(width, height); ++j)
            std::swap(grid[i * kMaxGridSize + j], grid[j * kMaxGridSize + i]);
    }
}

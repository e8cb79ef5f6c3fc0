/*
 * Turns the control points of a curved patch into collision planes and facets and packs them into
 * a record on the heap. The grid is first flattened, then each quad gets the planes of its two
 * triangles, and only then are facets built, since a facet is bounded by the planes of its
 * neighbours. The steps pass their results on through the object's member tables, so their order
 * is fixed and one object can build only one patch at a time. Planes are referred to by number in
 * mPlanes, with kNoPlane standing for a collapsed triangle or an edge that has no plane.
 */
#include "models/collision/CurvWorld.h"

#include <algorithm>
#include <memory>
#include <new>

#include "engine_link/Services.h"
#include "foundation/Bounds.h"

namespace {

/// How far off the surface the third point of an edge plane is placed.
constexpr float kEdgePlaneLift = 4.0f;
constexpr float kBoundsMargin = 1.0f;

// These index the array from mfCorners and must keep its order, which runs round the quad. The
// first digit is the column step, the second the row step.
enum ECorner { P00, P10, P11, P01 };

// Neighbouring curve segments share their end points, so n segments take 2n + 1 points along a
// side: 3, 5, 7 and so on.
bool sCheckSize(int width, int height, const Vec3* points) {
    if (width < 3 || height < 3 || !points)
        gLog->mfError("CCurvWorld::mfCreatePatchFacets: bad parameters (%i %i)\n", width, height);
    else if (width % 2 == 0 || height % 2 == 0)
        gLog->mfError("CCurvWorld::mfCreatePatchFacets: even sizes are invalid for beziers meshes (%i %i)\n",
                      width, height);
    else if (width > MAX_PGRID_SIZE || height > MAX_PGRID_SIZE)
        gLog->mfError("CCurvWorld::mfCreatePatchFacets: source is > MAX_PGRID_SIZE\n");
    else
        return true;
    return false;
}

/// The quad one step away in a line of `count` quads, or -1 beyond the end of an open line.
int sStep(int index, int step, int count, bool wraps) {
    index += step;
    if (index >= 0 && index < count) return index;
    // The count is added first because % keeps the sign of a negative number. With 8 quads, -1
    // becomes 7 and 8 becomes 0.
    return wraps ? (index + count) % count : -1;
}

template <class T>
bool sCopyToNewArray(std::span<const T> source, T*& array, int& count) {
    // An empty source is a success that leaves the array and count as the record had them.
    if (source.empty()) return true;
    array = new (std::nothrow) T[source.size()];
    if (!array) return false;
    std::ranges::copy(source, array);
    count = int(source.size());
    return true;
}

}  // namespace

SPatchCollide* CCurvWorld::mfCreatePatchFacets(int width, int height, const Vec3* points) {
    if (!sCheckSize(width, height, points)) return nullptr;
    // Flattening changes the grid's size, so the later steps go by mGrid.mWidth and mGrid.mHeight,
    // not by the arguments.
    mGrid.mfFlatten(width, height, points);
    mfFacetsFromGrid();
    return mfMakeRecord();
}

void CCurvWorld::mfFacetsFromGrid() {
    mPlanes.mfClear();
    mNumFacets = 0;
    mFacetsOverflowed = false;

    // All triangle planes must exist before the first facet is made, as a quad also looks at
    // neighbours to the right and below, which come later in this order.
    for (int column = 0; column < mGrid.mWidth - 1; column++) {
        for (int row = 0; row < mGrid.mHeight - 1; row++) {
            const auto p = mfCorners({column, row});
            // Both triangles are listed in the same turning direction, so their normals agree and
            // a flat quad gets the same plane number twice.
            mTrianglePlanes[column][row][0] = mPlanes.mfFindPlane(p[P00], p[P10], p[P11]);
            mTrianglePlanes[column][row][1] = mPlanes.mfFindPlane(p[P11], p[P01], p[P00]);
        }
    }
    // A split quad returns true whatever became of its triangles, so a full table is noticed
    // through mFacetsOverflowed.
    for (int column = 0; column < mGrid.mWidth - 1; column++)
        for (int row = 0; row < mGrid.mHeight - 1 && !mFacetsOverflowed; row++)
            if (!mfFacetsFromQuad({column, row})) break;
}

/// Returns false for a flat quad that gives no facet; that ends its column.
bool CCurvWorld::mfFacetsFromQuad(SQuad quad) {
    const SBorder top = mfNeighbourBorder(quad, EDGE_TOP);
    const SBorder bottom = mfNeighbourBorder(quad, EDGE_BOTTOM);
    const SBorder left = mfNeighbourBorder(quad, EDGE_LEFT);
    const SBorder right = mfNeighbourBorder(quad, EDGE_RIGHT);

    const int* planes = mTrianglePlanes[quad.mColumn][quad.mRow];
    // Equal numbers mean a flat quad, or two collapsed triangles that are both kNoPlane;
    // mfAddFacet turns the second case away.
    if (planes[0] == planes[1]) return mfAddFacet(quad, WHOLE_QUAD, {top, right, bottom, left});

    // Each triangle is bounded by the other's plane. When the other has collapsed, its far side serves.
    const auto diagonal = [&](int otherPlane, const SBorder& farSide, EEdge edge) {
        if (otherPlane != kNoPlane) return SBorder{otherPlane, false};
        // The last resort is a plane standing on the diagonal itself.
        return SBorder{farSide.mPlane != kNoPlane ? farSide.mPlane : mfEdgePlaneNum(quad, edge), false};
    };
    // If one triangle has collapsed, mfValidateFacet refuses its facet for want of a surface plane
    // and the other is still added.
    mfAddFacet(quad, TRIANGLE_0, {top, right, diagonal(planes[1], bottom, EDGE_DIAGONAL_0)});
    mfAddFacet(quad, TRIANGLE_1, {bottom, left, diagonal(planes[0], top, EDGE_DIAGONAL_1)});
    return true;
}

bool CCurvWorld::mfAddFacet(SQuad quad, EQuadPart part, std::initializer_list<SBorder> borders) {
    if (mNumFacets == MAX_PATCH_FACETS) {
        if (!mFacetsOverflowed) gLog->mfError("MAX_PATCH_FACETS");
        mFacetsOverflowed = true;
        return false;
    }

    SPatchFacet facet{};
    // The comparison gives index 0 for WHOLE_QUAD as well as TRIANGLE_0; using the part itself
    // would index with -1.
    facet.mSurfacePlane = mTrianglePlanes[quad.mColumn][quad.mRow][part == TRIANGLE_1];
    for (const SBorder& border : borders) {
        facet.mBorderPlanes[facet.mNumBorders] = border.mPlane;
        facet.mBorderNoAdjust[facet.mNumBorders++] = border.mNoAdjust;
    }
    if (part == WHOLE_QUAD && facet.mSurfacePlane == kNoPlane) return false;
    // The sides must be known before validation, because clipping the outline reads mBorderInward.
    mfSetBorderInward(facet, quad, part);
    if (!mfValidateFacet(facet)) return false;

    // Bevels are worked out from the closed outline, so validation comes first. The facet is
    // stored last, and a refused one takes no place in the table.
    mfAddFacetBevels(facet);
    mFacets[mNumFacets++] = facet;
    return true;
}

/// The plane of the triangle across an edge or, where there is no crease, a plane standing on the edge.
CCurvWorld::SBorder CCurvWorld::mfNeighbourBorder(SQuad quad, EEdge edge) {
    SQuad next = quad;
    if (edge == EDGE_TOP || edge == EDGE_BOTTOM)
        next.mRow = sStep(quad.mRow, edge == EDGE_TOP ? -1 : 1, mGrid.mHeight - 1, mGrid.mWrapHeight);
    else
        next.mColumn = sStep(quad.mColumn, edge == EDGE_LEFT ? -1 : 1, mGrid.mWidth - 1, mGrid.mWrapWidth);

    // Bottom and left edges belong to triangle 1, top and right to triangle 0. The triangle across
    // an edge is the other kind: above the top edge lies the upper quad's triangle 1.
    const int own = edge == EDGE_BOTTOM || edge == EDGE_LEFT;
    const bool exists = next.mRow >= 0 && next.mColumn >= 0;
    const int plane = exists ? mTrianglePlanes[next.mColumn][next.mRow][1 - own] : kNoPlane;
    // A neighbour in the same plane cannot bound the facet, so a standing plane replaces it and
    // the border is marked as not to be adjusted.
    const bool coplanar = plane == mTrianglePlanes[quad.mColumn][quad.mRow][own];
    return {plane == kNoPlane || coplanar ? mfEdgePlaneNum(quad, edge) : plane, coplanar};
}

int CCurvWorld::mfEdgePlaneNum(SQuad quad, EEdge edge) {
    const auto planeOn = [&](ECorner first, ECorner second, EQuadPart triangle) {
        const int surface = mfGridPlane(quad, triangle);
        if (surface == kNoPlane) return kNoPlane;
        const auto p = mfCorners(quad);
        // The third point is the first one lifted along the surface normal, which makes the plane
        // perpendicular to the surface. For an edge from (0,0,0) to (8,0,0) and normal (0,0,1) it
        // is (0,0,4), giving the plane y = 0.
        return mPlanes.mfFindPlane(p[first], p[second], p[first] + mPlanes[surface].mNormal * kEdgePlaneLift);
    };
    // The order of the two corners only decides which way the plane faces; mfSetBorderInward later
    // measures which side the facet is on.
    switch (edge) {
        case EDGE_TOP: return planeOn(P00, P10, TRIANGLE_0);
        case EDGE_RIGHT: return planeOn(P10, P11, TRIANGLE_0);
        case EDGE_BOTTOM: return planeOn(P01, P11, TRIANGLE_1);
        case EDGE_LEFT: return planeOn(P01, P00, TRIANGLE_1);
        case EDGE_DIAGONAL_0: return planeOn(P11, P00, TRIANGLE_0);
        case EDGE_DIAGONAL_1: return planeOn(P00, P11, TRIANGLE_0);
    }
    gLog->mfError("CCurvWorld::mfEdgePlaneNum: bad type");
    return kNoPlane;
}

int CCurvWorld::mfGridPlane(SQuad quad, EQuadPart preferred) const {
    const int* planes = mTrianglePlanes[quad.mColumn][quad.mRow];
    // The preferred part must be TRIANGLE_0 or TRIANGLE_1, as it is used as an index. A collapsed
    // triangle borrows the plane of the other half.
    const int plane = planes[preferred] != kNoPlane ? planes[preferred] : planes[1 - preferred];
    if (plane == kNoPlane) gLog->mfError("CCurvWorld::mfGridPlane unresolvable");
    return plane;
}

void CCurvWorld::mfSetBorderInward(SPatchFacet& facet, SQuad quad, EQuadPart part) {
    // A triangle names one of its corners twice, which changes no test below.
    auto points = mfCorners(quad);
    switch (part) {
        case WHOLE_QUAD: break;
        case TRIANGLE_0: points[P01] = points[P00]; break;
        case TRIANGLE_1: points[P10] = points[P00]; break;
        default: gLog->mfError("CCurvWorld::mfSetBorderInward: bad parameter %d", part); return;
    }

    for (int border = 0; border < facet.mNumBorders; border++) {
        const int plane = facet.mBorderPlanes[border];
        bool front = false, back = false;
        for (const Vec3& point : points) {
            // A missing plane counts as distance 0, so its border ends up with -1.
            const float distance = plane == kNoPlane ? 0.0f : mPlanes.mfDistance(plane, point);
            front |= distance > kPatchEpsilon;
            back |= distance < -kPatchEpsilon;
        }

        int& inward = facet.mBorderInward[border];
        // Corner distances 0, 0, 8, 8 give 1 and 0, 0, -8, -8 give 0. With every corner on the
        // plane it is -1, which mfClipByBorder treats like 1 since it only tests for zero.
        inward = front ? 1 : back ? 0 : -1;
        if (front && back) {
            gLog->mfMessage(LOG_WARNING, "CCurvWorld::mfSetBorderInward: mixed plane sides");
            // Hosts know this answer: 0 the first time, 1 ever after.
            inward = mMetMixedSides;
            mMetMixedSides = true;
        }
    }
}

// Points are stored by column, so left[1] is the next row of the same column. The quad must not
// start in the last column or row.
std::array<Vec3, 4> CCurvWorld::mfCorners(SQuad quad) const {
    const Vec3* left = &mGrid.mPoints[quad.mColumn][quad.mRow];
    const Vec3* right = &mGrid.mPoints[quad.mColumn + 1][quad.mRow];
    return {left[0], right[0], right[1], left[1]};
}

SPatchCollide* CCurvWorld::mfMakeRecord() const {
    // Held by a unique_ptr so that the record is freed if one of the copies below fails.
    std::unique_ptr<SPatchCollide> record(new (std::nothrow) SPatchCollide);
    if (!record || !sCopyToNewArray(mPlanes.mfAll(), record->mPlanes, record->mNumPlanes) ||
        !sCopyToNewArray({mFacets, size_t(mNumFacets)}, record->mFacets, record->mNumFacets))
        return nullptr;

    // The bounds come from the flattened grid points, so they also cover quads that gave no facet.
    SBounds bounds;
    for (int column = 0; column < mGrid.mWidth; column++)
        for (int row = 0; row < mGrid.mHeight; row++) bounds.mfAdd(mGrid.mPoints[column][row]);
    const Vec3 margin(kBoundsMargin, kBoundsMargin, kBoundsMargin);
    record->mMins = bounds.mMins - margin;
    record->mMaxs = bounds.mMaxs + margin;
    return record.release();
}

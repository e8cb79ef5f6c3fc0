#pragma once

#include <array>
#include <initializer_list>

#include "models/collision/PatchGrid.h"
#include "models/collision/PatchPlanes.h"
#include "models/collision/Winding.h"

inline constexpr int MAX_PATCH_FACETS = 1024;

/// Builds the collision records of curved patches. It is large, being mostly scratch tables.
class CCurvWorld {
public:
    /// `points` are the row-major control points. The caller owns the record. NULL when memory runs out,
    /// and, with a report, unless width and height are odd and 3 to MAX_PGRID_SIZE. A patch that
    /// overflows a table is reported and keeps the facets that fit.
    SPatchCollide* mfCreatePatchFacets(int width, int height, const Vec3* points);

private:
    /// A quad is cut from its first corner to the opposite one into triangles 0 and 1.
    struct SQuad {
        int mColumn, mRow;
    };
    enum EEdge { EDGE_TOP, EDGE_RIGHT, EDGE_BOTTOM, EDGE_LEFT, EDGE_DIAGONAL_0, EDGE_DIAGONAL_1 };
    enum EQuadPart { WHOLE_QUAD = -1, TRIANGLE_0, TRIANGLE_1 };
    struct SBorder {
        int mPlane;
        bool mNoAdjust;
    };

    // CurvWorld.cpp: from the grid to facets.
    void mfFacetsFromGrid();
    bool mfFacetsFromQuad(SQuad quad);
    bool mfAddFacet(SQuad quad, EQuadPart part, std::initializer_list<SBorder> borders);
    SBorder mfNeighbourBorder(SQuad quad, EEdge edge);
    int mfEdgePlaneNum(SQuad quad, EEdge edge);
    int mfGridPlane(SQuad quad, EQuadPart preferred) const;
    void mfSetBorderInward(SPatchFacet& facet, SQuad quad, EQuadPart part);
    std::array<Vec3, 4> mfCorners(SQuad quad) const;
    SPatchCollide* mfMakeRecord() const;

    // FacetBevels.cpp: one facet's outline.
    bool mfValidateFacet(const SPatchFacet& facet) const;
    void mfAddFacetBevels(SPatchFacet& facet);
    void mfAddEdgeBevels(SPatchFacet& facet, const CWinding& outline, const Vec3& start, const Vec3& end);
    bool mfAddBevel(SPatchFacet& facet, const Vec3& normal, float dist);
    bool mfClipByBorder(CWinding& winding, const SPatchFacet& facet, int border) const;
    CWinding mfSurfaceWinding(const SPatchFacet& facet) const;

    SPatchGrid mGrid;
    int mTrianglePlanes[MAX_PGRID_SIZE][MAX_PGRID_SIZE][2];
    CPatchPlanes mPlanes;
    int mNumFacets;
    SPatchFacet mFacets[MAX_PATCH_FACETS];
    bool mFacetsOverflowed;
    bool mMetMixedSides;  ///< kept from one patch to the next
};

inline CCurvWorld gCurvWorld;

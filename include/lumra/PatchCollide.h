#pragma once

// What the host collides with in place of a curved patch: convex facets that follow its surface.

#include "lumra/MathTypes.h"

struct SPatchPlane {
    Vec3 mNormal;
    float mDist;
    int mSignBits;     ///< bit i is set when mNormal[i] < 0
    int mNormalIndex;  ///< nearest entry of the normal table
};
LUMRA_PIN_SIZE(SPatchPlane, 24);

inline constexpr int MAX_FACET_BORDERS = 26;

/// Planes are indices into SPatchCollide::mPlanes. The last border is the surface plane itself.
struct SPatchFacet {
    int mSurfacePlane;
    int mNumBorders;
    int mBorderPlanes[MAX_FACET_BORDERS];
    int mBorderInward[MAX_FACET_BORDERS];    ///< 1: the facet is in front of the plane; 0: behind; -1: in it
    int mBorderNoAdjust[MAX_FACET_BORDERS];  ///< 1: the neighbouring triangle lies in the facet's own plane
};
LUMRA_PIN_SIZE(SPatchFacet, 320);

/// Made with `new` and owned by the patch's curve element; owns its two arrays.
struct SPatchCollide {
    SPatchCollide() = default;
    SPatchCollide(const SPatchCollide&) = delete;
    SPatchCollide& operator=(const SPatchCollide&) = delete;
    ~SPatchCollide() {
        delete[] mPlanes;
        delete[] mFacets;
    }

    Vec3 mMins{}, mMaxs{};
    int mNumPlanes = 0;
    SPatchPlane* mPlanes = nullptr;
    int mNumFacets = 0;
    SPatchFacet* mFacets = nullptr;
    int mCheckCount = 0;  ///< the host's; -1 once a leaf lists the record
    uint32_t mReserved = 0;
};
LUMRA_PIN_SIZE(SPatchCollide, 48);

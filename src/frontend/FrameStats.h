#pragma once

#include "lumra/Render3D.h"

/// What one class of elements did in a host view.
struct SElementStats {
    int mNumOccluded;  ///< considered by the culling
    int mNumRendered;
    int mNumVerts;
    int mNumIndices;
};

/// The counters of the status pages; cleared for each host view.
struct SFrameStats {
    SElementStats mFaces;
    SElementStats mTriMeshes;
    SElementStats mClientPolys;
    SElementStats mCurves;
    int mCurveSpheres[CULL_OUT + 1];  ///< by ECullResult
    int mCurveBoxes[CULL_OUT + 1];
    SElementStats mBlends;
    SElementStats mAnimBlends;
    SElementStats mSprays;
    int mNumParticles;
};

inline SFrameStats gFrameStats;

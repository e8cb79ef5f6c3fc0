#pragma once

#include "lumra/MathTypes.h"

struct SWorldSurface;

/// Where the object being drawn stands, and the view as seen from inside it.
struct STransform {
    Vec3 mOrigin;
    Vec3 mAxes[3];
    Vec3 mEye;       ///< in object space
    Vec3 mLightDir;  ///< in object space
    uint32_t mReserved[6];
    float mModelView[16];  ///< column-major
};

/// Pixels, from the bottom left.
struct SViewport {
    int16_t x, y, width, height;
};

inline constexpr int NUM_FRUSTUM_PLANES = 4;

/// One 3-D view: the host's, or one seen through a portal.
struct SCamera {
    Vec3 mOrigin;
    Vec3 mForward;
    Vec3 mLeft;
    Vec3 mUp;
    STransform mWorld;  ///< of world geometry; its model-view matrix is the view matrix
    Vec3 mVisOrigin;    ///< the point whose visibility set is drawn
    int mClipped;       ///< nonzero: the clip plane applies
    int mMirrored;
    Vec3 mClipNormal;  ///< in world space
    float mClipDist;
    uint32_t mReserved;
    SViewport mViewport;
    SViewport mScissor;
    float mProjection[16];  ///< column-major
    SPlane mFrustum[NUM_FRUSTUM_PLANES];
};
static_assert(sizeof(SCamera) == 102 * 4);

inline constexpr int MAX_PORTAL_SURFACES = 128;

/// The portal faces of one view that share a plane and an entity.
struct SPortal {
    SPlane* mPlane;
    int mNumSurfaces;
    SWorldSurface* mSurfaces[MAX_PORTAL_SURFACES];
    int mEntity;  ///< index in the view's entity list; -1 for the world
};

struct SOrientation {
    Vec3 mOrigin;
    Vec3 mAxes[3];
};

// Lists the level's surfaces for a view. Cells and surfaces are stamped, never cleared, so the cost of a
// view depends on what it sees and not on the size of the level.

#include <bit>

#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "effectors/World.h"
#include "engine_link/Guard.h"
#include "foundation/Bounds.h"
#include "foundation/Plane.h"
#include "frontend/LightMask.h"
#include "frontend/LogTimer.h"
#include "frontend/RenderList.h"
#include "frontend/Scene.h"
#include "lumra/Level.h"
#include "lumra/RendElement.h"
#include "lumra/Render3D.h"

static bool sHasBit(const uint8_t* bits, int index) {
    return index >= 0 && (bits[index >> 3] & (1 << (index & 7)));
}

static void sMarkEverything() {
    for (SWorldLeaf& leaf : gWorld->mfLeafs()) leaf.mVisFrame = gVisFrame;
    for (SWorldNode& node : gWorld->mfNodes()) node.mVisFrame = gVisFrame;
}

static void sMarkSeenFrom(int cluster) {
    const uint8_t* clusters = gWorld->mfClusterPVS(cluster);
    const uint8_t* areas = gFrameView.mAreaMask;
    for (SWorldLeaf& leaf : gWorld->mfLeafs()) {
        if (!sHasBit(clusters, leaf.mCluster) || (areas && !sHasBit(areas, leaf.mArea))) continue;
        for (SWorldCell* cell = &leaf; cell && cell->mVisFrame != gVisFrame; cell = cell->mParent)
            cell->mVisFrame = gVisFrame;
    }
}

void CRender3D::mfMarkVisibleLeafs() {
    if (r_LockPVS.mInt && mVisValid) return;
    const int cluster = gWorld->mfPointInLeaf(gCamera.mVisOrigin)->mCluster;
    if (mVisValid && cluster == mVisCluster && !(gFrameView.mFlags & VF_FORCE_VIS)) return;

    mVisValid = true;
    mVisCluster = cluster;
    ++gVisFrame;
    if (r_NoVis.mInt || !gWorld->mVisData)
        sMarkEverything();
    else
        sMarkSeenFrom(cluster);
}

void CRender3D::mfAddDetailLight() {
    if (!r_DetailTextures.mInt || !(mFeatures & RFT_DETAIL)) return;
    // The host leaves room for one more light, so portal views share the main view's.
    if (mDetailLightAdded || gFrameView.mNumLights >= MAX_DYNAMIC_LIGHTS) return;
    mDetailLightAdded = true;

    static SDynLight onlyLight;
    if (!gFrameView.mLights) gFrameView.mLights = &onlyLight;
    SDynLight& light = gFrameView.mLights[gFrameView.mNumLights++];
    light = {};
    light.mOrigin = gCamera.mOrigin;
    light.mRadius = r_DetailDistance.mFloat;
    light.mFlags = DLF_DETAIL;
}

namespace {

/// One descent of the tree, front to back side, through the marked cells inside the frustum.
class CTreeWalk {
public:
    /// `planes` has a bit for each frustum plane that may still cut the cell, `lights` for each light that
    /// may still reach it.
    void mfWalkNodes(SWorldCell* cell, unsigned planes, uint32_t lights) {
        while (cell->mVisFrame == gVisFrame && mfClipToFrustum(*cell, planes)) {
            if (!cell->mfIsNode()) return mfAddLeafSurfaces(*static_cast<SWorldLeaf*>(cell), lights);
            const auto& node = *static_cast<SWorldNode*>(cell);
            mfWalkNodes(node.mChildren[0], planes, mfLightsInFront(*node.mPlane, lights));
            cell = node.mChildren[1];
        }
    }

    SBounds mReached;  ///< around the leaves

private:
    /// False when the cell is outside; else drops the planes that it lies wholly inside of.
    static bool mfClipToFrustum(const SWorldCell& cell, unsigned& planes) {
        for (unsigned left = planes; left; left &= left - 1) {
            const int i = std::countr_zero(left);
            const int side = BoxPlaneSide(cell.mMins, cell.mMaxs, gCamera.mFrustum[i]);
            if (side == PLANE_SIDE_BACK) return false;
            if (side == PLANE_SIDE_FRONT) planes &= ~(1u << i);
        }
        return true;
    }

    static uint32_t mfLightsInFront(const SPlane& plane, uint32_t lights) {
        return SelectLights(
            lights, [&](const SDynLight& light) { return plane.DistanceTo(light.mOrigin) > -light.mRadius; });
    }

    void mfAddLeafSurfaces(const SWorldLeaf& leaf, uint32_t lights) {
        mReached.mfAdd(leaf.mMins);
        mReached.mfAdd(leaf.mMaxs);
        for (SWorldSurface* surface : leaf.mfSurfaces()) {
            if (surface->mViewCount != gViewCount)
                mfAddSurface(surface, lights);
            else if (CRendElement* element = surface->mElement;
                     element && element->mTakesLights && (lights & ~element->mDLightMask))
                element->mfMarkLights(lights);  // listed from another leaf, which these lights did not reach
        }
    }

    static void mfAddSurface(SWorldSurface* surface, uint32_t lights) {
        surface->mViewCount = gViewCount;
        if (!surface->mElement)
            gSkyVisible = 1;
        else if (gFrameView.mNumLights > 0)
            surface->mElement->mfAddToListLit(surface, lights);
        else
            surface->mElement->mfAddToList(surface);
    }
};

}  // namespace

void CRender3D::mfOccludeBspWorld() try {
    CTreeWalk walk;
    if (gWorld && gWorld->mNumNodes > 0 && !(gFrameView.mFlags & VF_NO_WORLD)) {
        const CLogTimer timer;
        const int firstItem = gNumRenderItems;

        mfMarkVisibleLeafs();
        mfAddDetailLight();
        const unsigned planes = r_NoCull.mInt ? 0 : (1 << NUM_FRUSTUM_PLANES) - 1;
        walk.mfWalkNodes(&gWorld->mNodes[0], planes, AllLightsMask());

        mfLog(" Time 'OccludeBspWorld': %d ms (%d RendItems)\n", timer.mfElapsedMs(),
              gNumRenderItems - firstItem);
    }
    mVisMins = walk.mReached.mMins;
    mVisMaxs = walk.mReached.mMaxs;
} catch (...) {
    ReportAndRethrow("CRender3D::mfOccludeBspWorld");
}

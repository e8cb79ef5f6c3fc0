// Portal faces sort first. They are gathered into portals here, and the back end renders a view through each.

#include "frontend/Portals.h"

#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "engine_link/Guard.h"
#include "foundation/VectorMath.h"
#include "frontend/RenderList.h"
#include "frontend/Scene.h"
#include "frontend/elements/ClientPoly.h"
#include "frontend/elements/PolyMesh.h"
#include "lumra/Level.h"
#include "lumra/Render3D.h"
#include "lumra/RenderObject.h"

namespace {

/// The portals of one view. Portals and faces for which there is no room are passed over.
class CPortalSet {
public:
    void mfAddPortalSurface(SWorldSurface* surface, int entity) {
        SPortal* portal = mfFindOrAdd(surface->mPlane, entity);
        if (portal && portal->mNumSurfaces < MAX_PORTAL_SURFACES)
            portal->mSurfaces[portal->mNumSurfaces++] = surface;
    }

    std::span<SPortal> mfPortals() { return {mPortals, mCount}; }

private:
    static constexpr size_t kMaxPortals = 8;

    SPortal* mfFindOrAdd(SPlane* plane, int entity) {
        for (SPortal& portal : mfPortals())
            if (portal.mPlane == plane && portal.mEntity == entity) return &portal;
        if (mCount == kMaxPortals) return nullptr;
        mPortals[mCount] = {plane, 0, {}, entity};
        return &mPortals[mCount++];
    }

    SPortal mPortals[kMaxPortals];
    size_t mCount = 0;
};

}  // namespace

/// Gathers the leading portal faces, but for those in the plane of `through`. Returns the items used up.
static int sCollectPortals(std::span<const SRendItem> items, const SPortal* through, CPortalSet& portals) {
    int used = 0;
    for (const SRendItem& item : items) {
        const SEffector* effector = EffectorForId(item.mfEffectorId());
        if (effector && effector->eSort > ES_Portal) break;
        ++used;
        if (item.mElement->mType != ERE_PolyMesh) continue;

        SWorldSurface* surface = static_cast<CREPolyMesh*>(item.mElement)->mSurface;
        if (through && surface->mPlane == through->mPlane) continue;
        portals.mfAddPortalSurface(surface, item.mfObject() ? item.mfObject() : -1);
    }
    return used;
}

int CRender3D::mfRenderPortals(const SRendItem* items, int count) try {
    if (r_NoPortals.mInt || mPortalDepth + 1 >= MAX_PORTAL_DEPTH) return 0;
    if (mCurPortal && !r_PortalsRecursive.mInt) return 0;

    CPortalSet found;
    const int used = sCollectPortals({items, size_t(count)}, mCurPortal, found);
    const std::span<SPortal> portals = found.mfPortals();
    if (portals.empty()) return used;

    SCamera enclosing = gCamera;
    SPortal* const through = mCurPortal;
    // Each view places the sun around its own eye.
    const Vec3 sunPos = gSunPos, lightDir = gLightDir;
    mNumPortals += int(portals.size());
    mNumPortalViews += int(portals.size());
    ++mPortalDepth;
    for (SPortal& portal : portals) {
        // A view's own sprite quads are drawn by its end; the next view needs their room in the pool.
        const int numPolys = gNumClientPolys;
        if (!mfRenderWarpZone(&portal, &enclosing)) --mNumPortalViews;
        gNumClientPolys = numPolys;
    }
    --mPortalDepth;
    mCurPortal = through;
    gCamera = enclosing;
    gSunPos = sunPos;
    gLightDir = lightDir;
    return used;
} catch (...) {
    ReportAndRethrow("CRender3D::mfRenderPortals");
}

/// The face's plane in world space. With an owner, that entity's transform becomes current.
static SPlane sWorldPlane(CRendElement* face, const CCObject* owner) {
    SPlane plane;
    face->mfGetPlane(&plane);
    if (!owner) return plane;

    CRender3D::mfSetModelMatrix(owner->mOrigin, owner->mAxes);
    const Vec3 onPlane = owner->mOrigin + FromAxes(plane.normal * plane.dist, owner->mAxes);
    plane.normal = FromAxes(plane.normal, owner->mAxes);
    plane.dist = Dot(plane.normal, onPlane);
    return plane;
}

static SOrientation sPortalCamera(const CCObject& portal) {
    Vec3 forward, right, up;
    AnglesToAxes(portal.mPortalAngles, &forward, &right, &up);
    SOrientation camera = {portal.mOldOrigin, {forward, -right, up}};
    if (portal.mPortalTurnRate != 0) {
        const float degrees = float(portal.mPortalTurnRate) * gEventTime;
        RotatePointAboutAxis(camera.mAxes[1], forward, -right, degrees);
        RotatePointAboutAxis(camera.mAxes[2], forward, up, degrees);
    }
    return camera;
}

int CRender3D::mfGetPortalOrientation(CRendElement* face, int entity, SOrientation* surface,
                                      SOrientation* camera, Vec3* visOrigin, int* mirror) {
    const CCObject* owner = entity >= 0 ? gFrameView.mObjects[entity] : nullptr;
    const SPlane plane = sWorldPlane(face, owner);
    surface->mAxes[0] = plane.normal;
    MakePerpendicular(surface->mAxes[1], plane.normal);
    surface->mAxes[2] = Cross(surface->mAxes[0], surface->mAxes[1]);

    *mirror = !owner || !(owner->mFlags & OF_PORTAL);
    if (*mirror) {
        surface->mOrigin = plane.normal * plane.dist;
        *camera = *surface;
        camera->mAxes[0] = -plane.normal;
        // The reflected eye is inside the wall. Look from just short of halfway there: in front of the
        // mirror.
        constexpr float kAlmostHalf = 0.499f;
        *visOrigin = gCamera.mOrigin - plane.normal * (2 * plane.DistanceTo(gCamera.mOrigin) * kAlmostHalf);
    } else {
        surface->mOrigin = owner->mOrigin - plane.normal * plane.DistanceTo(owner->mOrigin);
        *camera = sPortalCamera(*owner);
        *visOrigin = camera->mOrigin;
    }
    return 1;
}

// The view through a portal or mirror. It is drawn over the whole viewport, in a depth slice behind the
// enclosing view; the portal's faces then write the depth that keeps it from being drawn over.

#include <algorithm>
#include <span>
#include <utility>

#include "effectors/FrameState.h"
#include "engine_link/Services.h"
#include "frontend/Portals.h"
#include "lumra/Level.h"
#include "lumra/RendElement.h"
#include "pipeline/ViewSetup.h"
#include "pipeline/Views.h"

namespace {

/// Gives a variable another value until the end of the scope, exception or not.
template <class T>
class TScopedValue {
public:
    TScopedValue(T& variable, T value) : mVariable(variable), mSaved(std::exchange(variable, value)) {}
    TScopedValue(const TScopedValue&) = delete;
    ~TScopedValue() { mVariable = mSaved; }

private:
    T& mVariable;
    T mSaved;
};

}  // namespace

static bool sCarryCameraThrough(const SPortal& portal, SCamera& camera) {
    SOrientation from, to;
    int mirror = 0;
    if (!CRender3D::mfGetPortalOrientation(portal.mSurfaces[0]->mElement, portal.mEntity, &from, &to,
                                           &camera.mVisOrigin, &mirror))
        return false;

    camera.mOrigin = PortalTransformPoint(camera.mOrigin, from, to);
    for (Vec3* axis : {&camera.mForward, &camera.mLeft, &camera.mUp})
        *axis = PortalTransformVector(*axis, from, to);
    // A mirror in a mirror is the right way round again.
    camera.mMirrored = bool(camera.mMirrored) != bool(mirror);

    // What stands between the carried eye and the portal must not be seen.
    camera.mClipped = 1;
    camera.mClipNormal = -to.mAxes[0];
    camera.mClipDist = Dot(camera.mClipNormal, to.mOrigin);
    return true;
}

static void sDrawFacesOf(SEffector* effector, std::span<SWorldSurface* const> faces) {
    const TScopedValue routine(effector->mfRenderFunc, gRenderer->mfGetDrawFunc(EDF_Portal));
    gRenderer->mfRB_BeginEffectorFog(effector, 0);
    for (auto face = faces.rbegin(); face != faces.rend(); ++face)
        if ((*face)->mEffector == effector) (*face)->mElement->mfFillRB();
    gRenderer->mfRB_End();
}

/// One batch for each effector, in the order in which they first appear.
static void sDrawFaces(std::span<SWorldSurface* const> faces) {
    for (auto face = faces.begin(); face != faces.end(); ++face) {
        SEffector* effector = (*face)->mEffector;
        if (effector && std::ranges::find(faces.begin(), face, effector, &SWorldSurface::mEffector) == face)
            sDrawFacesOf(effector, faces);
    }
}

bool RenderPortalView(SPortal* portal, const SCamera& enclosing) {
    if (!gBackEnd || !portal || portal->mNumSurfaces <= 0) return false;
    CCObject* const entity = portal->mEntity > 0 ? ViewObject(portal->mEntity) : nullptr;
    if (entity) gCurObject = entity;

    // The caller may have passed gCamera itself.
    const SCamera outside = enclosing;
    SCamera inside = enclosing;
    if (!sCarryCameraThrough(*portal, inside)) return false;

    gRenderer->mfLog("    ********** Start Render Portal **********\n");
    {
        const TScopedValue current(gRenderer->mCurPortal, portal);
        gViewCount++;
        RenderView(inside);
    }
    gRenderer->mfLog("    ********** End Render Portal **********\n");

    gCamera = outside;
    gRenderer->mfSetupView(0);
    MakeObjectCurrent(entity);
    sDrawFaces({portal->mSurfaces, size_t(portal->mNumSurfaces)});

    gRenderer->mNumPortalViews--;
    return true;
}

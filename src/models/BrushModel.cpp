/*
 * Queues the surfaces of one brush for drawing. mfOcclude works out once where the current object
 * stands, gives up when that box is out of view, and picks one fog for the whole box. Each surface
 * that has an element and an effector and passes the visibility test then goes to the render list
 * with its dynamic lights marked.
 */
#include "effectors/World.h"
#include "frontend/LightMask.h"
#include "frontend/RenderList.h"
#include "frontend/elements/Curve.h"
#include "frontend/elements/PolyMesh.h"
#include "models/IndexChecks.h"
#include "models/ModelOcclusion.h"

namespace {

/// A face is drawn when the eye is more than this in front of it.
constexpr double kBackFaceEpsilon = 0.031;

/// Where a brush stands. Its elements test the view and the lights where they were built, which says
/// nothing once it has moved: its box in the world then has to do.
struct SBrushPlace {
    Vec3 mMins, mMaxs;
    Vec3 mEye;  ///< in the brush's space
    bool mHasMoved;
};

SBrushPlace sPlaceOf(const CModel& brush, const CCObject& object) {
    const Vec3* axes = object.mAxes;
    const Vec3 toEye = gCamera.mOrigin - object.mOrigin;
    // Ones on the diagonal of unit axes mean no rotation, so the box only has to be shifted.
    if (axes[0].x == 1.0f && axes[1].y == 1.0f && axes[2].z == 1.0f)
        return {object.mOrigin + brush.mMins, object.mOrigin + brush.mMaxs, toEye,
                object.mOrigin != Vec3(0, 0, 0)};
    // A cube of the radius need not turn with the brush: with radius 10 at x = 100 it spans 90 to
    // 110.
    const Vec3 reach(brush.mRadius, brush.mRadius, brush.mRadius);
    return {object.mOrigin - reach, object.mOrigin + reach, ToAxes(toEye, axes), true};
}

bool sIsVisible(const CRendElement& element, const SBrushPlace& place) {
    switch (element.mType) {
        case ERE_PolyMesh:
            return static_cast<const CREPolyMesh&>(element).mPlane.DistanceTo(place.mEye) > kBackFaceEpsilon;
        case ERE_Curve:
            return r_Curves.mInt && (place.mHasMoved || !static_cast<const CRECurve&>(element).mfCull());
        default: return false;
    }
}

void sSubmit(const SWorldSurface& surface, const SBrushPlace& place, int fog) {
    CRendElement* element = surface.mElement;
    const bool asWorld = (gCurObject->mFlags & OF_AS_WORLD) && surface.mEffector->eSort != ES_Portal;

    // The first submission in a frame clears the mask; a later one in the same frame adds its
    // lights to those already marked.
    if (element->mDLightFrame != gFrameCount) {
        element->mDLightFrame = gFrameCount;
        element->mDLightMask = 0;
    }
    if (place.mHasMoved && !asWorld)
        element->mDLightMask |= LightsReachingBox(AllLightsMask(), place.mMins, place.mMaxs);
    else
        element->mfMarkLights(AllLightsMask());

    AddToRenderList(element, asWorld ? 0 : gCurObjectNum, surface.mEffector, fog, element->mDLightMask != 0);
    if (!asWorld && StencilShadowsAreOn()) AddToRenderList(element, gCurObjectNum, gStencilShadowEffector);
}

}  // namespace

void* CModelBrush::mfDelete(unsigned flags) {
    return DestroyObject(this, flags);
}

void CModelBrush::mfOcclude() {
    // The range must be checked first, as subspan has undefined behaviour outside the surfaces.
    if (!gWorld || !IsRange(mFirstSurface, mNumSurfaces, gWorld->mNumSurfaces)) return;

    const SBrushPlace place = sPlaceOf(*this, *gCurObject);
    if (CRender3D::mfCullBox(place.mMins, place.mMaxs)) return;

    const int fog = gWorld->mfFogNumForBox(place.mMins, place.mMaxs);
    for (const SWorldSurface& surface : gWorld->mfSurfaces().subspan(mFirstSurface, mNumSurfaces))
        if (surface.mElement && surface.mEffector && sIsVisible(*surface.mElement, place))
            sSubmit(surface, place, fog);
}

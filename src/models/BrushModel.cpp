#include "effectors/World.h"
#include "frontend/RenderList.h"
#include "frontend/elements/Curve.h"
#include "frontend/elements/PolyMesh.h"
#include "models/IndexChecks.h"
#include "models/ModelOcclusion.h"

namespace {

/// A face is drawn when the eye is more than this in front of it.
constexpr double kBackFaceEpsilon = 0.031;

/// `eye` is in the brush's space; `inPlace` tells that this is the world's.
bool sIsVisible(const CRendElement& element, const Vec3& eye, bool inPlace) {
    switch (element.mType) {
        case ERE_PolyMesh:
            return static_cast<const CREPolyMesh&>(element).mPlane.DistanceTo(eye) > kBackFaceEpsilon;
        // A curve tests itself where it was built, which says nothing once the brush has moved.
        case ERE_Curve: return r_Curves.mInt && !(inPlace && static_cast<const CRECurve&>(element).mfCull());
        default: return false;
    }
}

void sSubmit(const SWorldSurface& surface, int fog) {
    CRendElement* element = surface.mElement;
    if (element->mDLightFrame != gFrameCount) {
        element->mDLightFrame = gFrameCount;
        element->mDLightMask = 0;
    }
    element->mfMarkLights(AllLightsMask());

    const bool asWorld = (gCurObject->mFlags & OF_AS_WORLD) && surface.mEffector->eSort != ES_Portal;
    AddToRenderList(element, asWorld ? 0 : gCurObjectNum, surface.mEffector, fog, element->mDLightMask != 0);
    if (!asWorld && StencilShadowsAreOn()) AddToRenderList(element, gCurObjectNum, gStencilShadowEffector);
}

}  // namespace

void* CModelBrush::mfDelete(unsigned flags) {
    return DestroyObject(this, flags);
}

void CModelBrush::mfOcclude() {
    if (!gWorld || !IsRange(mFirstSurface, mNumSurfaces, gWorld->mNumSurfaces)) return;

    const Vec3& origin = gCurObject->mOrigin;
    const Vec3* axes = gCurObject->mAxes;
    const bool rotated = axes[0].x != 1.0f || axes[1].y != 1.0f || axes[2].z != 1.0f;
    const Vec3 reach(mRadius, mRadius, mRadius);
    const Vec3 mins = origin + (rotated ? -reach : mMins);
    const Vec3 maxs = origin + (rotated ? reach : mMaxs);
    if (CRender3D::mfCullBox(mins, maxs)) return;

    const int fog = gWorld->mfFogNumForBox(mins, maxs);
    const Vec3 eye = rotated ? ToAxes(gCamera.mOrigin - origin, axes) : gCamera.mOrigin - origin;
    const bool inPlace = !rotated && origin == Vec3(0, 0, 0);
    for (const SWorldSurface& surface : gWorld->mfSurfaces().subspan(mFirstSurface, mNumSurfaces))
        if (surface.mElement && surface.mEffector && sIsVisible(*surface.mElement, eye, inPlace))
            sSubmit(surface, fog);
}

/*
 * Turns a level surface into a placed flare and, when that surface is listed, works out whether
 * and in what colour its corona shows. mfAddToList goes on to mfOcclude only if the surface's
 * effector has a flare prototype as its client effect. mfOcclude projects the object's origin,
 * fills the view record of the current portal depth and lists the corona effector's client effect
 * under the object's index.
 */
#include "frontend/elements/Flare.h"

#include <algorithm>

#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "engine_link/Services.h"
#include "foundation/ScalarMath.h"
#include "foundation/VectorMath.h"
#include "frontend/Light.h"
#include "frontend/RenderList.h"
#include "frontend/Scene.h"
#include "frontend/elements/PlacedObject.h"
#include "frontend/elements/ReportedNew.h"
#include "lumra/Level.h"
#include "lumra/Render3D.h"

namespace {

/// Seconds after which any fade is over.
constexpr float kLongAgo = 2;

constexpr int kAdded = 0;
constexpr int kNotAdded = 1;

/// Stores where `point` falls in the window. False, storing nothing, when it is out of view.
bool sProject(const Vec3& point, SFlareView& view) {
    float eye[4], clip[4];
    CRender3D::mfTransformPoint(point, gCamera.mWorld.mModelView, gCamera.mProjection, eye, clip);
    // With w zero or negative nothing lies between -w and w, so such a point is rejected here,
    // before the projection to the window.
    if (!std::all_of(clip, clip + 3, [w = clip[3]](float c) { return -w < c && c < w; })) return false;

    Vec3 normalized, window;
    CRender3D::mfProjectToScreen(clip, normalized, window);
    const SViewport& viewport = gCamera.mViewport;
    if (window.x < 0 || window.x > viewport.width || window.y < 0 || window.y > viewport.height) return false;

    view.mWindowX = viewport.x + static_cast<int>(window.x);
    view.mWindowY = viewport.y + static_cast<int>(window.y);
    view.mEyeDepth = eye[2];
    return true;
}

}  // namespace

CREFlareProp::CREFlareProp() : CRendElement(ERE_FlareProp, REF_OBJECT_SPACE) {
    mParams.mColorScale = 1;
}

CRendElement* CREFlareProp::mfCreateObject(SEffector* effector, SWorldSurface* surface,
                                           const SFileSurface* record) {
    CREFlare* flare = ReportedNew(new CREFlare, "placing a flare");
    if (!flare) return nullptr;
    surface->mObject = NewPlacedObject(OK_Flare, flare, record->mOrigin);
    if (!surface->mObject) {
        // Nothing else holds the flare yet, so it has to be freed here.
        flare->mfDelete(kFreeMemory);
        return nullptr;
    }

    flare->mColor = {record->mColor.x, record->mColor.y, record->mColor.z, 1};
    flare->mNormal = record->mNormal;
    flare->mLightStyle = record->mStyle;
    // Otherwise mLinkedStyle stays -1, and mfShade takes the colour from mLightStyle.
    if (!(effector->mFlags & EF_NOBREAKABLE) && record->mStyle >= FIRST_FLARE_STYLE) {
        if (record->mLinkedStyle != record->mStyle) gfLinkLightStyle(record->mLinkedStyle, record->mStyle);
        flare->mLinkedStyle = record->mStyle;
    }
    return flare;
}

CRendElement* CREFlareProp::mfCopy() {
    return ReportedNew(new CREFlareProp(*this), "copying a flare");
}

CREFlare::CREFlare() : CRendElement(ERE_Flare, REF_OBJECT_SPACE) {}

void CREFlare::mfAddToList(SWorldSurface* surface) {
    const CRendElement* effect = surface->mEffector ? surface->mEffector->mClientEffect : nullptr;
    if (effect && effect->mType == ERE_FlareProp)
        mfOcclude(surface->mObject, static_cast<const CREFlareProp*>(effect));
}

int CREFlare::mfOcclude(CCObject* object, const CREFlareProp* prototype) {
    const SEffector* corona = prototype->mParams.mCorona;
    if (!r_Coronas.mInt || !corona || !corona->mClientEffect) return kNotAdded;

    SFlareView& view = mfCurrentView();
    if (!sProject(object->mOrigin, view)) return kNotAdded;

    // A flare that comes back onto the screen fades in from nothing. Two portals may show it in one frame.
    if (view.mLastFrame != gFrameCount - 1 && view.mLastFrame != gFrameCount) {
        view.mVisible = 0;
        // Two seconds back, so that no earlier fade is still running when the flare reappears.
        view.mChangeTime = gFrameView.mTime - kLongAgo;
    }
    view.mLastFrame = gFrameCount;
    view.mColor = mfShade(*object, prototype->mParams);

    const int index = AppendViewObject(object);
    // An index of 0 means that the object was not taken; the view record has been filled even so.
    if (index == 0) return kNotAdded;
    AddToRenderList(corona->mClientEffect, index, corona);
    return kAdded;
}

SFlareView& CREFlare::mfCurrentView() {
    // Portal depths from 7 on share the last record.
    return mViews[std::clamp(gRenderer->mPortalDepth, 0, kNumViews - 1)];
}

SColorF CREFlare::mfShade(const CCObject& object, const SFlareParams& params) const {
    const bool styled = params.mColorMode == EFC_LightStyle;
    const SColorF color = styled ? LightStyleColor(mLinkedStyle >= 0 ? mLinkedStyle : mLightStyle) : mColor;

    float scale = color.a;
    // Scales by the cosine between the normal and the direction to the camera: about half the
    // colour at 60 degrees. Seen from behind, the scale is negative and the clamps below turn the
    // colour black. The alpha returned does not take part.
    if (params.mEmitType == EFE_Poly) scale *= Dot(FastNormalized(gCamera.mOrigin - object.mOrigin), mNormal);
    return {ClampF(color.r * scale, 0, 1), ClampF(color.g * scale, 0, 1), ClampF(color.b * scale, 0, 1),
            ClampF(color.a, 0, 1)};
}

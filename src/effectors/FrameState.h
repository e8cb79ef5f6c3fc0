#pragma once

// What is being drawn right now. The back end and the front end write it; it is declared this low
// because the evaluators read it.

#include <span>

#include "lumra/Camera.h"
#include "lumra/ViewParams.h"

class CModel;

/// Seconds, as the host gave them to the lock. Waves and sequences run on the animation clock;
/// fades and lifetimes on the event clock.
inline float gAnimTime;
inline float gEventTime;
/// The host's last key, copied at each lock; whoever uses it sets it to 0.
inline int gKey;

/// Stamps work that is done once per frame.
inline int gFrameCount;
/// Counts views, portal views included; stamps the surfaces already listed.
inline int gViewCount;

/// The renderer's copy of the host's view. CRender3D::mfResetFrameStats makes its counts safe to use.
inline SViewParams gFrameView;
inline SCamera gCamera;

/// The object being culled or drawn; NULL for world geometry.
inline CCObject* gCurObject;
/// Its index in the view's entity list.
inline int gCurObjectNum;
inline CModel* gCurModel;
/// The object of the current render item when the element's vertices are in world space.
inline CCObject* gCurWorldObject;
/// The transform of what is being culled or drawn.
inline STransform gTransform;
/// Where the FromCenter deform pushes vertices away from; set by the skeletal fills.
inline Vec3 gDeformCenter;

/// The last light sample, on the scale 0..255 and in the plug-in's vertex colour order.
struct SObjectLight {
    Vec3 mAmbient;
    Vec3 mDirected;
    SColor8 mAmbientColor;
};
inline SObjectLight gObjectLight;

/// The view's dynamic lights. An index here is a bit in a light mask.
inline std::span<SDynLight> FrameLights() {
    return {gFrameView.mLights, static_cast<size_t>(gFrameView.mNumLights)};
}

/// The mask with a bit for every light of the view.
inline uint32_t AllLightsMask() {
    return gFrameView.mNumLights >= MAX_DYNAMIC_LIGHTS ? ~0u : (1u << gFrameView.mNumLights) - 1;
}

/// The opaque colour of a light style in this view; white for a style that the host does not have.
inline SColorF LightStyleColor(int style) {
    if (!gFrameView.mLightStyles || style < 0 || style >= MAX_LIGHT_STYLES) return {1, 1, 1, 1};
    const Vec3& color = gFrameView.mLightStyles[style].mColor;
    return {color.x, color.y, color.z, 1};
}

#include "host/View.h"

#include <algorithm>
#include <numbers>

#include "host/Engine.h"

namespace host {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;
constexpr float kDefaultFov = 90;

SRect sWholeWindow() {
    const CVariables& variables = Engine().mVariables;
    return {0, 0, variables.mfFind("vid_width")->mInt, variables.mfFind("vid_height")->mInt};
}

float sVerticalFov(float fovX, const SRect& rect) {
    const float halfHeight = std::tan(fovX / 2 * kRadiansPerDegree) * rect.height / rect.width;
    return 2 * std::atan(halfHeight) / kRadiansPerDegree;
}

}  // namespace

void AxesOfAngles(const Vec3& angles, Vec3 axes[3]) {
    const auto [pitch, yaw, roll] = angles * kRadiansPerDegree;
    const Vec3 forward{std::cos(pitch) * std::cos(yaw), std::cos(pitch) * std::sin(yaw), -std::sin(pitch)};
    const Vec3 levelLeft{-std::sin(yaw), std::cos(yaw), 0};
    axes[0] = forward;
    axes[1] = levelLeft * std::cos(roll) + Cross(forward, levelLeft) * std::sin(roll);
    axes[2] = Cross(forward, axes[1]);
}

void Place(CCObject& object, const SPose& pose) {
    object.mOrigin = pose.mOrigin;
    object.mAngles = pose.mAngles;
    AxesOfAngles(pose.mAngles, object.mAxes);
}

CView::CView() {
    mParams.mFovX = kDefaultFov;
    mfClear();
}

void CView::mfLookFrom(const SPose& pose) {
    mParams.mOrigin = pose.mOrigin;
    mParams.mAngles = pose.mAngles;
}

CCObject& CView::mfAddObject(const SPose& pose, int modelIndex) {
    CCObject& object = mObjects.emplace_back();
    Place(object, pose);
    object.mOldOrigin = pose.mOrigin;
    object.mColor = {255, 255, 255, 255};
    object.mModel = static_cast<uint8_t>(modelIndex);
    return object;
}

void CView::mfClear() {
    mObjects.clear();
    mSprites.clear();
    mLights.clear();
    mfAddObject();
}

SViewParams* CView::mfPrepare(float time) {
    SViewParams& view = mPrepared = mParams;
    if (view.mRect.width == 0) view.mRect = sWholeWindow();
    if (view.mFovY == 0) view.mFovY = sVerticalFov(view.mFovX, view.mRect);
    view.mTime = time;
    view.mLightStyles = Engine().mLightStyles.mfAnimate(time);

    // The renderer appends entities of its own, and one light.
    mObjectList.assign(std::max<size_t>(mObjects.size(), MAX_VIEW_OBJECTS), nullptr);
    std::transform(mObjects.begin(), mObjects.end(), mObjectList.begin(), [](CCObject& o) { return &o; });
    view.mNumObjects = static_cast<int>(mObjects.size());
    view.mObjects = mObjectList.data();

    mLightList = mLights;
    mLightList.emplace_back();
    view.mNumLights = static_cast<int>(mLights.size());
    view.mLights = mLightList.data();

    mSpriteList.clear();
    for (SSprite& sprite : mSprites) mSpriteList.push_back(&sprite);
    view.mNumSprites = static_cast<int>(mSprites.size());
    view.mSprites = mSpriteList.data();
    return &view;
}

}  // namespace host

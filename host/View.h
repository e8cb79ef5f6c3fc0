#pragma once

#include <deque>
#include <vector>

#include "lumra/RenderObject.h"
#include "lumra/ViewParams.h"

namespace host {

/// Where the eye is. With all angles 0 it looks along +x, with +y to its left and +z up; positive pitch
/// looks down, positive yaw turns left.
struct SPose {
    Vec3 mOrigin{};
    Vec3 mAngles{};  ///< pitch, yaw, roll in degrees
};

/// Forward, left and up for pitch, yaw and roll.
void AxesOfAngles(const Vec3& angles, Vec3 axes[3]);

/// Moves an entity, keeping its axes and its angles in step.
void Place(CCObject& object, const SPose& pose);

/// One 3-D view with the lists that it points at, which get the room that a renderer needs in them.
class CView {
public:
    CView();
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;

    void mfLookFrom(const SPose& pose);
    /// A white entity. It keeps its address, and stays in the view until mfClear.
    CCObject& mfAddObject(const SPose& pose = {}, int modelIndex = 0);
    void mfClear();

    /// The record for CRender3D::mfRenderFrame, with the lists and the engine's light styles at `time`.
    /// An empty `mRect` stands for the whole window, and an `mFovY` of 0 for square pixels.
    SViewParams* mfPrepare(float time);

    SViewParams mParams{};  ///< rectangle, field of view (90 degrees), eye, flags, contents and area mask
    std::deque<CCObject> mObjects;  ///< entry 0 stands for the world
    std::vector<SSprite> mSprites;
    std::vector<SDynLight> mLights;
    SViewParams mPrepared{};  ///< what the renderer was last given, and wrote back into

private:
    std::vector<CCObject*> mObjectList;
    std::vector<SSprite*> mSpriteList;
    std::vector<SDynLight> mLightList;
};

}  // namespace host

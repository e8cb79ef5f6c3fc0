#pragma once

// What the host says about one 3-D view.

#include "lumra/MathTypes.h"

struct CCObject;

/// One bit each in a light mask; further lights of a view are ignored.
inline constexpr int MAX_DYNAMIC_LIGHTS = 32;
inline constexpr int MAX_LIGHT_STYLES = 256;
/// An entity's number has ten bits in a sort key; further entities are not drawn.
inline constexpr int MAX_VIEW_OBJECTS = 1024;

/// Flag of the pseudo light that the renderer appends to find the faces that get detail textures.
inline constexpr int DLF_DETAIL = 0x1;

/// On a model, a light adds mColor × 16 × (mRadius / distance)² to the directed light, in levels of 0 to 255;
/// the distance runs from the entity's origin, and counts as 16 below that.
struct SDynLight {
    Vec3 mOrigin;
    Vec3 mColor;
    float mRadius;
    uint32_t mReserved[3];
    Vec3 mLocalOrigin;  ///< in the current object's space; written by the renderer
    int mFlags;
};
LUMRA_PIN_SIZE(SDynLight, 56);

/// Sprite flag: repeat the texture along a beam.
inline constexpr uint32_t SPF_REPEAT = 0x4000;

struct SSprite {
    uint32_t mFlags;
    float mRotation;  ///< degrees about the view direction
    float mSize;      ///< half width
    Vec3 mOrigin;
    Vec3 mEnd;  ///< of a beam
    SColor8 mColor;
    SColor8 mEndColor;
    int16_t mEffector;
    int16_t mGlowEffector;  ///< of the quad at a beam's origin
    int mIsBeam;
};
LUMRA_PIN_SIZE(SSprite, 52);

struct SLightStyleColor {
    Vec3 mColor;
    float mReserved;
};

enum EViewFlag : int {
    VF_NO_WORLD = 0x2,
    VF_FLASH_FIRED = 0x4,               ///< set by the renderer in the view in which lightning strikes
    VF_FLASH_SHOWN = 0x8,               ///< set by the host while the flash is to be seen
    VF_FORCE_VIS = 0x100,               ///< mark the visible leaves anew, as after a change of the area mask
    VF_DYNAMIC_SPECULAR_ONLY = 0x1000,  ///< AlphaGen DynLightingSpecular leaves out the level's light
};

/// Pixels, from the top left.
struct SRect {
    int x, y, width, height;
};

struct SViewParams {
    SRect mRect;
    uint32_t mReserved4;
    float mFovX;  ///< the whole angle across, in degrees
    float mFovY;  ///< the whole angle down, in degrees; not derived from mFovX
    Vec3 mOrigin;
    /// Pitch, yaw, roll in degrees. At 0 the eye looks along +x, with +y to its left and +z up; positive
    /// pitch looks down, positive yaw turns left, positive roll lowers the right side.
    Vec3 mAngles;
    uint32_t mReserved13[12];
    int mContents;  ///< at the eye; a liquid tints the view
    uint32_t mReserved26[4];
    float mTime;
    int mFlags;                      ///< EViewFlag; written back
    const uint8_t* mAreaMask;        ///< one bit per area that can be seen; NULL: all
    SLightStyleColor* mLightStyles;  ///< MAX_LIGHT_STYLES entries
    uint32_t mReserved34;
    int mNumObjects;  ///< counts entry 0: one entity, in mObjects[1], makes 2
    /// Entry 0 is never drawn, and may be NULL. The renderer appends to the array: give it room for
    /// MAX_VIEW_OBJECTS.
    CCObject** mObjects;
    int mNumSprites;
    SSprite** mSprites;
    int mNumLights;
    SDynLight* mLights;  ///< needs room for one more than mNumLights
    uint32_t mReserved41[6];
    int mVisFrame;  ///< written back: the stamp of the visible leaves
};
LUMRA_PIN_SIZE(SViewParams, 192);
LUMRA_PIN_OFFSET(SViewParams, mContents, 0x64);
LUMRA_PIN_OFFSET(SViewParams, mFlags, 0x7c);
LUMRA_PIN_OFFSET(SViewParams, mNumObjects, 0x8c);
LUMRA_PIN_OFFSET(SViewParams, mLights, 0xa0);

struct SFogParams {
    const char* mMode;  ///< "None", "Linear", "Exp" or "Exp2"
    Vec3 mColor;
    float mDensity;
};
LUMRA_PIN_SIZE(SFogParams, 20);

/// A corner of a polygon that the host adds to the scene or the screen.
struct SPolyVertex {
    Vec3 mPos;
    SColor8 mColor;  ///< red, green, blue, alpha in both plug-ins
    STexCoord mST;
};
static_assert(sizeof(SPolyVertex) == 24);

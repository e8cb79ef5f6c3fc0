#pragma once

#include "lumra/AnimState.h"

class CRendElement;
struct SEffector;

enum EObjectFlag : uint32_t {
    OF_PORTAL = 0x20,        ///< its portal faces show the view from the portal camera
    OF_SKY = 0x40,           ///< places the sun
    OF_EYE_RELATIVE = 0x80,  ///< the origin of its blended polygon is relative to the eye
    OF_AS_WORLD = 0x200,     ///< a brush model that is drawn as world geometry
    OF_VIEW_MODEL = 0x800,   ///< drawn in the near depth range
    OF_ATTACHMENT = 0x1000,
    OF_SHOW_FLASH = 0x4000,          ///< show the attachment's flash
    OF_VIEWER = 0x2000 | 0x8000000,  ///< either bit: the viewer's own body, seen only through portals
};

enum EObjectKind : int {
    OK_Host = 0,  ///< every value below OK_Flare
    OK_Flare = 128,
    OK_Tree = 512,
};

inline constexpr int MAX_OBJECT_ZONES = 8;

/// Of an object's zone bytes, to each of which its base effector byte is added.
enum EZoneBits : uint8_t {
    ZONE_EFFECTOR_MASK = 0x1f,  ///< which of its own effectors each bone of the zone wears
    ZONE_SHOW = 0x40,
    ZONE_HIDE = 0x80,  ///< wins over ZONE_SHOW
};

/// Turns one bone of a skeletal model on top of its animation.
struct SZoneController {
    float mReserved;
    int mBone;
    Vec3 mAngles;
};

/// An entity of a view. The host places its own; the renderer appends flares, trees and bones.
struct CCObject {
    uint8_t mReserved0[4];
    /// Start of a beam; for a portal, where its camera stands, to which the point of the portal face's plane
    /// nearest mOrigin is carried.
    Vec3 mOldOrigin;
    Vec3 mPortalAngles;  ///< pitch, yaw, roll of the portal camera in degrees
    uint8_t mReserved28[4];
    uint32_t mFlags;  ///< EObjectFlag
    SColor8 mColor;   ///< red, green, blue, alpha in both plug-ins
    uint8_t mReserved40[12];
    int mEnded;  ///< set by the renderer when the object's effect has run out
    uint8_t mReserved56[84];
    uint8_t mZones[MAX_OBJECT_ZONES];  ///< EZoneBits
    uint8_t mModel;                    ///< the model's mIndex; 0 shows none
    uint8_t mReserved149;
    uint8_t mSkin;
    uint8_t mBaseEffector;
    uint8_t mReserved152[4];
    int mLightStyle;  ///< whose colour a PolyBlend without colour ramps takes
    uint8_t mReserved160[192];
    Vec3 mOrigin;
    /// Forward, left and up, of unit length. Meshes, brush models, portals and particle sprays are drawn in
    /// this frame.
    Vec3 mAxes[3];
    Vec3 mAngles;  ///< degrees about y, z and x; skeletal models use these and not the axes
    SAnimState mAnimState;
    SZoneController mControllers[MAX_OBJECT_ZONES];
    int mKind;               ///< EObjectKind
    SEffector* mEffector;    ///< its client effect is drawn with the object; may be NULL
    CRendElement* mElement;  ///< of a renderer-made object
    float mSpawnTime;        ///< on the event clock
    uint8_t mReserved864[48];
    float mActionTime;
    uint8_t mReserved916[36];
    int16_t mAttachBone;
    int16_t mAttachModel;
    CCObject* mBeamSource;  ///< anchors the beams of a particle spray
    int mNumEmitted;        ///< particles of a burst so far
    int mPortalTurnRate;    ///< degrees per second
    uint8_t mReserved968[32];
    Vec3 mLightDir;       ///< towards the light, in world space; written by the renderer
    Vec3 mLocalLightDir;  ///< the same in object space
    int mLightFrame;      ///< frame of the last light sample
    CCObject* mParent;    ///< the object whose light this one borrows
};
LUMRA_PIN_SIZE(CCObject, 1032);
LUMRA_PIN_OFFSET(CCObject, mPortalAngles, 16);
LUMRA_PIN_OFFSET(CCObject, mFlags, 32);
LUMRA_PIN_OFFSET(CCObject, mColor, 36);
LUMRA_PIN_OFFSET(CCObject, mEnded, 52);
LUMRA_PIN_OFFSET(CCObject, mZones, 140);
LUMRA_PIN_OFFSET(CCObject, mModel, 148);
LUMRA_PIN_OFFSET(CCObject, mSkin, 150);
LUMRA_PIN_OFFSET(CCObject, mLightStyle, 156);
LUMRA_PIN_OFFSET(CCObject, mOrigin, 352);
LUMRA_PIN_OFFSET(CCObject, mAxes, 364);
LUMRA_PIN_OFFSET(CCObject, mAngles, 400);
LUMRA_PIN_OFFSET(CCObject, mAnimState, 412);
LUMRA_PIN_OFFSET(CCObject, mControllers, 688);
LUMRA_PIN_OFFSET(CCObject, mKind, 848);
LUMRA_PIN_OFFSET(CCObject, mSpawnTime, 860);
LUMRA_PIN_OFFSET(CCObject, mActionTime, 912);
LUMRA_PIN_OFFSET(CCObject, mAttachBone, 952);
LUMRA_PIN_OFFSET(CCObject, mBeamSource, 956);
LUMRA_PIN_OFFSET(CCObject, mPortalTurnRate, 964);
LUMRA_PIN_OFFSET(CCObject, mLightDir, 1000);
LUMRA_PIN_OFFSET(CCObject, mLocalLightDir, 1012);
LUMRA_PIN_OFFSET(CCObject, mParent, 1028);

#pragma once

// Data that scripts declare for the whole renderer, and that the host's editor reads and changes.

#include "lumra/EffectorLayer.h"

struct SEffector;

/// Ids of CRender3D::mfGetEfGlobal, each with the type that the result points at.
enum EEffectorGlobal : int {
    EEG_SkyTessPoint = 1,        ///< Vec3
    EEG_SkySmoothZone0,          ///< float
    EEG_SkySmoothZone1,          ///< float
    EEG_SkyBorderColor,          ///< SColorF
    EEG_SkySmoothLayersMask,     ///< int
    EEG_SkyBoxTextures,          ///< STexPic*[6]
    EEG_Lightning,               ///< SLightning
    EEG_SkyPointColors,          ///< SColorF[MAX_SKY_LAYERS]
    EEG_SkyCornerColors,         ///< likewise
    EEG_SkySmoothCornerColors0,  ///< likewise
    EEG_SkySmoothCornerColors1,  ///< likewise
    EEG_Procedures,              ///< array {data, count, capacity} of CTexProcedure*
    EEG_Orients,                 ///< SOrient[MAX_ORIENTS]
    EEG_NumOrients,              ///< int
    EEG_SkyEffector,             ///< SEffector*
};

inline constexpr int MAX_SKY_LAYERS = 8;
inline constexpr int MAX_ORIENTS = 64;

/// Orient flag: the quad faces the camera.
inline constexpr int ORF_FACE_CAMERA = 0x1;

/// Where one quad of a blended polygon lies.
struct SOrient {
    Vec3 mOffset;
    Vec3 mNormal;
    Vec3 mRight;
    Vec3 mUp;
    int mFlags;
};
static_assert(sizeof(SOrient) == 52);

/// One element of the chain that the sun throws across the view.
struct SFlare {
    float mScale;
    float mLocation;  ///< along the line through the sun and the view's centre
    SColorF mColor;   ///< in the plug-in's vertex colour order
    STexPic* mTexture;
    Vec3 mPosition;  ///< worked out for each view
    float mHalfSize;
};
LUMRA_PIN_SIZE(SFlare, 44);

struct SFlareSet {
    char mName[32];
    int mNumFlares;
    SFlare* mFlares;
};
LUMRA_PIN_SIZE(SFlareSet, 40);

struct SRange {
    float mMin, mMax;
};

struct SLightning {
    char mMap[64];
    SEffector* mEffector;  ///< of the bolt; set when a level is prepared
    SRange mDistance;
    SRange mDelay;  ///< seconds between flashes
    SRange mSndDelay;
    SRange mSndVolume;
    float mNextFlashTime;     ///< on the event clock; 0 when none is scheduled
    float mDistanceFraction;  ///< of the last flash, 0..1, for the host's thunder
};
LUMRA_PIN_SIZE(SLightning, 108);

/// What the level compiler needs to know of a surface. Kept in editor mode; the renderer never reads it.
struct SSurfParams {
    int mLMRes;
    uint32_t mSurfFlags;
    uint32_t mContents;
    char mMapTexture[64];
    int mNoSkyLight;
    float mSurfLight;
    SColorF mSurfColor;
    int mSurfLStyle;
    char mSunParms[128];
    int mLFPerPixel;
    int mLFNormalizedColor;
    float mLFScale;
    int mLFFunc;
    int eLFType;
};
static_assert(sizeof(SSurfParams) == 252);

inline constexpr int MAX_EDIT_LAYERS = 16;

struct SSkyLayerColors {
    SColorF mPoint;
    SColorF mCorner;
    SColorF mSmoothCorner0;
    SColorF mSmoothCorner1;
};

/// An effector as its script gave it, before merging. Editor mode keeps one per effector id.
struct SEfEditInfo {
    int mValid;
    uint32_t mReserved;
    int mNumLayers;
    SEfLayer mLayers[MAX_EDIT_LAYERS];
    SFlareSet* mCurFlare;
    char mSkyBoxName[64];
    SSkyLayerColors mSkyColors[MAX_EDIT_LAYERS];
    Vec3 mSkyTessPoint;
    SColorF mSkyBorderColor;
    float mSkySmoothZone0;
    float mSkySmoothZone1;
    int mSkySmoothLayersMask;
    SLightning mLightning;
    int mTessSize;
};
LUMRA_PIN_SIZE(SEfEditInfo, 17000);

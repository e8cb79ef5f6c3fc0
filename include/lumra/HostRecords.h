#pragma once

// Small records that belong to the host, or that it fills. Reserved words are the host's own.

#include "lumra/MathTypes.h"

struct SEffector;

enum ECVarFlag : unsigned {
    CVF_MODIFIED = 0x2,  ///< set by the host on a change, cleared by the renderer once applied
    CVF_HOST_10 = 0x10,  ///< static flags whose meaning is the host's
    CVF_HOST_20 = 0x20,
};

/// A console variable. The plug-in owns the record, which comes to the host with mFloat, mInt and mString at
/// 0, 0 and NULL. The host fills all three at registration, from its own value for the name or else from
/// mDefault, and again at each change, before mfSetVariable returns; the plug-in reads them at each use and
/// never reads mDefault. mString is the host's text: the plug-in never writes or frees it and keeps no copy
/// of the pointer.
struct SCVar {
    const char* mName;
    const char* mDefault;
    unsigned mFlags = 0;
    float mFloat = 0;
    int mInt = 0;
    char* mString = nullptr;
    uint32_t mReserved[4] = {};

    /// True once per change: tests and clears CVF_MODIFIED.
    bool mfTakeModified() {
        const bool modified = mFlags & CVF_MODIFIED;
        mFlags &= ~CVF_MODIFIED;
        return modified;
    }
};
LUMRA_PIN_SIZE(SCVar, 40);

enum EMaterialType : int {
    EMAT_None,
    EMAT_Stone,
    EMAT_Glass,
    EMAT_Wood,
    EMAT_Water,
    EMAT_HotLava,
    EMAT_Metal,
    EMAT_Poison,
    EMAT_Soft,
    EMAT_Sand,
    EMAT_Mud,
};

/// The host's surface material. Effector scripts fill everything from `mType` on.
struct SMaterial {
    char mName[64];
    uint32_t mReserved;
    int mType;  ///< EMaterialType
    int mFootSound;
    int mRFootSound;
    int mHitSound;
    int mExplodeSound;
    int mAmbientSound;
    float mFriction;
};
LUMRA_PIN_OFFSET(SMaterial, mType, 0x44);
LUMRA_PIN_OFFSET(SMaterial, mFriction, 0x5c);

/// Defined with the level records. Traces and the surface under the view point at one.
struct SWorldTexInfo;

/// Content masks that the renderer traces with.
enum EContentMask : int {
    MASK_LIQUID = 0x38,
    MASK_OPAQUE = 0x119,
};

struct STraceResult {
    uint32_t mReserved0[2];
    float mFraction;  ///< 1.0 when nothing was hit
    Vec3 mEndPos;
    Vec3 mNormal;
    uint32_t mReserved9[2];
    SWorldTexInfo* mSurface;
    uint32_t mReserved12;
    int mBone;  ///< written by a skeletal model's trace
    uint32_t mReserved14;
};
LUMRA_PIN_SIZE(STraceResult, 60);
LUMRA_PIN_OFFSET(STraceResult, mSurface, 44);
LUMRA_PIN_OFFSET(STraceResult, mBone, 52);

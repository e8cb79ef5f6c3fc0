#pragma once

#include "lumra/TArray.h"
#include "models/skeletal/BoneFrame.h"

class CREMotionModel;
struct SEffector;

inline constexpr int kNoBone = -1;
inline constexpr int kNoZone = -1;

/// How far a vertex near a joint follows the bone on the other side of it.
struct SMWeight {
    float mWeight;
    int mVertex;  ///< counted from its bone's first
};

/// One bone's side of a joint.
struct SMSkinLink {
    bool mIsChild;
    int mOtherBone;
    int mFirstWeight;  ///< a slice of CRModelMotion::mWeights
    int mNumWeights;
};

/// A vertex that is one point with vertices of other bones.
struct SMSharedVert {
    static constexpr int kMaxOthers = 3;

    struct SOther {
        int mBone;
        int mModelVertex;  ///< index into CRModelMotion::mVerts
    };

    int mVertex = 0;  ///< counted from its bone's first
    int mNumOthers = 0;
    SOther mOthers[kMaxOthers] = {};
};

/// A bone with its piece of the model's surface. Lengths are scaled, and everything is in model axes.
struct SMBone {
    // Fixed at load.
    int mNumber = 0;
    char mName[64] = {};
    int mParent = kNoBone;
    int mZone = kNoZone;
    Vec3 mMins{}, mMaxs{}, mCenter{};  ///< the box, in the bone's space
    bool mInModelBox = true;

    Vec3 mPosition{}, mAngles{};  ///< at rest, in the parent's space
    SBoneFrame mRest;             ///< the same as a frame; the joints bend away from it
    int mRotationOrder = ERO_None;
    bool mAppliesPosition = false;

    int mFirstVert = 0;  ///< a slice of CRModelMotion::mVerts, which are in the bone's space
    int mNumVerts = 0;
    bool mRigid = true;  ///< both of the next two are empty
    TArray<SMSkinLink> mSkinLinks;
    TArray<SMSharedVert> mSharedVerts;
    TArray<SEffector*> mEffectors;
    CREMotionModel* mElement = nullptr;  ///< owned by the model; NULL without vertices

    // These describe the object that was posed last.
    Vec3 mAnimOffset{}, mAnimAngles{};
    SBoneFrame mMatrix;  ///< in model space
    SBoneFrame mWorld;
    bool mHidden = false;
    int mEffectorNum = 0;
    SEffector* mEffector = nullptr;
    bool mVisible = false;
    int mFogNum = 0;

    bool mfShowsAnything() const { return mNumVerts > 0 || !mEffectors.IsEmpty(); }
};

/// The position of the named effector among the bone's own, or -1.
int FindBoneEffector(const SMBone& bone, const char* name);

/// A name by which the host asks for a bone.
struct SMAAlias {
    char mName[64] = {};
    int mBone = kNoBone;
};

enum EZoneType : int { EZT_Other = -1, EZT_Body, EZT_Hand, EZT_Leg, EZT_Head };

/// A zone: bones that take damage, hide and change their effector together.
struct SMAAliasGroup {
    char mName[64] = {};
    TArray<int> mBones;
    float mTakeDamage = 0;  ///< 0 stands for 1
    int mType = EZT_Other;
};

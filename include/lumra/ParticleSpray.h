#pragma once

// The records of a particle spray. SParticleSprayInfo is also the list that CRender3D::mfDrawLineList takes.
// A field with a "Var" twin is drawn from value ± variation for each particle. Motion is counted in frames.

#include "lumra/Effector.h"
#include "lumra/MathTypes.h"

inline constexpr int MAX_PART_MOVE_STAGES = 4;
inline constexpr int MAX_PART_TRAIL = 8;

enum EParticleType : int {
    EPT_Points,
    EPT_Lines,
    EPT_PolySegs,  ///< a row of quads along the trail
    EPT_Polygons,  ///< one quad
    EPT_Beam,      ///< a row of quads from the object's beam source to its origin
};

enum EParticleFlag : int {
    PARTF_SMOOTH = 0x1,  ///< antialias points and lines
};

enum EParticleMove : int {
    EPM_Wave,     ///< sway along the move direction
    EPM_Whirl,    ///< turn about the move direction
    EPM_Squeeze,  ///< scale about the origin, by the life that is left
};

enum EParticleCollide : int {
    EPC_None,
    EPC_World,  ///< "True" in scripts: the host's trace
    EPC_Plane,
};

struct SPartMoveStage {
    EParticleMove mType;
    SWaveForm mWave;
};

/// Describes one kind of particle.
struct SParticleInfo {
    float mYaw, mVarYaw;  ///< degrees
    float mPitch, mVarPitch;
    float mSpeed, mVarSpeed;  ///< units per frame
    int mLife, mVarLife;      ///< frames
    SColorF mStartColor, mVarStartColor;
    SColorF mEndColor, mVarEndColor;
    Vec3 mForce;  ///< added to the velocity every frame
    EParticleType mType;
    int mFlags;  ///< EParticleFlag
    SPartMoveStage mMoves[MAX_PART_MOVE_STAGES];
    int mNumMoves;
    Vec3 mMoveDir, mVarMoveDir;
    float mStartSize, mVarStartSize;
    float mEndSize, mVarEndSize;
    float mSegmOffs;  ///< spacing of a trail's quads, in sizes
    int mSegmsMax;    ///< most quads of a trail
    int mStackSize;   ///< trail points kept, 1 to MAX_PART_TRAIL
    float mSqueeze;
};
LUMRA_PIN_OFFSET(SParticleInfo, mType, 0x6c);
LUMRA_PIN_OFFSET(SParticleInfo, mFlags, 0x70);
LUMRA_PIN_OFFSET(SParticleInfo, mStartSize, 0x100);

struct SParticle {
    SParticle* mPrev;
    SParticle* mNext;             ///< also links the free particles
    Vec3 mPos;                    ///< follows the velocity alone
    Vec3 mTrail[MAX_PART_TRAIL];  ///< where it was shown in earlier frames, the latest first
    Vec3 mCurPos;                 ///< where it is shown: mPos after the move stages
    Vec3 mVelocity;
    Vec3 mMoveDir;
    int mLifeLeft, mLifeTotal;
    SColorF mColor, mPrevColor, mColorStep;
    int mIsSpark;
    float mSize, mSizeStep;
};
LUMRA_PIN_OFFSET(SParticle, mNext, 0x04);
LUMRA_PIN_OFFSET(SParticle, mTrail, 0x14);
LUMRA_PIN_OFFSET(SParticle, mCurPos, 0x74);
LUMRA_PIN_OFFSET(SParticle, mColor, 0xa0);
LUMRA_PIN_OFFSET(SParticle, mPrevColor, 0xb0);

struct SParticleSprayInfo {
    SParticleInfo mParticle;
    Vec3 mStartPos, mVarStartPos;
    SParticle* mLive;     ///< the live particles and sparks, the youngest first
    int mTotalParticles;  ///< size of the pool, and of a burst
    int mTotalSparks;     ///< size of the sparks' pool
    int mNumLive, mNumLiveSparks;
    int mEmits, mVarEmits;  ///< particles per frame
    EParticleCollide mCollide;
    Vec3 mPlaneAxis, mPlaneOffs;
    SParticleInfo mSparks;
    int mNumSparks;  ///< per collision
    float mLife;     ///< seconds; 0 is endless, and a negative life is one burst
};
LUMRA_PIN_OFFSET(SParticleSprayInfo, mLive, 0x138);

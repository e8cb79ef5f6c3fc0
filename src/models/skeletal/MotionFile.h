#pragma once

// The records of a skeletal model file, as stored. docs/file-formats.md has the layouts.

#include "engine_link/HostAllocator.h"

#include "foundation/ByteReader.h"
#include "models/RecordTable.h"

class CResFile;

struct SFileBone {
    char mName[64];
    Vec3 mOffset;
    Vec3 mMins, mMaxs;
    uint32_t mFlags;
    uint32_t mOrderCode;
    float mBindMatrix[16];
    SSlice mFaces, mChildren, mVerts, mCommands, mEffectors;
};

/// The members stay in the container's cache, so this must not outlive the CResFile.
struct SMotionFile {
    /// Reads the members and the bone records. Reports a size or slice that is wrong, and returns false.
    bool mfOpen(CResFile& container, const char* modelName);
    /// Reports that records of this kind make no sense. Returns false.
    bool mfReportDamage(const char* kind) const;

    const char* mModelName = "";
    char mEffectorName[64] = {};
    int mRootChild = 0;
    float mScale = 0;
    TLoadVector<SFileBone> mBones;
    CRecordTable mVerts, mSt, mFaces, mChildren, mWeights, mJoints, mCommands, mDepends;
    CRecordTable mBoneEffectors, mEffectorNames;
};

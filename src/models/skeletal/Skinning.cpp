/*
 * Bends a bone's vertices at its joints, then closes the seams where bones share vertices.
 * SkinBoneVerts copies the vertices into gModelVerts, and both steps change them there, so the
 * next call overwrites the result. Everything stays in the bone's space and passes through model
 * space only to compare bones.
 */
#include "models/skeletal/Skinning.h"

#include <algorithm>

#include "models/skeletal/MotionModel.h"

namespace {

using Pose = std::span<const SBoneFrame>;

bool sIsPosed(int bone, Pose pose) {
    // The cast makes a negative number huge, so one comparison rejects both ends.
    return size_t(bone) < pose.size();
}

/// Where, in model space, `bone` would be if the joint were locked at rest and the other bone carried it.
SBoneFrame sFrameIfLocked(const CRModelMotion& model, const SMBone& bone, const SMSkinLink& link, Pose pose) {
    const SBoneFrame& other = pose[link.mOtherBone];
    // A child's rest frame lies in its parent's space; from parent to child, the inverse is
    // needed.
    if (link.mIsChild) return other.mfToOuter(bone.mRest);
    return other.mfToOuter(model.mBones[link.mOtherBone].mRest.mfInverse());
}

void sBendAtJoint(const CRModelMotion& model, const SMBone& bone, const SMSkinLink& link, Pose pose) {
    const SBoneFrame locked =
        pose[bone.mNumber].mfInverse().mfToOuter(sFrameIfLocked(model, bone, link, pose));
    for (const SMWeight& weight : std::span(&model.mWeights[link.mFirstWeight], link.mNumWeights)) {
        Vec3& position = gModelVerts[weight.mVertex].mPosition;
        // Weight 0 keeps the position, 0.5 goes halfway. Several links add up, each starting from
        // the last result.
        position += (locked.mfToOuter(position) - position) * weight.mWeight;
    }
}

void sMoveToMean(const CRModelMotion& model, const SMBone& bone, const SMSharedVert& shared, Pose pose) {
    Vec3& position = gModelVerts[shared.mVertex].mPosition;
    Vec3 sum = pose[bone.mNumber].mfToOuter(position);
    float count = 1;
    for (const SMSharedVert::SOther& other : std::span(shared.mOthers, shared.mNumOthers)) {
        if (!sIsPosed(other.mBone, pose)) continue;
        sum += pose[other.mBone].mfToOuter(model.mVerts[other.mModelVertex].mPosition);
        count++;
    }
    position = pose[bone.mNumber].mfToLocal(sum * (1 / count));
}

}  // namespace

const SModelVert* SkinBoneVerts(const CRModelMotion& model, const SMBone& bone, const SMBoneObject& object) {
    std::ranges::copy(model.mfVertsOf(bone), gModelVerts);
    if (!sIsPosed(bone.mNumber, object.mPose)) return gModelVerts;

    for (const SMSkinLink& link : bone.mSkinLinks)
        if (sIsPosed(link.mOtherBone, object.mPose)) sBendAtJoint(model, bone, link, object.mPose);
    // Must follow the bending, since the mean includes the bent position.
    for (const SMSharedVert& shared : bone.mSharedVerts) sMoveToMean(model, bone, shared, object.mPose);
    return gModelVerts;
}

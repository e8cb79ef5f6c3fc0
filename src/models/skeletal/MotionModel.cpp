/*
 * Loads a skeletal model, finishes it once its parts are read, and turns its pose into bone
 * matrices. mfLoadModel goes through file, skeleton, joints and elements in that order and sets
 * mLoaded last, so mfOcclude skips a model that stopped on the way. For drawing, mfResetPose
 * clears the animated moves and mfCalcBones works out the matrices; mfSetBounds uses the same
 * calculation at load to find the model's box.
 */
#include "models/skeletal/MotionModel.h"

#include <cstring>

#include "engine_link/Guard.h"
#include "engine_link/Services.h"
#include "foundation/Bounds.h"
#include "foundation/Text.h"
#include "lumra/Effector.h"
#include "lumra/RenderObject.h"
#include "models/ModelRegistry.h"
#include "models/skeletal/BoneElement.h"
#include "models/skeletal/MotionFile.h"
#include "models/skeletal/MotionReader.h"

CRModelMotion::~CRModelMotion() {
    for (SMBone& bone : mBones)
        if (bone.mElement) bone.mElement->mfDelete(kFreeMemory);
}

void CRModelMotion::mfLoadModel() try {
    SMotionFile file;
    if (!file.mfOpen(*gCurResFile, mName) || !ReadSkeleton(file, *this)) return;
    ReadJoints(file, *this);
    if (!BuildMotionElements(file, *this)) return;
    mfPostLoad();
    mLoaded = 1;
} catch (...) {
    mAnim = nullptr;  // The sets can be cleared while a model that failed stays as it is.
    ReportAndRethrow("CRModelMotion::mfLoadModel");
}

void CRModelMotion::mfPostLoad() {
    // Has to come before the first use of mfBones, whose span is empty until this is set.
    mNumBones = std::min(mBones.Num(), MAX_BONES);
    mNoGeometry = std::ranges::none_of(mfBones(), &SMBone::mfShowsAnything);

    mfLoadScript();
    mAliases.Shrink();
    mAliasGroups.Shrink();
    // A bone listed in several zones ends up with the highest of their numbers.
    for (int zone = 0; zone < mAliasGroups.Num(); zone++)
        for (int bone : mAliasGroups[zone].mBones) mBones[bone].mZone = zone;

    if (mBones.Num() > MAX_BONES) gLog->mfMessage(LOG_WARNING, "Model '%s' has to many bones\n", mName);
    mfSetObjectEffectors(CCObject{});
    mfSetBounds();
}

void CRModelMotion::mfSetBounds() {
    // The vertices are placed by mMatrix below, which is stale until this has run.
    mfCalcBones();
    SBounds bounds;
    for (const SMBone& bone : mfBones()) {
        if (!bone.mInModelBox) continue;
        for (const SModelVert& vertex : mfVertsOf(bone))
            bounds.mfAdd(bone.mMatrix.mfToOuter(vertex.mPosition));
    }
    mMins = bounds.mMins;
    mMaxs = bounds.mMaxs;
}

const SMBone* CRModelMotion::mfFindBone(const char* name) const {
    for (const SMBone& bone : mBones)
        if (EqualNoCase({bone.mName, std::strcspn(bone.mName, "+-")}, name)) return &bone;
    return nullptr;
}

int FindBoneEffector(const SMBone& bone, const char* name) {
    for (int i = 0; i < bone.mEffectors.Num(); i++)
        if (bone.mEffectors[i] && EqualNoCase(bone.mEffectors[i]->mName, name)) return i;
    return -1;
}

void CRModelMotion::mfResetPose() {
    for (SMBone& bone : mfBones()) bone.mAnimOffset = bone.mAnimAngles = {0, 0, 0};
}

void CRModelMotion::mfCalcBones(const SBoneFrame& placement) {
    // Parents come first, so a child builds on a matrix from this same pass. Bones past MAX_BONES
    // are included, as they may carry children.
    for (int number : mWalkOrder) {
        SMBone& bone = mBones[number];
        bone.mMatrix = bone.mParent == kNoBone ? SBoneFrame{} : mBones[bone.mParent].mMatrix;
        if (bone.mAppliesPosition) bone.mMatrix.mfMove(bone.mPosition + bone.mAnimOffset);
        bone.mMatrix.mfTurn(bone.mAngles + bone.mAnimAngles, bone.mRotationOrder);
        // Kept apart from mMatrix, which the children inherit; otherwise the placement would be
        // applied again at each level.
        bone.mWorld = placement.mfToOuter(bone.mMatrix);
    }
}

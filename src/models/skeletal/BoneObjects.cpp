#include "models/skeletal/BoneObjects.h"

#include "frontend/RenderList.h"
#include "frontend/Scene.h"
#include "models/ModelOcclusion.h"
#include "models/skeletal/BoneElement.h"
#include "models/skeletal/MotionModel.h"

namespace {

// gNumMotionElems counts the entries in use of both.
SMBoneObject gMotionObjects[MAX_MOTION_OBJECTS];
SBoneFrame gMotionPoses[MAX_MOTION_OBJECTS];

/// Whether the coarser model's counterpart of the bone, if it has one, has a surface.
bool sHasSurface(const SMBone* lodBone) {
    return lodBone && lodBone->mElement;
}

/// A bone out of view still throws its shadow into it.
bool sCastsShadow(const SMBone& bone, const SMBone* lodBone) {
    return !bone.mHidden && sHasSurface(lodBone) && lodBone->mElement->mCastsShadow && lodBone->mEffector &&
           lodBone->mEffector->eSort == ES_Opaque;
}

bool sObjectCastsShadows() {
    return StencilShadowsAreOn() && !(gFrameView.mFlags & VF_NO_WORLD) &&
           !(gCurObject->mFlags & OF_VIEW_MODEL);
}

/// The bone's surface; or, for a bone without one, its effector's client effect. May be NULL.
CRendElement* sElementToDraw(const SMBone& bone, const SMBone* lodBone) {
    if (!bone.mVisible || !bone.mEffector) return nullptr;
    if (bone.mNumVerts == 0) return bone.mEffector->mClientEffect;
    return sHasSurface(lodBone) ? lodBone->mElement : nullptr;
}

void sFillObject(SMBoneObject& object, const SMBone& bone, const CModel& lod,
                 std::span<const SBoneFrame> pose) {
    object.mModel = lod.mIndex <= UINT8_MAX ? uint8_t(lod.mIndex) : 0;
    object.mFlags = gCurObject->mFlags;
    object.mSpawnTime = gCurObject->mSpawnTime;
    object.mParent = gCurObject;
    object.mOrigin = bone.mWorld.mOrigin;
    std::ranges::copy(bone.mWorld.mAxes, object.mAxes);
    object.mPose = pose;
}

}  // namespace

void CRModelMotion::mfSubmitBones(CRModelMotion& lod) {
    // A bare skeleton shows at most one bone, and that one unskinned.
    const int numObjects = mNoGeometry ? 1 : mNumBones;
    const int first = gNumMotionElems;
    if (first + numObjects >= MAX_MOTION_OBJECTS) return;

    const std::span pose(gMotionPoses + first, mNoGeometry ? 0 : mNumBones);
    for (size_t i = 0; i < pose.size(); i++) pose[i] = mBones[int(i)].mMatrix;
    gNumMotionElems += numObjects;

    const bool shadows = sObjectCastsShadows();
    for (const SMBone& bone : mfBones()) {
        const SMBone* lodBone = lod.mfBone(bone.mNumber);
        if (!sHasSurface(lodBone) && bone.mEffectors.IsEmpty()) continue;

        CRendElement* element = sElementToDraw(bone, lodBone);
        const bool castsShadow = shadows && sCastsShadow(bone, lodBone);
        if (element || castsShadow) {
            SMBoneObject& object = gMotionObjects[mNoGeometry ? first : first + bone.mNumber];
            sFillObject(object, bone, lod, pose);
            const int number = AppendViewObject(&object);
            if (number == 0) return;
            if (castsShadow) AddToRenderList(lodBone->mElement, number, gStencilShadowEffector);
            if (element) AddToRenderList(element, number, bone.mEffector, bone.mFogNum);
        }
        if (mNoGeometry) return;
    }
}

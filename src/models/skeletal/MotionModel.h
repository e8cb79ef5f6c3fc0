#pragma once

#include <span>

#include "lumra/Model.h"
#include "models/ModelFrame.h"
#include "models/skeletal/Bone.h"

class CMAnimation;

/// Further bones of a file still carry their children, but are not animated, drawn or told to the host.
inline constexpr int MAX_BONES = 64;

/// A skeletal model (".lmd"; see docs/file-formats.md). One model serves all objects that show it: each
/// call poses the bones anew from the object's own state.
class CRModelMotion : public CModel {
public:
    CRModelMotion() : CModel(EMT_Motion) {}
    ~CRModelMotion();

    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }
    void mfLoadModel() override;
    void mfOcclude() override;

    // Animation (MotionActions.cpp). Without an animation set these return 0, the exclusive apply 1.

    /// Channel numbers count from 1; see CMAnimation::mfOpenAction for 0 and below. A start key above the
    /// end key plays backwards. A loop start key of 0 or more gives a range to repeat after the first pass.
    int mfStartAction(SAnimState* state, const char* action, uint32_t flags, int startKey, int endKey,
                      int loopStartKey, int loopEndKey, SAnimEvent* events, FAnimEndCallback onEnd,
                      float time, int channelNum) override;
    /// These two step the channels to `time` and return how many still play. Only mfUpdateTime tells event
    /// callbacks the time into the action, in the object's mActionTime.
    int mfUpdateAnim(SAnimState* state, CCObject* object, float time) override;
    int mfUpdateTime(SAnimState* state, CCObject* object, float time) override;
    int mfStopChannels(SAnimState* state, int channelMask) override;
    int mfSetChannelParam(SAnimState* state, int channelMask, const char* name, intptr_t value) override;
    int mfApplyChannels(SAnimState* state, int apply) override;
    int mfApplyChannelsExclusive(SAnimState* state, int apply, float time) override;
    int mfGetAnimState(SAnimState* state, float time) override;

    // Bones and damage (MotionQueries.cpp). Any bone number or name may be given.

    /// Writes four vectors: the bone's origin and axes in model space.
    int mfGetBoneAxes(SAnimState* state, const char* alias, Vec3* originAndAxes) override;
    /// In the pose that was applied last.
    void mfGetBoneWorldPos(CCObject* object, const char* alias, Vec3* out) override;
    /// Finds the first bone box on the segment; on a miss only the result's bone, -1, is written.
    int mfTraceBones(SAnimState* state, STraceResult* result, const STraceRequest* request,
                     const SPlacement* placement) override;
    float mfGetZoneFactor(int bone) override;
    int mfAddDamageAll(SDamageState* state, float amount, float min, float max) override;
    int mfAddDamage(SDamageState* state, float amount, int bone, float min, float max) override;
    int mfGetBoneZone(int bone) override;
    int mfGetZoneType(int bone) override;
    int mfGetNumBones() override { return mNumBones; }
    int mfGetNumZones() override { return mAliasGroups.Num(); }
    int mfGetAliasBone(const char* alias) override;
    void mfGetBoneBox(int bone, Vec3* mins, Vec3* maxs) override;
    /// How many effectors of its own the bone has.
    int mfGetBoneValue(int bone) override;

    // The plug-in's own.

    std::span<SMBone> mfBones() { return {mBones.mData, size_t(mNumBones)}; }
    /// NULL unless the number is one of mfBones.
    SMBone* mfBone(int number) { return number >= 0 && number < mNumBones ? &mBones[number] : nullptr; }
    /// The first bone of the file whose name, up to any "+" or "-", is `name` in any case; or NULL.
    const SMBone* mfFindBone(const char* name) const;
    std::span<const SModelVert> mfVertsOf(const SMBone& bone) const {
        return {mVerts.mData + bone.mFirstVert, size_t(bone.mNumVerts)};
    }

    /// Takes back what animations and controllers have moved and turned.
    void mfResetPose();
    /// Works out every bone's mMatrix from the pose, and its mWorld for a model that stands at `placement`.
    void mfCalcBones(const SBoneFrame& placement = {});

    TArray<SModelVert> mVerts;
    TArray<STexCoord> mSt;
    TArray<SMWeight> mWeights;
    TArray<SMBone> mBones;   ///< all of the file
    int mNumBones = 0;       ///< those in use; 0 until the model is loaded
    TArray<int> mWalkOrder;  ///< every bone, parents ahead of their children
    float mScale = 0;
    bool mNoGeometry = true;       ///< no bone has vertices or effectors
    CMAnimation* mAnim = nullptr;  ///< belongs to gAnimations
    SEffector* mEffector = nullptr;
    SEffector* mSkinEffector = nullptr;  ///< mEffector as the last object's skin number changed it
    TArray<SMAAlias> mAliases;
    TArray<SMAAliasGroup> mAliasGroups;  ///< indexed by zone
    CRModelMotion* mNextLod = nullptr;   ///< the next coarser model; the registry links it

private:
    // MotionModel.cpp
    void mfPostLoad();
    void mfSetBounds();

    // AnimationList.cpp
    void mfLoadScript();
    void mfCompileScript(char* text, const char* listPath);

    // MotionOcclusion.cpp
    /// This model's skeleton is posed and culled; `lod` only lends its surface.
    void mfOccludeLod(CRModelMotion& lod);
    void mfPose(CCObject& object);
    void mfSetObjectEffectors(const CCObject& object);
    /// False when no bone is visible.
    bool mfCullBones(CCObject& object);
    void mfOccludeAttachment(CCObject& object);

    // BoneObjects.cpp
    void mfSubmitBones(CRModelMotion& lod);

    bool mfHasActions() const;
    int mfUpdate(SAnimState* state, CCObject* object, float time, bool reportActionTime);
};

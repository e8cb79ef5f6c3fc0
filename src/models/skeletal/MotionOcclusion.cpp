#include <utility>

#include "effectors/World.h"
#include "engine_link/Guard.h"
#include "foundation/Bounds.h"
#include "foundation/Text.h"
#include "frontend/ModelLink.h"
#include "lumra/RendElement.h"
#include "models/ModelOcclusion.h"
#include "models/skeletal/MotionModel.h"

namespace {

/// While an attachment is drawn, the frame of the bone that holds it; else NULL.
const SBoneFrame* gAttachedTo;
/// Lets a designer place the weapon from the keyboard; see r_Custom_Offs_Viewmodel.
Vec3 gViewModelOffset;

/// Gives a variable another value until the end of the scope.
template <class T>
class TOverride {
public:
    TOverride(T& variable, std::type_identity_t<T> value)
        : mVariable(variable), mSaved(std::exchange(variable, value)) {}
    TOverride(const TOverride&) = delete;
    ~TOverride() { mVariable = mSaved; }

private:
    T& mVariable;
    T mSaved;
};

/// The keys 1 to 6 step up and down x, y and z.
void sEditViewModelOffset() {
    if (gKey < '1' || gKey > '6') return;
    const int key = std::exchange(gKey, 0) - '1';
    gViewModelOffset[key / 2] += key % 2 ? -1.0f : 1.0f;
}

SBoneFrame sPlacement(const CCObject& object) {
    SBoneFrame placement = SBoneFrame::mfPlacedAt(object.mOrigin, object.mAngles);
    if ((object.mFlags & OF_VIEW_MODEL) && r_Custom_Offs_Viewmodel.mInt) {
        sEditViewModelOffset();
        placement.mfMove(gViewModelOffset);
    }
    return placement;
}

SEffector* sSkinEffector(SEffector* effector, int skin) {
    if (skin == 0 || skin == UINT8_MAX || effector == gModelDefaultEffector) return effector;
    char name[sizeof effector->mName + sizeof "_254"];
    FormatText(name, "%s_%d", effector->mName, skin);
    return gRenderer->mfEfForName(name, LIGHTMAP_NONE, EET_Model, 0);
}

/// Without ZONE_HIDE and ZONE_SHOW the bone stays as its animation, or the last object, left it.
void sDressBone(SMBone& bone, int zoneBits, SEffector* skin) {
    if (zoneBits & (ZONE_HIDE | ZONE_SHOW)) bone.mHidden = zoneBits & ZONE_HIDE;
    const int number = zoneBits & ZONE_EFFECTOR_MASK;
    const bool hasOwn = number < bone.mEffectors.Num();
    bone.mEffectorNum = hasOwn ? number : 0;
    bone.mEffector = hasOwn ? bone.mEffectors[number] : skin;
}

/// Unlike a brush, a bone that only touches a volume is not in it.
int sFogNumForBox(const Vec3& mins, const Vec3& maxs) {
    for (int i = 1; gWorld && i < gWorld->mNumFogs; i++) {
        const SFogVolume& fog = gWorld->mFogs[i];
        const auto overlaps = [&](int axis) {
            return mins[axis] < fog.mMaxs[axis] && maxs[axis] > fog.mMins[axis];
        };
        if (overlaps(0) && overlaps(1) && overlaps(2)) return i;
    }
    return 0;
}

// These two set the fog of a bone that is visible.

bool sSurfaceIsVisible(SMBone& bone) {
    Vec3 corners[8];
    PlaceBoxCorners(bone.mMins, bone.mMaxs, bone.mWorld.mOrigin, bone.mWorld.mAxes, corners);
    if (AreOutOfView(corners)) return false;
    SBounds bounds;
    for (const Vec3& corner : corners) bounds.mfAdd(corner);
    bone.mFogNum = sFogNumForBox(bounds.mMins, bounds.mMaxs);
    return true;
}

bool sEffectIsVisible(SMBone& bone, CCObject& object) {
    constexpr Vec3 kReach{64, 64, 64};
    CRendElement* effect = bone.mEffector ? bone.mEffector->mClientEffect : nullptr;
    if (!effect) return false;
    const TOverride atBone(object.mOrigin, bone.mWorld.mOrigin);
    if (effect->mfCullObject(&object)) return false;
    bone.mFogNum = sFogNumForBox(object.mOrigin - kReach, object.mOrigin + kReach);
    return true;
}

}  // namespace

void CRModelMotion::mfOcclude() try {
    if (!mLoaded || r_NoMotModel.mInt || IsHiddenViewModel()) return;
    mfOccludeLod(*ChooseLod(this, r_MotModelLodBias.mFloat));
} catch (...) {
    ReportAndRethrow("CRModelMotion::mfOcclude");
}

void CRModelMotion::mfOccludeLod(CRModelMotion& lod) {
    CCObject& object = *gCurObject;
    gNumBspOccludedModels++;

    // The object's animation state is its own model's, so an attachment keeps the pose that it has.
    if (!gAttachedTo) mfPose(object);
    mfSetObjectEffectors(object);
    mfCalcBones(gAttachedTo ? *gAttachedTo : sPlacement(object));
    if (mfCullBones(object)) {
        gNumRendModels++;
        mfSubmitBones(lod);
    }
    if (!gAttachedTo && (object.mFlags & OF_ATTACHMENT)) mfOccludeAttachment(object);
}

void CRModelMotion::mfPose(CCObject& object) {
    mfResetPose();
    mfApplyChannelsExclusive(&object.mAnimState, 1, gFrameView.mTime);

    for (int zone = 0; zone < std::min(mAliasGroups.Num(), MAX_OBJECT_ZONES); zone++) {
        const SZoneController& controller = object.mControllers[zone];
        // Bone 0 stands for none.
        if (controller.mBone > 0 && controller.mBone < mNumBones)
            mBones[controller.mBone].mAnimAngles += controller.mAngles;
    }

    // The host walks the object by the root motion that it is told, so only the height is left to show.
    if (!(object.mFlags & OF_VIEW_MODEL)) mBones[0].mAnimOffset.x = mBones[0].mAnimOffset.y = 0;
}

void CRModelMotion::mfSetObjectEffectors(const CCObject& object) {
    if (!mEffector) mEffector = gModelDefaultEffector;
    mSkinEffector = sSkinEffector(mEffector, object.mSkin);

    // A bone may be in several zones; each has its say, in order.
    for (int zone = 0; zone < mAliasGroups.Num(); zone++) {
        const int bits = object.mBaseEffector + (zone < MAX_OBJECT_ZONES ? object.mZones[zone] : 0);
        for (int bone : mAliasGroups[zone].mBones) sDressBone(mBones[bone], bits, mSkinEffector);
    }
    for (SMBone& bone : mfBones())
        if (bone.mZone == kNoZone) sDressBone(bone, object.mBaseEffector, mSkinEffector);
}

bool CRModelMotion::mfCullBones(CCObject& object) {
    const bool noWorld = gFrameView.mFlags & VF_NO_WORLD;
    bool anyVisible = noWorld;
    for (SMBone& bone : mfBones()) {
        bone.mFogNum = 0;
        bone.mVisible =
            !bone.mHidden &&
            (noWorld || (bone.mElement ? sSurfaceIsVisible(bone) : sEffectIsVisible(bone, object)));
        anyVisible |= bone.mVisible;
    }
    return anyVisible;
}

void CRModelMotion::mfOccludeAttachment(CCObject& object) {
    const SMBone* holder = mfBone(object.mAttachBone);
    CModel* attachment = ModelForIndex(object.mAttachModel);
    if (!holder || !attachment) return;

    // A copy, since a model may hold itself.
    const SBoneFrame frame = holder->mWorld;
    const TOverride attached(gAttachedTo, &frame);
    const int flashZone = attachment->mfGetBoneZone(attachment->mfGetAliasBone("WeapFlash"));
    if (flashZone < 0 || flashZone >= MAX_OBJECT_ZONES) return attachment->mfOcclude();

    const TOverride base(object.mBaseEffector, 0);
    const TOverride flash(object.mZones[flashZone], object.mFlags & OF_SHOW_FLASH ? ZONE_SHOW : ZONE_HIDE);
    attachment->mfOcclude();
}

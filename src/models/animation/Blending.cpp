// From the channels' keys to the bones' animated offsets and angles.

#include "models/animation/Animation.h"
#include "models/skeletal/MotionModel.h"

namespace {

Vec3 sLerp(const Vec3& from, const Vec3& to, float fraction) {
    return from + (to - from) * fraction;
}

/// Not quite the shorter way round: it wraps at 120 degrees, and the second test can undo the first.
/// Stored animations are keyed to that.
Vec3 sLerpAngles(const Vec3& from, Vec3 to, float fraction) {
    constexpr float kWrapAt = 120, kFullTurn = 360;
    for (int i = 0; i < 3; i++) {
        if (to[i] - from[i] > kWrapAt) to[i] -= kFullTurn;
        if (to[i] - from[i] < -kWrapAt) to[i] += kFullTurn;
    }
    return sLerp(from, to, fraction);
}

/// What is the same for every bone of a channel.
struct SChannelBlend {
    const SAnimChannel& mChannel;
    int mMode;
    float mKeyFraction;  ///< between the current key and the next
    float mStrength;     ///< against the channels before; its meaning is the mode's
};

float sStrength(const SAnimChannel& channel, int mode, int channelsBefore, float blendTime) {
    switch (mode) {
        case EAB_Weighted: return 1.0f / channelsBefore;
        case EAB_ToStartKey: return BlendProgress(channel, blendTime);
        case EAB_RampIn:
            if (channel.mEndKey == channel.mStartKey) return 1;
            return (float(channel.mCurKey) - float(channel.mStartKey)) /
                   (float(channel.mEndKey) - float(channel.mStartKey));
        default: return 1;
    }
}

void sMoveTowards(SMBone& bone, const Vec3& angles, const Vec3& offset, float strength, bool withOffset) {
    if (strength >= 1) {
        bone.mAnimAngles = angles;
        bone.mAnimOffset = offset;
        return;
    }
    bone.mAnimAngles = sLerpAngles(bone.mAnimAngles, angles, strength);
    if (withOffset) bone.mAnimOffset = sLerp(bone.mAnimOffset, offset, strength);
}

void sInterpolateBone(SMBone& bone, const SMABone& track, const SChannelBlend& blend) {
    constexpr Vec3 kZero{0, 0, 0};
    const SMAKeyFrame& current = track.mfKey(blend.mChannel.mCurKey);
    const SMAKeyFrame& next =
        track.mfKey(blend.mMode == EAB_ToStartKey ? blend.mChannel.mStartKey : blend.mChannel.mNextKey);
    const Vec3 angles = sLerpAngles(current.mAngles, next.mAngles, blend.mKeyFraction);
    const Vec3 offset = sLerp(current.mPos, next.mPos, blend.mKeyFraction);
    // The root's offset is the object's motion, which the first channel owns.
    const bool isRoot = bone.mNumber == 0;

    switch (blend.mMode) {
        case EAB_Add:
            bone.mAnimAngles += angles;
            if (!isRoot) bone.mAnimOffset += offset;
            break;
        case EAB_Weighted:
            bone.mAnimAngles = sLerpAngles(bone.mAnimAngles, angles, blend.mStrength);
            if (!isRoot) bone.mAnimOffset = (bone.mAnimOffset + offset) * blend.mStrength;
            break;
        case EAB_ToStartKey: sMoveTowards(bone, next.mAngles, next.mPos, blend.mStrength, !isRoot); break;
        case EAB_RampIn:
            // A key of zeros leaves the bone to the channels before.
            if (current.mAngles != kZero || current.mPos != kZero)
                sMoveTowards(bone, angles, offset, blend.mStrength, true);
            break;
        default: bone.mAnimAngles = angles; bone.mAnimOffset = offset;
    }

    // A bone appears as its interval begins, but vanishes only half way through.
    const bool tooSoonToHide = blend.mKeyFraction < 0.5f && (next.mFlags & KF_DISABLED);
    const uint32_t flags = tooSoonToHide ? current.mFlags : next.mFlags;
    bone.mEffectorNum = flags & KF_EFFECTOR_MASK;
    bone.mHidden = flags & KF_DISABLED;
}

}  // namespace

void CMAnimation::mfApplyChannel(CRModelMotion& model, const SMAAction& action, const SAnimChannel& channel,
                                 int channelsBefore) const {
    const int mode = channelsBefore == 0 ? EAB_Replace : channel.mBlendMode;
    const SChannelBlend blend{channel, mode, SKeyInterval::mfOf(channel).mfFraction(channel.mTime),
                              sStrength(channel, mode, channelsBefore, mBlendTime)};
    for (int i = 0; i < std::min(action.mBones.Num(), model.mNumBones); i++)
        if (!action.mBones[i].mKeys.IsEmpty()) sInterpolateBone(model.mBones[i], action.mBones[i], blend);
}

void CMAnimation::mfApply(CRModelMotion& model, const SAnimState& state) {
    int numApplied = 0;
    for (const SAnimChannel& channel : state.mChannels)
        if (const SMAAction* action = mfActionOf(channel))
            mfApplyChannel(model, *action, channel, numApplied++);
}

void CMAnimation::mfApplyExclusive(CRModelMotion& model, const SAnimState& state, float time) {
    mBlendTime = time;
    int numApplied = 0;
    for (const SAnimChannel& channel : state.mChannels) {
        const SMAAction* action = mfPlayableActionOf(channel);
        if (!action) continue;
        if (numApplied == 0) model.mfResetPose();
        mfApplyChannel(model, *action, channel, numApplied++);
    }
}

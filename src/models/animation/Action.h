#pragma once

#include <algorithm>
#include <bit>

#include "engine_link/Memory.h"
#include "lumra/AnimState.h"
#include "lumra/TArray.h"

enum EKeyFlag : uint32_t {
    KF_EFFECTOR_MASK = 0xff,
    KF_SPLINE = 0x100,  ///< this and the next are kept for tools; playback is always linear
    KF_SMOOTH = 0x200,
    KF_DEFINED = 0x400,
    KF_DISABLED = 0x800,  ///< hides the bone
};

/// What is added to a bone's rest pose, in model axes and units.
struct SMAKeyFrame {
    int mNum = 0;
    Vec3 mAngles{};
    Vec3 mPos{};
    uint32_t mFlags = 0;  ///< EKeyFlag
};

/// The keys of one bone, by key number and without holes. The last repeats the one before it.
struct SMABone {
    TArray<SMAKeyFrame> mKeys;  ///< empty when the action does not move the bone

    /// Any number gives the nearest key of a track that has some.
    const SMAKeyFrame& mfKey(int number) const { return mKeys[std::clamp(number, 0, mKeys.Num() - 1)]; }
};

/// An input of an action. A value is a raw word: an int, the bits of a float, or a text's address.
struct SMAParam {
    char mName[32] = {};
    char mTag[32] = {};
    intptr_t mValue = 0;
    intptr_t mDefault = 0;
    TMemPtr<char> mText;  ///< what a text's default points at

    static intptr_t mfWordOf(float value) { return std::bit_cast<int32_t>(value); }
    float mfAsFloat() const { return std::bit_cast<float>(int32_t(mValue)); }
};

/// The interval between two keys that a channel is in.
struct SKeyInterval {
    int mCurKey = 0;
    int mNextKey = 0;
    float mStartTime = 0;
    float mEndTime = 0;

    static SKeyInterval mfOf(const SAnimChannel& channel) {
        return {channel.mCurKey, channel.mNextKey, channel.mKeyStartTime, channel.mKeyEndTime};
    }
    /// How far `time` is into it, 0 to 1. A channel that has stopped stays past its end.
    float mfFraction(float time) const;
};

struct SMAAction {
    char mName[32] = {};
    TArray<SMAParam> mParams;
    TArray<SMABone> mBones;  ///< by bone number

    /// Where the channel stands that was started or stepped last; the state report copies it back. The
    /// channels of one state that play the same action therefore end up in step.
    SKeyInterval mCursor;
    const SAnimState* mCursorOwner = nullptr;  ///< only compared: other objects must not get the cursor

    /// The track of bone 0, or NULL.
    const SMABone* mfRootTrack() const;
    /// The length of the root track; without one, of the longest.
    int mfNumKeys() const;
    /// In any letter case; or NULL.
    SMAParam* mfFindParam(const char* name);
};

#pragma once

// The playback state of one skeletal object. The host owns it and passes it with every animation call.

#include "lumra/MathTypes.h"

struct CCObject;

/// An entry of a host event table, which ends at the first entry with a negative first key.
struct SAnimEvent {
    int mFirstKey;
    int mLastKey;
    void (*mfMove)(CCObject* object, Vec3* delta);
    void (*mfEvent)(CCObject* object);
};
LUMRA_PIN_SIZE(SAnimEvent, 16);

using FAnimEndCallback = void (*)(CCObject* object);

/// The host gives the bits up to 27, but for ACF_PLAYING, when it starts an action.
enum EAnimChannelFlag : uint32_t {
    ACF_UNLESS_PLAYING = 0x1,  ///< refuse to start an action that a channel plays already
    ACF_REUSE = 0x2,           ///< with a negative channel number, take the channel that plays it
    ACF_LOOP = 0x4,
    ACF_PLAYING = 0x8,
    // At most one of these four chooses the blend mode.
    ACF_WEIGHTED = 0x10,
    ACF_ADD = 0x20,
    ACF_RAMP_IN = 0x40,
    ACF_TO_START_KEY = 0x80,  ///< also freezes the channels below
    ACF_BLEND_MASK = 0xf0,
    ACF_HOST_MASK = 0x0fffff00,     ///< the host's own; only gathered into the summary
    ACF_NO_HOST_BITS = 0x08000000,  ///< stands in the summary for a channel that has none of those
    ACF_END_REPORTED = 0x10000000,
    ACF_REVERSE = 0x20000000,
    ACF_FIRST_KEY_FIRED = 0x40000000,
    ACF_CHANGED_BY_HOST = 0x80000000,  ///< in a callback; the next state report leaves the channel alone
};

/// How a channel combines with those before it. The first channel always replaces.
enum EAnimBlend : int {
    EAB_Replace = 0,  ///< as does any value not named here
    EAB_Add = 1,
    EAB_Weighted = 5,
    EAB_ToStartKey = 6,
    EAB_RampIn = 7,
};

/// The animation calls fill a channel. The host reads it, and may change it only in its own functions.
struct SAnimChannel {
    int mAction;  ///< action index + 1; 0 is idle
    int mCurKey;  ///< the two keys that the channel stands between
    int mNextKey;
    uint32_t mFlags;  ///< EAnimChannelFlag
    int mStartKey;
    int mEndKey;
    int mLoopStartKey;
    int mLoopEndKey;
    float mFrameTime;     ///< seconds per key, from the action's FrameTime; 0 stands still
    float mStartTime;     ///< when the action, or its latest loop, began
    float mKeyStartTime;  ///< the times of mCurKey and mNextKey
    float mKeyEndTime;
    float mTime;  ///< of the last state report
    SAnimEvent* mEvents;
    FAnimEndCallback mfEndCallback;
    int mBlendMode;  ///< EAnimBlend
};
LUMRA_PIN_SIZE(SAnimChannel, 64);

inline constexpr int MAX_ANIM_CHANNELS = 4;

struct SAnimState {
    uint32_t mReserved;
    uint32_t mSummary;  ///< the channels' flags, ORed by each state report
    Vec3 mPos;          ///< the root's offset as last reported; root motion is measured from it
    SAnimChannel mChannels[MAX_ANIM_CHANNELS];
};
LUMRA_PIN_SIZE(SAnimState, 276);

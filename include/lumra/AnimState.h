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

struct SAnimChannel {
    int mAction;  ///< action index + 1; 0 is idle
    int mCurKey;
    int mNextKey;
    uint32_t mFlags;
    int mStartKey;
    int mEndKey;
    int mLoopStartKey;
    int mLoopEndKey;
    float mFrameTime;  ///< seconds per key
    float mStartTime;
    float mKeyStartTime;
    float mKeyEndTime;
    float mTime;  ///< of the last state report
    SAnimEvent* mEvents;
    FAnimEndCallback mfEndCallback;
    int mBlendMode;
};
LUMRA_PIN_SIZE(SAnimChannel, 64);

inline constexpr int MAX_ANIM_CHANNELS = 4;

struct SAnimState {
    uint32_t mReserved;
    uint32_t mSummary;
    Vec3 mPos;  ///< the root's offset as last reported; root motion is measured from it
    SAnimChannel mChannels[MAX_ANIM_CHANNELS];
};
LUMRA_PIN_SIZE(SAnimState, 276);

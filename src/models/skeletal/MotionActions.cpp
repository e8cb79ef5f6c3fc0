// The host's animation calls, which the model hands on to its animation set.

#include <algorithm>

#include "engine_link/Guard.h"
#include "models/animation/Animation.h"
#include "models/skeletal/MotionModel.h"

bool CRModelMotion::mfHasActions() const {
    return mAnim && !mAnim->mActions.IsEmpty();
}

int CRModelMotion::mfStartAction(SAnimState* state, const char* action, uint32_t flags, int startKey,
                                 int endKey, int loopStartKey, int loopEndKey, SAnimEvent* events,
                                 FAnimEndCallback onEnd, float time, int channelNum) try {
    if (!state || !mfHasActions()) return 0;
    SAnimChannel* channel = mAnim->mfOpenAction(*state, action ? action : "", flags, channelNum);
    if (!channel) return 0;

    // A loop start key of 0 or more switches looping on by itself. With just the flag, the whole
    // range repeats: keys 10 to 30 with a loop start of -1 loop from 10 to 30.
    if (loopStartKey >= 0) {
        channel->mFlags |= ACF_LOOP;
    } else if (flags & ACF_LOOP) {
        loopStartKey = startKey;
        loopEndKey = endKey;
    }
    // The count, not the last key: hosts time "to the end" by it.
    const int limit = mAnim->mfActionOf(*channel)->mfNumKeys();
    channel->mStartKey = std::min(startKey, limit);
    channel->mEndKey = std::min(endKey, limit);
    channel->mLoopStartKey = std::min(loopStartKey, limit);
    channel->mLoopEndKey = std::min(loopEndKey, limit);
    // Compared after the cut to the limit. In an action of 20 keys, a start of 30 and an end of 25
    // both become 20, which is not reverse.
    if (channel->mStartKey > channel->mEndKey) channel->mFlags |= ACF_REVERSE;
    channel->mEvents = events;
    channel->mfEndCallback = onEnd;

    mAnim->mfPlayAction(*this, *state, *channel, time);
    mAnim->mfGetState(*state, time);
    // Counts channels from 1, so that 0 can mean that nothing was started.
    return int(channel - state->mChannels) + 1;
} catch (...) {
    ReportAndRethrow("CRModelMotion::mfStartAction");
}

// Shared by mfUpdateAnim and mfUpdateTime, which differ in the last argument alone. The state is
// asked for after the step, so the result belongs to the new time.
int CRModelMotion::mfUpdate(SAnimState* state, CCObject* object, float time, bool reportActionTime) try {
    if (!state || !mfHasActions()) return 0;
    mAnim->mfUpdate({*this, *state, time, object, reportActionTime});
    return mAnim->mfGetState(*state, time);
} catch (...) {
    ReportAndRethrow("CRModelMotion::mfUpdate");
}

int CRModelMotion::mfUpdateAnim(SAnimState* state, CCObject* object, float time) {
    return mfUpdate(state, object, time, false);
}

int CRModelMotion::mfUpdateTime(SAnimState* state, CCObject* object, float time) {
    return mfUpdate(state, object, time, true);
}

int CRModelMotion::mfStopChannels(SAnimState* state, int channelMask) {
    constexpr int kAllChannels = -1;
    if (!mfHasActions()) return 0;
    if (!state) return 1;
    // All bits of -1 are set, so the loop below would match it too; this test has to come first to
    // send it to mfStopAll.
    if (channelMask == kAllChannels) {
        CMAnimation::mfStopAll(*state);
        return 1;
    }
    for (int i = 0; i < MAX_ANIM_CHANNELS; i++) {
        SAnimChannel& channel = state->mChannels[i];
        // Bit i is the channel at index i, which mfStartAction returned as i + 1. A mask of 5
        // stops indexes 0 and 2, the channels numbered 1 and 3. An action of 0 marks a channel
        // that is not in use.
        if (!(channelMask & 1 << i) || channel.mAction == 0) continue;
        channel.mAction = 0;
        channel.mFlags = 0;
    }
    return 1;
}

int CRModelMotion::mfSetChannelParam(SAnimState* state, int channelMask, const char* name, intptr_t value) {
    if (!state || !mfHasActions()) return 0;
    for (int i = 0; i < MAX_ANIM_CHANNELS; i++) {
        const SAnimChannel& channel = state->mChannels[i];
        if (!(channelMask & 1 << i) || channel.mAction == 0 || !(channel.mFlags & ACF_PLAYING)) continue;
        // The first failure ends the call, and later channels in the mask are not asked. When no
        // channel in the mask is playing, the result is 1.
        if (!mAnim->mfParseParam(channel, name ? name : "", value)) return 0;
    }
    return 1;
}

int CRModelMotion::mfApplyChannels(SAnimState* state, int apply) {
    if (!mAnim) return 0;
    if (state && apply) mAnim->mfApply(*this, *state);
    return 1;
}

int CRModelMotion::mfApplyChannelsExclusive(SAnimState* state, int apply, float time) {
    // Without an animation set nothing is applied, so mfPose goes on with the pose that
    // mfResetPose left.
    if (mAnim && state && apply) mAnim->mfApplyExclusive(*this, *state, time);
    return 1;
}

int CRModelMotion::mfGetAnimState(SAnimState* state, float time) {
    return mAnim && state ? mAnim->mfGetState(*state, time) : 0;
}

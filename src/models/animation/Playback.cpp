/*
 * Runs the channels in a host's state, from choosing a slot to reporting progress. mfOpenAction
 * readies a channel and mfPlayAction puts it on its start key. After that each mfUpdate steps the
 * channels through CChannelStepper, and mfGetState copies the progress from the actions' cursors
 * back into them. Flags on the channel carry what one call must tell the next: that it plays, that
 * its end was reported, or that a callback changed it. Actions and their parameters are shared
 * between states, while channels belong to one state.
 */
#include <span>

#include "engine_link/Services.h"
#include "foundation/Text.h"
#include "models/animation/Animation.h"
#include "models/animation/ChannelStepper.h"

namespace {

constexpr int kNoSlot = -1;
/// What playback itself sets on a channel while it runs one action.
constexpr uint32_t kRunFlags = ACF_PLAYING | ACF_END_REPORTED | ACF_FIRST_KEY_FIRED | ACF_CHANGED_BY_HOST;

bool sIsPlaying(const SAnimChannel& channel) {
    return channel.mFlags & ACF_PLAYING;
}

/// Deals with channels that play the action already. Returns the first of them, 0 when there is none or
/// the flags don't ask, and kNoSlot when they forbid a second start.
int sSettleDuplicates(SAnimState& state, int action, uint32_t flags) {
    if (!(flags & (ACF_UNLESS_PLAYING | ACF_REUSE))) return 0;
    int first = kNoSlot;
    for (int i = 0; i < MAX_ANIM_CHANNELS; i++) {
        SAnimChannel& channel = state.mChannels[i];
        if (channel.mAction != action || !sIsPlaying(channel)) continue;
        // One playing channel is enough to refuse the start, and nothing has been changed by then.
        if (flags & ACF_UNLESS_PLAYING) return kNoSlot;
        if (first == kNoSlot) {
            first = i;
        } else {
            // Idle, so that a later start can have it again.
            channel.mAction = 0;
            channel.mFlags &= ~kRunFlags;
        }
    }
    // Finding none gives slot 0, so that kNoSlot is left to mean a refusal.
    return std::max(first, 0);
}

int sChooseSlot(const SAnimState& state, int channelNum, bool blends, int duplicate) {
    // Channels count from 1 and slots from 0: channel 3 is slot 2. A channel named by the caller
    // wins over a duplicate and over a free slot.
    if (channelNum > 0) return channelNum - 1;
    if (!blends) return channelNum == 0 ? 0 : duplicate;
    for (int i = 0; i < MAX_ANIM_CHANNELS; i++)
        if (!sIsPlaying(state.mChannels[i])) return i;
    return kNoSlot;
}

/// Several blend bits at once leave the channel's mode as it was.
void sSetBlendMode(SAnimState& state, int slot, uint32_t blendBits) {
    int& mode = state.mChannels[slot].mBlendMode;
    switch (blendBits) {
        case 0: mode = EAB_Replace; break;
        case ACF_WEIGHTED: mode = EAB_Weighted; break;
        case ACF_ADD: mode = EAB_Add; break;
        case ACF_RAMP_IN: mode = EAB_RampIn; break;
        case ACF_TO_START_KEY:
            // The channels below lose their frame time and so freeze in mid-interval, which gives
            // the blend a still pose to start from. For slot 2 these are slots 0 and 1.
            for (SAnimChannel& below : std::span(state.mChannels, slot)) below.mFrameTime = 0;
            mode = EAB_ToStartKey;
            break;
    }
}

void sReportEnd(SAnimChannel& channel, CCObject* object) {
    if (channel.mAction == 0 || (channel.mFlags & (ACF_PLAYING | ACF_END_REPORTED | ACF_CHANGED_BY_HOST)))
        return;
    // Set before the watch takes its copy, so it does not count as the host's change, and an
    // update started by the callback does not report this end again.
    channel.mFlags |= ACF_END_REPORTED;
    if (!channel.mfEndCallback) return;
    CChannelWatch watch(channel);
    channel.mfEndCallback(object);
    watch.mfNoteChange();
}

void sStoreCursor(SAnimChannel& channel, const SKeyInterval& cursor) {
    channel.mCurKey = cursor.mCurKey;
    channel.mNextKey = cursor.mNextKey;
    channel.mKeyStartTime = cursor.mStartTime;
    channel.mKeyEndTime = cursor.mEndTime;
}

}  // namespace

SMAAction* CMAnimation::mfActionOf(const SAnimChannel& channel) {
    return channel.mAction > 0 && channel.mAction <= mActions.Num() ? &mActions[channel.mAction - 1]
                                                                    : nullptr;
}

SMAAction* CMAnimation::mfPlayableActionOf(const SAnimChannel& channel) {
    SMAAction* action = mfActionOf(channel);
    return action && channel.mCurKey >= 0 && channel.mCurKey < action->mfNumKeys() ? action : nullptr;
}

SAnimChannel* CMAnimation::mfOpenAction(SAnimState& state, const char* name, uint32_t flags, int channelNum) {
    SMAAction* action = std::ranges::find_if(
        mActions, [name](const SMAAction& each) { return EqualNoCase(each.mName, name); });
    if (action == mActions.end()) {
        gLog->mfMessage(LOG_WARNING, "Can't find action <%s>\n", name);
        return nullptr;
    }
    if (action->mfNumKeys() == 0 || channelNum > MAX_ANIM_CHANNELS) {
        gLog->mfMessage(LOG_WARNING, "Can't play action <%s> (%d keys) on channel %d\n", name,
                        action->mfNumKeys(), channelNum);
        return nullptr;
    }
    // The values live in the shared action, so this also resets them for other channels that play
    // it.
    for (SMAParam& param : action->mParams) param.mValue = param.mDefault;

    const int number = int(action - mActions.begin()) + 1;
    const int duplicate = sSettleDuplicates(state, number, flags);
    if (duplicate == kNoSlot) return nullptr;
    const uint32_t blendBits = flags & ACF_BLEND_MASK;
    const int slot = sChooseSlot(state, channelNum, blendBits != 0, duplicate);
    if (slot == kNoSlot) return nullptr;
    // A blending action that was given the first slot by choice, not by number, replaces instead,
    // as no channel lies before it to blend with.
    sSetBlendMode(state, slot, slot == 0 && channelNum <= 0 ? 0 : blendBits);

    SAnimChannel& channel = state.mChannels[slot];
    channel.mAction = number;
    // The flags of the last run are replaced whole. ACF_PLAYING must be off, or mfPlayAction would
    // ignore the channel.
    channel.mFlags = flags & ~(ACF_PLAYING | ACF_END_REPORTED);
    channel.mEvents = nullptr;
    channel.mfEndCallback = nullptr;
    const SMAParam* frameTime = action->mfFindParam("FrameTime");
    channel.mFrameTime = frameTime ? frameTime->mfAsFloat() : 0;
    return &channel;
}

void CMAnimation::mfPlayAction(CRModelMotion& model, SAnimState& state, SAnimChannel& channel, float time) {
    SMAAction* action = mfActionOf(channel);
    if (!action || sIsPlaying(channel)) return;
    // Must come before mfSetStartKey, which builds the first key interval from it.
    channel.mStartTime = time;
    const SAnimUpdate update{model, state, time};
    CChannelStepper(update, channel, *action, &channel == state.mChannels).mfSetStartKey();
    channel.mFlags |= ACF_PLAYING;
}

void CMAnimation::mfUpdate(const SAnimUpdate& update) {
    update.mState.mSummary = 0;
    SAnimChannel* stepped[MAX_ANIM_CHANNELS];
    int numStepped = 0;
    for (SAnimChannel& channel : update.mState.mChannels) {
        // A blending channel that has stopped is let go here, one update after its end. A
        // replacing one keeps its action and so its last pose.
        if (channel.mBlendMode != EAB_Replace && !sIsPlaying(channel)) channel.mAction = 0;
        SMAAction* action = mfPlayableActionOf(channel);
        if (!action) continue;
        // The first channel that can be stepped leads, whatever its slot.
        CChannelStepper(update, channel, *action, numStepped == 0).mfStep();
        stepped[numStepped++] = &channel;
    }
    // End callbacks wait until all channels are stepped, so a channel that one of them starts or
    // stops cannot disturb the loop above.
    for (SAnimChannel* channel : std::span(stepped, numStepped)) sReportEnd(*channel, update.mObject);
}

int CMAnimation::mfGetState(SAnimState& state, float time) {
    state.mSummary = 0;
    int numPlaying = 0;
    for (SAnimChannel& channel : state.mChannels) {
        const uint32_t flags =
            channel.mFlags & ACF_HOST_MASK ? channel.mFlags : channel.mFlags | ACF_NO_HOST_BITS;
        // An idle channel adds only its host bits to the summary, not what is left of its run
        // flags.
        state.mSummary |= channel.mAction == 0 ? flags & ACF_HOST_MASK : flags;
        if (channel.mAction == 0) continue;

        numPlaying += sIsPlaying(channel);
        // After a host's change the channel's own fields are newer than the cursor, so they are
        // kept for this report. With the flag cleared, the next one copies progress again.
        if (channel.mFlags & ACF_CHANGED_BY_HOST) {
            channel.mFlags &= ~ACF_CHANGED_BY_HOST;
            continue;
        }
        const SMAAction* action = mfActionOf(channel);
        // Another object may have stepped the action since, and the cursor then holds its
        // progress.
        if (action && action->mCursorOwner == &state) sStoreCursor(channel, action->mCursor);
        if (!IsFrozen(channel)) channel.mTime = time;
    }
    return numPlaying;
}

void CMAnimation::mfStopAll(SAnimState& state) {
    for (SAnimChannel& channel : state.mChannels) {
        channel.mFlags &= ~ACF_PLAYING;
        // Without an action the channel is not stepped again, so its end callback is not called.
        channel.mAction = 0;
    }
}

bool CMAnimation::mfParseParam(const SAnimChannel& channel, const char* name, intptr_t value) {
    SMAAction* action = mfActionOf(channel);
    SMAParam* param = action ? action->mfFindParam(name) : nullptr;
    if (param)
        param->mValue = value;
    else
        gLog->mfPrintf("CMAnimation::mfParseParam: Can't find param <%s>", name);
    return param;
}

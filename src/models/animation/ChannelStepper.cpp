/*
 * Moves one channel through the keys of its action and fires the host's events at the keys it
 * reaches. A start puts the channel on a key; a step then crosses key intervals until the one that
 * holds the time, or holds a single key. Progress is written to the action's cursor, which the
 * constructor loads from the channel. The leading channel also drives the root bone, whose moves
 * go to the host as differences. A callback may change the channel, and the step then ends without
 * touching it further.
 */
#include "models/animation/ChannelStepper.h"

#include "lumra/RenderObject.h"
#include "models/skeletal/MotionModel.h"

CChannelStepper::CChannelStepper(const SAnimUpdate& update, SAnimChannel& channel, SMAAction& action,
                                 bool leads)
    : mUpdate(update),
      mChannel(channel),
      mAction(action),
      mCursor(action.mCursor),
      mLeads(leads),
      mDirection(channel.mFlags & ACF_REVERSE ? -1 : 1),
      mRootTrack(leads ? action.mfRootTrack() : nullptr),
      mRoot(update.mModel.mBones[0]),
      mTime(IsFrozen(channel) ? channel.mTime : update.mTime) {
    // The cursor belongs to the action and may hold another object's progress. It is loaded from
    // this channel and claimed for this state, because mfGetState copies it back only to the
    // owner.
    mCursor = SKeyInterval::mfOf(channel);
    action.mCursorOwner = &update.mState;
    // The bone may hold another object's pose. This one's root has not moved since it was last reported.
    if (leads) mRoot.mAnimOffset = update.mState.mPos;
}

void CChannelStepper::mfSetStartKey() {
    // The start slot limits keys to the count, one past the last key. A channel that stood there would be
    // skipped by every update and never end.
    const int start = std::min(mChannel.mStartKey, mAction.mfNumKeys() - 1);
    mChannel.mCurKey = start;
    mChannel.mNextKey = mDirection > 0 ? std::min(start + 1, mChannel.mEndKey) : std::max(start, 1) - 1;
    mCursor = {start, mChannel.mNextKey, mChannel.mStartTime, mChannel.mStartTime + mChannel.mFrameTime};
    mfSetRoot(start);
    // The jump to the start key is not motion: the next reported move is measured from here.
    if (mLeads) mUpdate.mState.mPos = mRoot.mAnimOffset;
}

void CChannelStepper::mfStep() {
    const int numKeys = mAction.mfNumKeys();
    // Forwards, an end key of 0 stands for the last key, 9 of 10 keys. Backwards, 0 is simply the
    // first key.
    const bool toLastKey = mDirection > 0 && mChannel.mEndKey == 0;
    const int endKey = toLastKey ? numKeys - 1 : std::clamp(mChannel.mEndKey, 0, numKeys);

    // The walk fires events only for keys that it moves on to, so those of the start key are fired
    // here, at the first step.
    if (!(mChannel.mFlags & ACF_FIRST_KEY_FIRED)) {
        if (!mfFireEvents(mCursor.mCurKey)) return;
        mChannel.mFlags |= ACF_FIRST_KEY_FIRED;
    }
    if (mChannel.mEndKey == mChannel.mStartKey)
        mfHoldOneKey();
    else
        mfWalk(endKey);
}

void CChannelStepper::mfHoldOneKey() {
    mfSetRoot(mCursor.mCurKey);
    if (!mfFireEvents(mCursor.mCurKey)) return;

    if (mChannel.mBlendMode == EAB_ToStartKey || mChannel.mBlendMode == EAB_RampIn) {
        // These modes last as long as their blend. With a frame time of 0.1 the progress grows by
        // about 3.03 per unit of time, so the channel stops after 0.33.
        if (BlendProgress(mChannel, mUpdate.mTime) >= 1) mChannel.mFlags &= ~ACF_PLAYING;
    } else if (mChannel.mFlags & ACF_LOOP) {
        mfStartLoopRange();
        if (mLeads) mfSetStartKey();
        mfFireEvents(mCursor.mCurKey);
    } else {
        mChannel.mFlags &= ~ACF_PLAYING;
    }
}

void CChannelStepper::mfWalk(int endKey) {
    // A long frame crosses several intervals and fires the events of each key. With a frame time
    // of 0.1, an interval that ends at 1.0 and a time of 1.25, it advances three times, to the
    // interval that ends at 1.3.
    while (!(mTime < mCursor.mEndTime)) {
        const bool hasKeysLeft = mDirection > 0 ? mCursor.mNextKey < endKey : mCursor.mNextKey > endKey;
        if (hasKeysLeft) {
            // Every further interval would be empty too, and the walk would rush to the end key in
            // one step.
            if (mChannel.mFrameTime == 0) return;
            mfAdvance();
            if (!mfFireEvents(mCursor.mCurKey)) return;
        } else if (mChannel.mFlags & ACF_LOOP) {
            mfStartLoopRange();
            mfSetStartKey();
            if (!mfFireEvents(mCursor.mCurKey)) return;
            // The loop starts now. With a frame time that adds nothing it would be over at once, for ever.
            break;
        } else {
            return mfFinish(endKey);
        }
    }
    mfLerpRootPos();
}

void CChannelStepper::mfAdvance() {
    const int key = mCursor.mCurKey + mDirection;
    // The new interval begins where the old one ended, not at the present time, so the playing
    // speed does not depend on the frame rate.
    mCursor = {key, key + mDirection, mCursor.mEndTime, mCursor.mEndTime + mChannel.mFrameTime};
    mfSetRoot(key);
}

void CChannelStepper::mfStartLoopRange() {
    mChannel.mStartTime = mUpdate.mTime;
    mChannel.mStartKey = mChannel.mLoopStartKey;
    mChannel.mEndKey = mChannel.mLoopEndKey;
}

/// A channel that has stopped comes here at every update, and fires its last events again.
void CChannelStepper::mfFinish(int endKey) {
    mfSetRoot(mCursor.mNextKey);
    mChannel.mCurKey = mCursor.mCurKey;
    mChannel.mNextKey = mCursor.mCurKey + mDirection;
    // Cleared ahead of the events: mfPlayAction ignores a playing channel, so a callback can
    // restart this one, and the watch does not take the change for the host's.
    mChannel.mFlags &= ~ACF_PLAYING;
    mfFireEvents(endKey);
}

void CChannelStepper::mfSetRoot(int number) {
    if (!mRootTrack) return;
    const SMAKeyFrame& key = mRootTrack->mfKey(number);
    mRoot.mAnimOffset = key.mPos;
    mRoot.mEffectorNum = key.mFlags & KF_EFFECTOR_MASK;
    mRoot.mHidden = key.mFlags & KF_DISABLED;
}

void CChannelStepper::mfLerpRootPos() {
    if (!mRootTrack) return;
    const Vec3 from = mRootTrack->mfKey(mCursor.mCurKey).mPos;
    const Vec3 to = mRootTrack->mfKey(mCursor.mNextKey).mPos;
    mRoot.mAnimOffset = from + (to - from) * mCursor.mfFraction(mTime);
}

bool CChannelStepper::mfFireEvents(int key) {
    // A callback may pose the model, or step the same action for another object.
    const Vec3 rootOffset = mRoot.mAnimOffset;
    const SKeyInterval cursor = mCursor;
    CChannelWatch watch(mChannel);

    bool changed = false;
    // The list ends at a negative first key. Ranges include both ends: an event for keys 2 to 4
    // fires at 2, 3 and 4.
    for (const SAnimEvent* event = mChannel.mEvents; event && !changed && event->mFirstKey >= 0; event++) {
        if (key < event->mFirstKey || key > event->mLastKey) continue;
        mfReportMove(*event, rootOffset);
        if ((changed = watch.mfNoteChange())) break;
        mfReportEvent(*event);
        changed = watch.mfNoteChange();
    }

    mRoot.mAnimOffset = rootOffset;
    // The cursor may now belong to an action that the callback started, so it is not restored.
    if (changed) return false;
    mCursor = cursor;
    mAction.mCursorOwner = &mUpdate.mState;
    return true;
}

void CChannelStepper::mfReportMove(const SAnimEvent& event, const Vec3& rootOffset) {
    if (!mLeads || !event.mfMove) return;
    Vec3 delta = rootOffset - mUpdate.mState.mPos;
    // Stored before the call, so a second event at the same key reports a move of zero.
    mUpdate.mState.mPos = rootOffset;
    event.mfMove(mUpdate.mObject, &delta);
}

void CChannelStepper::mfReportEvent(const SAnimEvent& event) {
    if (!event.mfEvent) return;
    if (mUpdate.mReportActionTime && mUpdate.mObject)
        mUpdate.mObject->mActionTime = mUpdate.mTime - mChannel.mStartTime;
    event.mfEvent(mUpdate.mObject);
}

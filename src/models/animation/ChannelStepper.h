#pragma once

#include <cstring>

#include "models/animation/Animation.h"

struct SMBone;

/// Walks one channel along the keys of its action, and calls the host's events on the way. The progress
/// is kept in the action's cursor until the next state report.
class CChannelStepper {
public:
    /// Only the channel that `leads` moves the root bone and reports its motion.
    CChannelStepper(const SAnimUpdate& update, SAnimChannel& channel, SMAAction& action, bool leads);

    /// Puts the channel on its start key at its start time; a start at or past the end on the last key.
    void mfSetStartKey();
    /// Walks to the update's time, forwards or backwards. Restarts a loop at most once.
    void mfStep();

private:
    void mfHoldOneKey();
    void mfWalk(int endKey);
    void mfAdvance();
    void mfStartLoopRange();
    void mfFinish(int endKey);
    void mfSetRoot(int key);
    void mfLerpRootPos();
    /// False when a callback changed the channel: it is then the host's, and must be left alone.
    bool mfFireEvents(int key);
    void mfReportMove(const SAnimEvent& event, const Vec3& rootOffset);
    void mfReportEvent(const SAnimEvent& event);

    const SAnimUpdate& mUpdate;
    SAnimChannel& mChannel;
    SMAAction& mAction;
    SKeyInterval& mCursor;
    const bool mLeads;
    const int mDirection;       ///< 1 or -1
    const SMABone* mRootTrack;  ///< NULL unless the channel leads and its action moves the root
    SMBone& mRoot;
    const float mTime;  ///< that the keys are walked to: the update's, or a frozen channel's own
};

/// Tells whether a host callback has touched a channel, and then marks it ACF_CHANGED_BY_HOST.
class CChannelWatch {
public:
    explicit CChannelWatch(SAnimChannel& channel) : mChannel(channel) {
        std::memcpy(mBefore, &channel, sizeof mBefore);
    }

    bool mfNoteChange() {
        if (std::memcmp(mBefore, &mChannel, sizeof mBefore) == 0) return false;
        mChannel.mFlags |= ACF_CHANGED_BY_HOST;
        return true;
    }

private:
    SAnimChannel& mChannel;
    unsigned char mBefore[sizeof(SAnimChannel)];
};

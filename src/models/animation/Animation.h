#pragma once

#include "foundation/Path.h"
#include "models/animation/Action.h"

class CRModelMotion;

/// One update of one object. It lives on the stack, because the host's callbacks may start another.
struct SAnimUpdate {
    CRModelMotion& mModel;
    SAnimState& mState;
    float mTime;
    CCObject* mObject = nullptr;     ///< handed to the callbacks
    bool mReportActionTime = false;  ///< write the object's mActionTime ahead of each event callback
};

/// A set of actions, shared by the skeletal models that name it. Its bone numbers are those of the model
/// that it was read for; another model ignores the tracks of bones that it lacks.
///
/// Playback keeps its state in the host's SAnimState, and writes poses into the bones of the model given.
class CMAnimation {
public:
    // The registry (Animation.cpp)

    /// The set of that name, in any case; else a new, empty one. Without memory, throws SMemoryRefused.
    static CMAnimation* mfForName(const char* name);
    /// Takes a set out of the registry and deletes it.
    static void mfRemove(CMAnimation* animation);
    /// Deletes every set; no model may still point to one.
    static void mfClearAll();

    // Reading. Both add the file's aliases and zones to the model. What is faulty is reported and skipped,
    // and what was read before a failure stays.

    /// Compiles a script (".lms"), which it cuts up. False for another version of the language.
    bool mfCompileScript(char* text, CRModelMotion& model);
    /// Reads a compiled file (".lma"). False when it cannot be opened or its members are malformed.
    bool mfLoad(const char* path, CRModelMotion& model);

    // Channels (Playback.cpp)

    /// NULL for an idle channel, or one whose action this set lacks.
    SMAAction* mfActionOf(const SAnimChannel& channel);
    /// Readies a channel for the action; the caller then sets its keys and callbacks, and plays it.
    /// `channelNum` 1 to 4 names the channel. With 0 or less a blending action takes the first that is not
    /// playing, any other the first channel, or below 0 the one that ACF_REUSE finds. NULL when refused.
    SAnimChannel* mfOpenAction(SAnimState& state, const char* name, uint32_t flags, int channelNum);
    void mfPlayAction(CRModelMotion& model, SAnimState& state, SAnimChannel& channel, float time);
    /// Steps every channel to the time, with its callbacks. Must be followed by mfGetState.
    void mfUpdate(const SAnimUpdate& update);
    /// Writes the channels' progress and the summary into the state. Returns how many channels play.
    int mfGetState(SAnimState& state, float time);
    static void mfStopAll(SAnimState& state);
    /// Sets a parameter of the channel's action until it is next opened. False when it has none of that name.
    bool mfParseParam(const SAnimChannel& channel, const char* name, intptr_t value);

    // Poses (Blending.cpp)

    /// Bones that no channel moves keep the pose that they have.
    void mfApply(CRModelMotion& model, const SAnimState& state);
    /// Bones that the first channel does not move are put at rest.
    void mfApplyExclusive(CRModelMotion& model, const SAnimState& state, float time);

    TArray<SMAAction> mActions;  ///< a channel names one by its index + 1
    char mName[kMaxPath] = {};
    bool mLoaded = false;

private:
    /// mfActionOf, but NULL too when the channel stands on a key that the action lacks.
    SMAAction* mfPlayableActionOf(const SAnimChannel& channel);
    void mfApplyChannel(CRModelMotion& model, const SMAAction& action, const SAnimChannel& channel,
                        int channelsBefore) const;

    float mBlendTime = 0;  ///< of the last exclusive apply; EAB_ToStartKey runs on it
};

inline TArray<CMAnimation*> gAnimations;

/// How far an EAB_ToStartKey blend has come; it is over at 1. The frame time acts as a speed here, and
/// stored animations are tuned to that.
inline float BlendProgress(const SAnimChannel& channel, float time) {
    constexpr float kTicksPerSecond = 30.30303f;
    return (time - channel.mStartTime) * channel.mFrameTime * kTicksPerSecond;
}

/// True for a channel that lost its frame time inside an interval, as those below an ACF_TO_START_KEY start
/// do. Its time stands still, so that it keeps the pose that it had until its frame time is given back or
/// it is started again. One that never had a frame time stands on its key, and its time runs.
inline bool IsFrozen(const SAnimChannel& channel) {
    return channel.mFrameTime == 0 && channel.mKeyEndTime != channel.mKeyStartTime;
}

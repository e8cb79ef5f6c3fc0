/*
 * Plays short keyframed actions on a jointed pole and checks which callbacks fire, which channels
 * are taken and where the bones end up. A test starts actions through mfWalk or mfPlay, which fill
 * channels in mState. mfUpdate then brings the channels to an absolute time and hands back the
 * callbacks this caused, and mfPosedAt goes on to pose the model's bones. A start returns a
 * channel number counted from 1, or 0 when nothing was started, while mChannels is indexed from 0.
 * The callbacks are plain functions, so they report through globals that the fixture resets for
 * every test.
 */
#include "tests/unit/models/SkeletalFixture.h"

using namespace content;
using namespace testing;

namespace {

/// What the host's callbacks were told, in order.
std::vector<std::string> gCalls;
/// Runs in every event and end callback.
std::function<void()> gInCallback;

// Keeps only x, rounded to a whole number, so a tiny negative delta reads "move 0" and not "move
// -0".
void sOnMove(CCObject*, Vec3* delta) {
    gCalls.push_back("move " + std::to_string(std::lround(delta->x)));
}
// The letter is a template argument because the callback receives nothing but the object. It is
// logged before gInCallback runs, so a callback that restarts its channel is itself still in the
// list.
template <char name>
void sOnEvent(CCObject*) {
    gCalls.push_back({name});
    if (gInCallback) gInCallback();
}

/// Motion on every key, "a" on key 1, "b" on key 3; the end callback is "z".
SAnimEvent gEvents[] = {{0, 99, sOnMove, nullptr},
                        {1, 1, nullptr, sOnEvent<'a'>},
                        {3, 3, nullptr, sOnEvent<'b'>},
                        {-1, 0, nullptr, nullptr}};

class Playback : public CSkeletalTest {
public:
    Playback() {
        SAnimationFile moves = PoleMoves();
        // This and the next action have frame times that are not positive, so neither dividing by
        // the frame time nor stepping by it until the clock is reached would work.
        moves.AddAction("frozen", 0).Turn("foot", {{0, 0, 0}, {0, 10, 0}});
        moves.AddAction("backwards in time", -1).Turn("foot", {{0, 0, 0}, {0, 10, 0}});
        moves.AddAction("first", 1)
            .Turn("top", {{10, 0, 0}})
            .Move("top", {{2, 0, 0}})
            .Move("foot", {{0, 0, 5}});
        // Three equal keys give the same pose at any point of the action, so a blended result
        // depends on the weight alone.
        moves.AddAction("second", 0.033f)
            .Turn("top", {{50, 0, 0}, {50, 0, 0}, {50, 0, 0}})
            .Move("top", {{6, 0, 0}, {6, 0, 0}, {6, 0, 0}})
            .Move("foot", {{0, 0, 9}, {0, 0, 9}, {0, 0, 9}});
        // Steps of -340, 150 and -150 degrees for the top and 250 for the tip, to show which of
        // them are turned the other way round.
        moves.AddAction("wrap", 1)
            .Turn("top", {{170, 0, 0}, {-170, 150, -150}})
            .Turn("tip", {{0, 0, 0}, {250, 0, 0}});
        moves.AddAction("blink", 1).tracks = {{"top", {{0}, {1, {}, {}, moves.kHidden}, {2}}}};
        // Without tracks there are no keys, and starting it fails.
        moves.AddAction("empty", 1);
        mModel = &mfLoad(JointedPole(), moves);
        // Globals outlive the fixture: a callback left by an earlier test would refer to that
        // test's destroyed object.
        gCalls.clear();
        gInCallback = nullptr;
    }

    int mfWalk(int startKey, int endKey, uint32_t flags = 0, int loopStart = -1, int loopEnd = -1,
               float time = 0) {
        // The event table is passed without a length, so its last entry, with key -1, has to close
        // it. The upper-case name must find the same action as "walk" does elsewhere.
        return mModel->mfStartAction(&mState, "WALK", flags, startKey, endKey, loopStart, loopEnd, gEvents,
                                     sOnEvent<'z'>, time, 0);
    }
    // Channel 0 leaves the choice to the model, 1 to 4 name a channel, and -1 goes with ACF_REUSE.
    // No callbacks are attached.
    int mfPlay(const char* action, int startKey, int endKey, uint32_t flags = 0, int channel = 0) {
        return Play(*mModel, mState, action, startKey, endKey, flags, channel);
    }
    /// The callbacks of one update.
    std::vector<std::string> mfUpdate(float time) {
        mNumPlaying = mModel->mfUpdateAnim(&mState, &mObject, time);
        return std::exchange(gCalls, {});
    }
    // Updates first, so callbacks can fire here, and their list is dropped. The result refers to
    // the model's own bone, which the next pose overwrites.
    const SMBone& mfPosedAt(float time, int bone) {
        mfUpdate(time);
        mModel->mfApplyChannelsExclusive(&mState, 1, time);
        return mModel->mBones[bone];
    }

    CRModelMotion* mModel;
    CCObject mObject{};
    // Refers into mObject, so it must be declared after it. Assigning {} to it clears the object's
    // channels between the cases of a test.
    SAnimState& mState = mObject.mAnimState;
    int mNumPlaying = 0;
};

}  // namespace

TEST_F(Playback, RunsForwardReportsItsEndOnceAndThenHoldsStill) {
    ASSERT_EQ(mfWalk(0, 3), 1);
    EXPECT_THAT(mfUpdate(0.5f), ElementsAre("move 0"));
    EXPECT_THAT(mfUpdate(0.9f), IsEmpty());
    EXPECT_THAT(mfUpdate(2.5f), ElementsAre("move 10", "a", "move 20"));
    EXPECT_EQ(mNumPlaying, 1);
    // Half way between the foot's x of 30 at key 2 and 60 at key 3.
    EXPECT_THAT(mfPosedAt(2.5f, kPoleFoot).mAnimOffset, IsAt(45, 0, 2.5f));

    EXPECT_THAT(mfUpdate(3), ElementsAre("move 30", "b", "z"));
    EXPECT_EQ(mNumPlaying, 0);
    // The finished channel enters its last key once more, without motion, but the end callback
    // stays silent.
    EXPECT_THAT(mfUpdate(4), ElementsAre("move 0", "b"));
    EXPECT_THAT(mfPosedAt(50, kPoleFoot).mAnimOffset, IsAt(60, 0, 3));
}

TEST_F(Playback, RunsBackwardFromAHigherKey) {
    mfWalk(3, 0);
    EXPECT_THAT(mfUpdate(1.5f), ElementsAre("move 0", "b", "move -30"));
    // After 1.5 seconds backwards from key 3 the action stands at key 1.5, between x 10 and 30.
    EXPECT_THAT(mfPosedAt(1.5f, kPoleFoot).mAnimOffset, IsAt(20, 0, 1.5f));
    EXPECT_THAT(mfUpdate(9), ElementsAre("move -20", "a", "move -10", "z"));
}

TEST_F(Playback, ALoopRangeFollowsTheFirstPass) {
    mfWalk(0, 2, 0, 1, 3);
    // Key 2 ends the first pass and is replaced by loop key 1, hence the second "a". The jump
    // itself counts as no motion.
    EXPECT_THAT(mfUpdate(2.25f), ElementsAre("move 0", "move 10", "a", "move 0", "a"));
    // The loop is timed from the update that entered it, at 2.25 and not at 2, so key 2 is due at
    // 3.25.
    EXPECT_THAT(mfUpdate(3.2f), IsEmpty());
    EXPECT_THAT(mfUpdate(3.25f), ElementsAre("move 20"));
    // Key 3 ends the loop and is swapped for key 1 before its event can fire, so there is no "b".
    EXPECT_THAT(mfUpdate(4.25f), ElementsAre("move 0", "a"));
    EXPECT_EQ(mNumPlaying, 1);
}

TEST_F(Playback, OneKeyIsAPoseThatEndsAtOnceOrLeadsIntoItsLoop) {
    mfWalk(1, 1);
    EXPECT_THAT(mfUpdate(0), ElementsAre("move 0", "a", "move 0", "a", "z"));
    mfWalk(2, 2, 0, 3, 4);
    EXPECT_THAT(mfUpdate(0), ElementsAre("move 0", "move 0", "move 0", "b"));
    EXPECT_EQ(mNumPlaying, 1);
}

TEST_F(Playback, SurvivesAnyKeysAndFrameTimes) {
    for (const char* action : {"walk", "frozen", "backwards in time"})
        for (int start : {INT_MIN, -1, 0, 1, INT_MAX})
            for (int end : {INT_MIN, 0, 1, INT_MAX})
                for (uint32_t flags : {0u, uint32_t(ACF_LOOP), uint32_t(ACF_LOOP | ACF_REVERSE)}) {
                    mfPlay(action, start, end, flags);
                    mfPlay("bend", end, start, flags | ACF_RAMP_IN, 2);
                    // At 1e30 a float no longer changes when a frame time is added, so catching up
                    // key by key would never finish. The repeated value also tests an update in
                    // which no time passes.
                    for (float time : {0.0f, 9.0f, 1e30f, 1e30f}) {
                        const SMBone& bone = mfPosedAt(time, kPoleTop);
                        ASSERT_TRUE(std::isfinite(bone.mAnimAngles.z))
                            << action << " " << start << " " << end;
                        mModel->mfApplyChannels(&mState, 1);
                    }
                }
    mfPlay("frozen", 0, 2);
    mfUpdate(100);
    EXPECT_EQ(mState.mChannels[0].mCurKey, 0);
}

TEST_F(Playback, ACallbackThatRestartsItsChannelHasTheLastWord) {
    for (const int endKey : {3, 0}) {  // from an event, and from the end callback
        gInCallback = nullptr;
        mfWalk(0, endKey);
        // Restarts at key 2 with a start time of 7, later than the update that triggers it.
        gInCallback = [&] { mfWalk(2, 3, 0, -1, -1, 7); };
        // Nothing may follow the callback that restarted the channel: the rest of the old run,
        // such as the motion on key 2, is dropped.
        EXPECT_EQ(mfUpdate(2.5f).back(), endKey ? "a" : "z");
        const SAnimChannel& channel = mState.mChannels[0];
        EXPECT_EQ(mNumPlaying, 1);
        EXPECT_EQ(channel.mFlags, ACF_PLAYING);
        EXPECT_EQ(channel.mCurKey, 2);
        // The new start time of 7 plus one frame of 1 second.
        EXPECT_EQ(channel.mKeyEndTime, 8);
    }
}

TEST_F(Playback, ObjectsThatShareAnActionDoNotDisturbEachOther) {
    SAnimState other{};
    const auto playOther = [&] {
        Play(*mModel, other, "walk", 3, 0);
        mModel->mfUpdateAnim(&other, nullptr, 0.5f);
    };
    mfWalk(0, 3);
    playOther();
    // Now the other object also starts and updates the same action from inside the "a" event, in
    // the middle of this object's update. Direction and current key must therefore live in each
    // object's state and not in the shared action.
    gInCallback = playOther;
    EXPECT_THAT(mfUpdate(2.5f), ElementsAre("move 0", "move 10", "a", "move 20"));

    playOther();
    mfPlay("bend", 0, 2, ACF_ADD);
    EXPECT_EQ(mState.mChannels[0].mCurKey, 2);
}

TEST_F(Playback, OnlyTheFirstChannelMovesAndOnlyTheTimeUpdateReportsTheActionTime) {
    mfPlay("bend", 0, 2);
    mModel->mfStartAction(&mState, "walk", ACF_ADD, 0, 3, -1, -1, gEvents, nullptr, 0.25f, 0);
    // By 1.5 the walk has run for 1.25 seconds and passed key 1. Its motion entry is not called,
    // because it plays on the second channel.
    EXPECT_THAT(mfUpdate(1.5f), ElementsAre("a"));
    EXPECT_EQ(mObject.mActionTime, 0);
    mModel->mfUpdateTime(&mState, &mObject, 4);
    // Time 4 less the walk's start at 0.25.
    EXPECT_EQ(mObject.mActionTime, 3.75f);

    // Of the two that have stopped, the blended one is dropped.
    mfUpdate(5);
    EXPECT_NE(mState.mChannels[0].mAction, 0);
    EXPECT_EQ(mState.mChannels[1].mAction, 0);
}

TEST_F(Playback, ChoosesChannels) {
    EXPECT_EQ(mfPlay("bend", 0, 2, ACF_ADD), 1);
    EXPECT_EQ(mState.mChannels[0].mBlendMode, EAB_Replace);
    EXPECT_EQ(mfPlay("walk", 0, 2, ACF_ADD), 2);
    // Refused because "walk" already plays on channel 2, even though the requested channel 3 is
    // free.
    EXPECT_EQ(mfPlay("walk", 0, 2, ACF_UNLESS_PLAYING, 3), 0);
    EXPECT_EQ(mfPlay("walk", 0, 2, 0, 4), 4);
    // Reuse takes the first channel that plays the action, 2, and clears the other one, 4.
    EXPECT_EQ(mfPlay("walk", 0, 2, ACF_REUSE, -1), 2);
    EXPECT_EQ(mState.mChannels[3].mAction, 0);
    EXPECT_EQ(mfPlay("first", 0, 0, ACF_TO_START_KEY | 0x100), 3);
    // Starting with ACF_TO_START_KEY freezes what already plays by setting its frame time to 0.
    EXPECT_EQ(mState.mChannels[1].mFrameTime, 0);
    EXPECT_EQ(mState.mSummary,
              ACF_PLAYING | ACF_ADD | ACF_REUSE | ACF_TO_START_KEY | ACF_NO_HOST_BITS | 0x100);
    // The reuse above left the fourth channel idle, and then there is none.
    EXPECT_EQ(mfPlay("first", 0, 0, ACF_ADD), 4);
    // With all four channels taken the start fails without a word in the log, unlike the three bad
    // requests further down.
    EXPECT_EQ(mfPlay("first", 0, 0, ACF_ADD), 0);
    EXPECT_EQ(mLog.mfProblems(), "");

    EXPECT_EQ(mfPlay("walk", 0, 2, 0, 5) + mfPlay("empty", 0, 0) + mfPlay("fly", 0, 0), 0);
    EXPECT_THAT(mLog.mfWarnings(), ElementsAre(_, _, "Can't find action <fly>\n"));

    // The argument is a bit mask: two of the four channels stop, and -1 then stops the rest.
    mModel->mfStopChannels(&mState, 0b101);
    EXPECT_EQ(mModel->mfGetAnimState(&mState, 0), 2);
    mModel->mfStopChannels(&mState, -1);
    EXPECT_EQ(mModel->mfGetAnimState(&mState, 0), 0);
}

TEST_F(Playback, AChannelThatAReuseClearsCanBeHadAgain) {
    // What channels 1 to 4 play before "bend" is started again with ACF_REUSE, the channel that the reuse
    // takes, and those that blended starts get after it.
    const struct {
        std::array<const char*, MAX_ANIM_CHANNELS> actions;
        int reused;
        std::vector<int> later;
    } cases[] = {
        {{"bend", "bend", nullptr, nullptr}, 1, {2, 3, 4, 0}},
        {{"bend", "bend", nullptr, "bend"}, 1, {2, 3, 4, 0}},
        {{"walk", "bend", "bend", nullptr}, 2, {3, 4, 0}},
    };
    for (const auto& reuse : cases) {
        SCOPED_TRACE(&reuse - cases);
        mState = {};
        for (int i = 0; i < MAX_ANIM_CHANNELS; i++)
            if (reuse.actions[i]) ASSERT_EQ(mfPlay(reuse.actions[i], 0, 2, 0, i + 1), i + 1);
        EXPECT_EQ(mfPlay("bend", 0, 2, ACF_REUSE, -1), reuse.reused);
        std::vector<int> later;
        // Makes as many starts as results are expected. The closing 0 in each list shows that no
        // channel was left over.
        for (size_t i = 0; i < reuse.later.size(); i++) later.push_back(mfPlay("walk", 0, 3, ACF_ADD));
        EXPECT_EQ(later, reuse.later);
    }
}

TEST_F(Playback, AStartAtOrPastTheEndShowsTheLastKeyAndEnds) {
    // "bend" has four keys: 0, 45 and 90 degrees, and the closing copy of the last.
    const struct {
        int startKey, endKey;
        float time, roll;
        bool ended;
    } cases[] = {
        {4, 4, 0, 90, true},        {9, INT_MAX, 0, 90, true},
        {9, 0, 1.5f, 67.5f, false}, {9, 0, 3, 0, true},   // backwards from the last key
        {0, 9, 3.5f, 90, false},    {0, 9, 4, 90, true},  // an end past the count: on to the last key
    };
    for (const auto& play : cases) {
        SCOPED_TRACE(&play - cases);
        mState = {};
        mModel->mfStartAction(&mState, "bend", 0, play.startKey, play.endKey, -1, -1, nullptr, sOnEvent<'z'>,
                              0, 0);
        EXPECT_EQ(mfUpdate(play.time),
                  play.ended ? std::vector<std::string>{"z"} : std::vector<std::string>{});
        // A backward start past the end begins at key 3, the closing copy: after 1.5 seconds it is
        // at key 1.5, a roll of 67.5, and after 3 at key 0.
        EXPECT_EQ(mNumPlaying, !play.ended);
        mModel->mfApplyChannelsExclusive(&mState, 1, play.time);
        EXPECT_THAT(mModel->mBones[kPoleTop].mAnimAngles, IsAt(0, 0, play.roll));
    }
}

TEST_F(Playback, AFrozenChannelHoldsItsPose) {
    // Frozen a quarter of the way into its first interval, half way into its last, and into the last of a
    // loop. The start that freezes it moves only the foot.
    const struct {
        uint32_t flags;
        float frozenAt, roll;
    } cases[] = {{0, 0.25f, 11.25f}, {0, 1.5f, 67.5f}, {ACF_LOOP, 1.5f, 67.5f}};
    for (const auto& freeze : cases) {
        SCOPED_TRACE(&freeze - cases);
        mState = {};
        mfPlay("bend", 0, 2, freeze.flags, 1);
        mfUpdate(freeze.frozenAt);
        // Started at the very time of the last update, so the pose to hold is the one just
        // reached: 0.25 of 45 degrees is 11.25.
        mModel->mfStartAction(&mState, "walk", ACF_TO_START_KEY, 0, 0, -1, -1, nullptr, nullptr,
                              freeze.frozenAt, 2);
        // Sixteenths are exact in a float, and three seconds outlast what was left of "bend".
        for (float time = freeze.frozenAt; time < freeze.frozenAt + 3; time += 1.0f / 16)
            ASSERT_THAT(mfPosedAt(time, kPoleTop).mAnimAngles, IsAt(0, 0, freeze.roll)) << time;
        EXPECT_EQ(mNumPlaying, 1);
    }
}

TEST_F(Playback, AParameterLastsUntilItsActionIsStartedAgain) {
    mfPlay("bend", 0, 2);
    const SMAParam& param = mModel->mAnim->mActions[0].mParams[0];
    EXPECT_EQ(mModel->mfSetChannelParam(&mState, 1, "frametime", 77), 1);
    EXPECT_EQ(param.mValue, 77);
    // The second argument is a mask here too. 2 selects just the idle second channel, where
    // nothing can fail; 3 adds the first, whose action has no such parameter.
    EXPECT_EQ(mModel->mfSetChannelParam(&mState, 2, "Speed", 1), 1);
    EXPECT_EQ(mModel->mfSetChannelParam(&mState, 3, "Speed", 1), 0);
    EXPECT_TRUE(mLog.mfContains("CMAnimation::mfParseParam: Can't find param <Speed>"));
    // The value is kept in the model's action and not in the channel, so only a new start restores
    // the frame time of 1.
    mfPlay("bend", 0, 2);
    EXPECT_EQ(param.mfAsFloat(), 1);
}

TEST_F(Playback, BlendsALaterChannelByItsMode) {
    // "first" gives a pitch of 10, an offset of 2 and a root height of 5; "second" 50, 6 and 9.
    const struct {
        uint32_t flags;
        int channelsBefore, endKey;
        float time, pitch, offset, rootHeight;
    } cases[] = {
        {0, 1, 2, 0, 50, 6, 9},
        {ACF_ADD, 1, 2, 0, 60, 8, 5},
        {ACF_WEIGHTED, 1, 2, 0, 50, 8, 5},
        {ACF_WEIGHTED, 2, 2, 0, 30, 4, 5},
        {ACF_TO_START_KEY, 1, 0, 0.25f, 20, 3, 5},
        {ACF_TO_START_KEY, 1, 0, 1.1f, 50, 6, 9},
        {ACF_RAMP_IN, 1, 2, 0.04f, 30, 4, 7},
        {ACF_RAMP_IN, 1, 0, 0, 50, 6, 9},
        {ACF_ADD, 0, 2, 0, 50, 6, 9},
    };
    for (const auto& blend : cases) {
        SCOPED_TRACE(&blend - cases);
        mState = {};
        for (int i = 1; i <= blend.channelsBefore; i++) mfPlay("first", 0, 0, 0, i);
        mfPlay("second", 0, blend.endKey, blend.flags, 3);
        // To the start key, 0.25 seconds give a quarter of the way: 10 + 0.25 * 40 = 20. Ramping
        // in, 0.04 is past key 1 of 2, so the weight is one half and the pitch 30. Added with no
        // channel before it, "second" simply replaces.
        const SMBone& top = mfPosedAt(blend.time, kPoleTop);
        EXPECT_THAT(top.mAnimAngles, IsAt(blend.pitch, 0, 0));
        EXPECT_THAT(top.mAnimOffset, IsAt(blend.offset, 0, 0));
        EXPECT_THAT(mModel->mBones[kPoleFoot].mAnimOffset, IsAt(0, 0, blend.rootHeight));
    }
}

TEST_F(Playback, AnglesWrapAt120DegreesAndAnExclusiveApplyRestsTheOtherBones) {
    mfPlay("wrap", 0, 1);
    // The wrap is lopsided: -340 becomes 20 and -150 becomes 210, while 150 stays as it is. Half
    // of each step gives 170 + 10, 75 and 105. For the tip 250 becomes -110, hence -55.
    EXPECT_THAT(mfPosedAt(0.5f, kPoleTop).mAnimAngles, IsAt(180, 75, 105));
    EXPECT_THAT(mModel->mBones[kPoleTip].mAnimAngles, IsAt(-55, 0, 0));

    mfPlay("bend", 0, 2);
    mModel->mfApplyChannels(&mState, 1);
    // "bend" has no track for the tip, so a plain apply leaves the angle of the previous pose.
    EXPECT_THAT(mModel->mBones[kPoleTip].mAnimAngles, IsAt(-55, 0, 0));
    EXPECT_THAT(mfPosedAt(0, kPoleTip).mAnimAngles, IsAt(0, 0, 0));
}

TEST_F(Playback, AHiddenKeyTakesOverHalfWayAndEndsAtOnce) {
    mfPlay("blink", 0, 2);
    EXPECT_FALSE(mfPosedAt(0.4f, kPoleTop).mHidden);
    EXPECT_TRUE(mfPosedAt(0.6f, kPoleTop).mHidden);
    // Key 1 is still the nearer one at 1.1, yet the bone shows again: a hidden key counts only on
    // the way towards it.
    EXPECT_FALSE(mfPosedAt(1.1f, kPoleTop).mHidden);
}

TEST_F(Playback, AModelWithFewerBonesPlaysASharedSet) {
    SSkeletalFile stump;
    stump.AddBone("foot", kNoParent, {});
    host::SaveFile("Models/stump.lmd", stump.Build());
    host::SaveFile("Models/stump.txt", "FileAnim = " + mName);
    mModel = &mfModel("stump");
    EXPECT_EQ(mfPlay("first", 0, 0), 1);
    // "first" also moves the top, which this model lacks. That track must be passed over while the
    // foot still gets its height of 5.
    EXPECT_THAT(mfPosedAt(0, kPoleFoot).mAnimOffset, IsAt(0, 0, 5));
}

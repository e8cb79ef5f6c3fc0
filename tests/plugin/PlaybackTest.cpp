// A host's game loop on a skeletal model, through the animation slots of either plug-in.

#include <cmath>
#include <numbers>

#include "lumra/Model.h"
#include "lumra/RenderObject.h"
#include "tests/plugin/harness/PluginTest.h"
#include "tests/support/JointedPole.h"

using namespace testing;

namespace {

constexpr float kTick = 1.0f / 16;

int gNumEnds = 0;
void sCountEnd(CCObject*) {
    gNumEnds++;
}

/// One pole, updated and posed at every tick, as a game loop does before it draws.
class CPoleLoop {
public:
    explicit CPoleLoop(CModel& pole) : mPole(pole) {}

    int mfStart(const char* action, uint32_t flags, int startKey, int endKey, int channel) {
        return mPole.mfStartAction(&mObject.mAnimState, action, flags, startKey, endKey, -1, -1, nullptr,
                                   sCountEnd, mTime, channel);
    }

    /// The top's roll after each tick, in degrees, from where its tip is.
    std::vector<float> mfRun(float seconds) {
        std::vector<float> rolls;
        for (const float end = mTime + seconds; mTime + kTick / 2 < end;) {
            mTime += kTick;
            mNumPlaying = mPole.mfUpdateAnim(&mObject.mAnimState, &mObject, mTime);
            mPole.mfApplyChannelsExclusive(&mObject.mAnimState, 1, mTime);
            Vec3 tip;
            mPole.mfGetBoneWorldPos(&mObject, "Tip", &tip);
            // At rest the tip stands 40 above the knee; rolling lays it towards -y.
            rolls.push_back(std::atan2(-tip.y, tip.z - 40) * 180 / std::numbers::pi_v<float>);
        }
        return rolls;
    }

    int mNumPlaying = 0;

private:
    CModel& mPole;
    CCObject mObject{};
    float mTime = 0;
};

/// "bend" has four keys, 0, 45 and 90 degrees and the closing copy of the last, a second apart; "walk"
/// moves only the foot.
struct SLoopCase {
    const char* mWhat;
    /// Returns what its starts gave.
    std::function<std::vector<int>(CPoleLoop&)> mStart;
    std::vector<int> mChannels;
    float mRoll;  ///< at every tick of the two seconds after the starts
    int mNumEnds, mNumPlaying;
};

const SLoopCase kLoopCases[] = {
    {"a channel that a reuse clears is free again",
     [](CPoleLoop& loop) {
         std::vector<int> channels = {loop.mfStart("bend", 0, 2, 2, 1), loop.mfStart("bend", 0, 2, 2, 2),
                                      loop.mfStart("bend", ACF_REUSE, 2, 2, -1)};
         for (int i = 0; i < 4; i++) channels.push_back(loop.mfStart("walk", ACF_ADD, 0, 3, 0));
         return channels;
     },
     {1, 2, 1, 2, 3, 4, 0},
     90,
     1,
     3},
    {"a start at the key count shows the last key and ends",
     [](CPoleLoop& loop) { return std::vector{loop.mfStart("bend", 0, 4, 4, 0)}; },
     {1},
     90,
     1,
     0},
    {"a start past the key count does the same",
     [](CPoleLoop& loop) { return std::vector{loop.mfStart("bend", 0, 9, 9, 0)}; },
     {1},
     90,
     1,
     0},
    {"a channel frozen a quarter of the way into a key holds there",
     [](CPoleLoop& loop) {
         const int bend = loop.mfStart("bend", 0, 0, 2, 1);
         loop.mfRun(0.25f);
         return std::vector{bend, loop.mfStart("walk", ACF_TO_START_KEY, 0, 0, 2)};
     },
     {1, 2},
     11.25f,
     1,
     1},
};

BOTH_BACK_ENDS(Playback);

TEST_P(Playback, KeepsChannelsPosesAndEndsThatAGameLoopCanRelyOn) {
    mfOpen();
    for (const SLoopCase& loopCase : kLoopCases) {
        SCOPED_TRACE(loopCase.mWhat);
        // A pole of its own, which starts at rest.
        const std::string name = "pole" + std::to_string(&loopCase - kLoopCases);
        SaveFigure(name, JointedPole());
        CModel* pole = mfRenderer().mfLoadModel((name + ".lmd").c_str(), 0);
        ASSERT_NE(pole, nullptr);
        CPoleLoop loop(*pole);
        gNumEnds = 0;
        EXPECT_EQ(loopCase.mStart(loop), loopCase.mChannels);
        EXPECT_THAT(loop.mfRun(2), Each(FloatNear(loopCase.mRoll, 0.01f)));
        EXPECT_EQ(gNumEnds, loopCase.mNumEnds);
        EXPECT_EQ(loop.mNumPlaying, loopCase.mNumPlaying);
    }
}

}  // namespace

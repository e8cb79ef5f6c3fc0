/*
 * Drives the host's memory, variable and trace services through the same globals and functions
 * that engine code calls, then looks at the result from the host's side through the fixture: leaks
 * by tag, a block's description, the boxes to collide with.
 */
#include <vector>

#include "engine_link/Services.h"
#include "tests/support/HostedTest.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

using Host = CHostedTest;

TEST_F(Host, FollowsABlockThroughReallocationAndRefusal) {
    auto* block = static_cast<char*>(gMemory->mfRealloc(nullptr, 4, "TArray"));
    block[3] = 'x';
    // One more allocation is granted and the next refused, so growing to 100 works and growing to
    // 200 gives null. A refused growth must leave the old block alive with its contents and still
    // counted once.
    mMemory.mfFailAfter(1);
    block = static_cast<char*>(gMemory->mfRealloc(block, 100, "TArray"));
    EXPECT_EQ(gMemory->mfRealloc(block, 200, "TArray"), nullptr);
    EXPECT_EQ(block[3], 'x');
    EXPECT_THAT(mfLeaks(), ElementsAre(Pair("TArray", 1)));

    gMemory->mfFree(block);
    EXPECT_THAT(mfLeaks(), IsEmpty());
}

TEST_F(Host, KeepsSizeAndTagOfEveryLiveBlockAmongThousands) {
    std::vector<void*> blocks;
    for (size_t i = 0; i < 3000; i++) blocks.push_back(gMemory->mfAlloc(i + 1, i % 2 ? "odd" : "even"));
    for (size_t i = 0; i < blocks.size(); i += 2) gMemory->mfFree(blocks[i]);
    EXPECT_THAT(mfLeaks(), ElementsAre(Pair("odd", 1500)));
    for (size_t i = 1; i < blocks.size(); i += 2) {
        EXPECT_EQ(mMemory.mfDescribe(blocks[i]).mSize, i + 1);
        gMemory->mfFree(blocks[i]);
    }
    EXPECT_THAT(mfLeaks(), IsEmpty());
}

TEST_F(Host, AppliesValuesSetBeforeRegistrationAndFlagsOnlyChanges) {
    SCVar variable{"r_Example", "1"};
    // The name differs in letter case and is not registered yet; registering must put 2.5 in place
    // of the default 1, and the integer form drops the fraction.
    gfSetVariable("R_EXAMPLE", "2.5");
    gfRegisterVariable(&variable);
    EXPECT_EQ(variable.mFloat, 2.5f);
    EXPECT_EQ(variable.mInt, 2);
    EXPECT_TRUE(variable.mfTakeModified());

    // Taking the flag above also cleared it, so setting an equal value must leave it down.
    gfSetVariable("r_example", "2.5");
    EXPECT_FALSE(variable.mfTakeModified());
    gfSetVariable("r_example", "3");
    EXPECT_TRUE(variable.mfTakeModified());

    gfUnRegisterVariable(&variable);
    EXPECT_EQ(gfFindVariable("r_Example"), nullptr);
}

TEST_F(Host, TracesStopAtTheNearestBoxOfTheMask) {
    mEngine.mCollision.mBoxes = {{{80, -5, -5}, {90, 5, 5}},
                                 {{52, -5, -5}, {60, 5, 5}},
                                 {{30, 20, -5}, {40, 30, 5}},
                                 {{10, -5, -5}, {20, 5, 5}, host::CONTENTS_WATER}};
    // The moving box reaches 2 ahead of its centre, so it meets the face at x = 52 with its centre
    // at 50, which is 50 / 100 of the way. The nearer water box is not in the mask, and the box at
    // x = 80 comes first in the list but lies farther off.
    const Vec3 start{0, 0, 0}, end{100, 0, 0}, mins{-2, -2, -2}, maxs{2, 2, 2};
    STraceResult result;
    gfTrace(&result, &start, &mins, &maxs, &end, nullptr, MASK_OPAQUE);
    EXPECT_EQ(result.mFraction, 0.5f);
    EXPECT_EQ(result.mNormal, Vec3(-1, 0, 0));
}

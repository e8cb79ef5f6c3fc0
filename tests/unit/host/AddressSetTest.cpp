#include "host/AddressSet.h"

#include <gmock/gmock.h>

#include <random>
#include <set>

// Words that lie close together, as the addresses of blocks do, crowd into runs of neighbouring slots;
// forgetting one in the middle of a run must not hide those behind it.
TEST(AddressSet, AgreesWithAnOrderedSetThroughGrowthAndForgetting) {
    host::CAddressSet set;
    std::set<uintptr_t> expected;
    std::mt19937 random(7);
    std::uniform_int_distribution<uintptr_t> word(1, 6000);
    for (int step = 0; step < 40000; step++) {
        const uintptr_t address = word(random) * 16;
        // Entering twice as often as forgetting grows the set through several doublings.
        if (step % 3 == 0) {
            set.mfForget(address);
            expected.erase(address);
        } else {
            set.mfEnter(address);
            expected.insert(address);
        }
    }
    ASSERT_EQ(set.mfSize(), expected.size());
    for (uintptr_t address = 0; address <= 6001 * 16; address += 8)
        EXPECT_EQ(set.mfHolds(address), expected.count(address) == 1) << address;

    std::set<uintptr_t> visited;
    set.mfForEach([&](uintptr_t address) { EXPECT_TRUE(visited.insert(address).second); });
    EXPECT_EQ(visited, expected);
}

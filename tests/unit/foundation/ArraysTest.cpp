/*
 * Checks the two array templates and the map for what they ask of the host, what they keep when it
 * refuses or throws, and how they treat their elements. The mRefuse hook sees a request before it
 * is served: returning false grants it, and throwing stands for a failure inside the host. Tests
 * that count leaks close a scope first, so that the containers are gone by then.
 */
#include <memory>
#include <stdexcept>

#include "engine_link/Refusal.h"
#include "foundation/TMap.h"
#include "lumra/TArray.h"
#include "tests/support/HostedTest.h"

using namespace testing;
using Arrays = CHostedTest;

TEST_F(Arrays, GrowInStepsThatTheHostSees) {
    std::vector<size_t> capacities;
    mMemory.mRefuse = [&](const auto& request) {
        EXPECT_EQ(request.mTag, "TArray");
        capacities.push_back(request.mSize / sizeof(int));
        return false;
    };
    {
        TArray<int> array;
        array.Shrink();
        array.Add(7);
        // The argument lies in the storage that growing moves.
        while (array.Num() < 34) array.Add(array[0]);
        EXPECT_THAT(std::vector(array.begin(), array.end()), Each(7));
        array.Shrink();
        array.Resize(5);

        TUArray<int> other;
        EXPECT_EQ(other.Add(1), 0);
        EXPECT_EQ(other.Add(33), 1);
    }
    // Growing to n asks for n + n / 4 + 32 in TArray and n + 3n / 8 + 32 in TUArray: 34 gives 34 +
    // 8 + 32 = 74 and 34 + 12 + 32 = 78. Shrink and Resize ask for the exact count, and Shrink of
    // the empty array asks for nothing.
    EXPECT_THAT(capacities, ElementsAre(33, 74, 34, 5, 33, 78));
    EXPECT_THAT(mfLeaks(), IsEmpty());
}

TEST_F(Arrays, RemoveKeepsTheOrderAndRefusesARangeOutside) {
    TArray<int> array;
    for (int i = 0; i < 5; ++i) array.Add(i);
    array.Remove(1, 2);
    // 2 + 2 exceeds the three elements left, so this is logged and the array is unchanged.
    array.Remove(2, 2);
    EXPECT_THAT(std::vector(array.begin(), array.end()), ElementsAre(0, 3, 4));
    EXPECT_THAT(mLog.mfErrors(),
                ElementsAre(StartsWith("Assert: Lumra fatal error <(Index+Count)<=mnUse>. Module: <")));
}

TEST_F(Arrays, DestroyEachElementOnce) {
    const auto shared = std::make_shared<int>();
    {
        TUArray<std::shared_ptr<int>> array;
        for (int i = 0; i < 40; ++i) new (array) std::shared_ptr<int>(shared);
        array.Remove(3, 10);
        // 40 copies less 10, and the original.
        EXPECT_EQ(shared.use_count(), 31);
        array.Empty();
        array.AddItem(shared);
        EXPECT_EQ(array(0).use_count(), 2);
    }
    EXPECT_EQ(shared.use_count(), 1);
}

TEST_F(Arrays, NameThemselvesToTheHostInnermostFirstUnlessATextIsThrown) {
    TUArray<int> array;
    mMemory.mRefuse = [](const auto&) -> bool { throw "fatal"; };
    EXPECT_THROW(array.Add(), const char*);
    EXPECT_THAT(mLog.mfUnwinds(), IsEmpty());

    mMemory.mRefuse = [](const auto&) -> bool { throw std::runtime_error("no"); };
    EXPECT_THROW(array.Add(), std::runtime_error);
    EXPECT_THAT(mLog.mfUnwinds(), ElementsAre("TArray", "CBArray::Add"));
    EXPECT_EQ(array.Num(), 0);
}

TEST_F(Arrays, MapRehashesAtTheTwentyFifthPairAndFindsAllAfterwards) {
    {
        TMap<int, int> map;
        for (int i = 1; i <= 24; ++i) map.Set(-8 * i, i);
        // Sets a present key anew, which must not count as another pair, or the table would
        // already have grown here.
        map.Set(-8, 100);
        EXPECT_EQ(map.NumBuckets(), 8);
        EXPECT_EQ(*map.Set(5, 55), 55);
        EXPECT_EQ(map.NumBuckets(), 16);

        EXPECT_EQ(map.FindRef(-8), 100);
        for (int i = 2; i <= 24; ++i) EXPECT_EQ(map.FindRef(-8 * i), i);
        EXPECT_EQ(map.FindRef(8), 0);
        map.Empty();
        EXPECT_EQ(map.FindRef(5), 0);
    }
    EXPECT_THAT(mfLeaks(), IsEmpty());
}

TEST_F(Arrays, ThatTheHostWillNotLetGrowStayAsTheyWereAndThrowTheRefusal) {
    TArray<int> array;
    // 33 elements fill the first block exactly, so the next Add has to ask the host.
    for (int i = 0; i < 33; ++i) array.Add(i);
    TUArray<int> other;
    other.Add(5);
    mMemory.mfFailAfter(0);

    EXPECT_THROW(array.Add(33), SMemoryRefused);
    EXPECT_THROW(array.Grow(100), SMemoryRefused);
    EXPECT_THROW(array.Resize(200), SMemoryRefused);
    EXPECT_THROW(other.Add(100), SMemoryRefused);
    EXPECT_EQ(other.Num(), 5);
    array.Shrink();  // a refused shrink keeps the larger block
    EXPECT_FALSE(array.TryReserve(1000));
    mMemory.mfStopFailing();

    EXPECT_EQ(array.Num(), 33);
    EXPECT_EQ(array.mnMax, 33);
    for (int i = 0; i < 40; ++i) array.Add(33 + i);
    for (int i = 0; i < array.Num(); ++i) ASSERT_EQ(array[i], i);
    EXPECT_THAT(mLog.mfUnwinds(), IsEmpty());
}

TEST_F(Arrays, ThatAreFittedToACapacityTheHostRefusesKeepWhatTheyHold) {
    TArray<int> array;
    for (int i = 0; i < 10; ++i) array.Add(i);
    mMemory.mfFailAfter(0);
    array.mnMax = 1000;
    EXPECT_THROW(array.Realloc(), SMemoryRefused);
    mMemory.mfStopFailing();
    // mnMax must again tell the real block's size; left at 1000, it would make Grow(500) skip the
    // reallocation, and elements would land past the end.
    EXPECT_GE(array.mnMax, array.Num());
    EXPECT_LE(array.mnMax, 10 + 10 / 4 + 32);
    array.Grow(500);
    EXPECT_EQ(array[9], 9);
}

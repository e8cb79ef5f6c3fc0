/*
 * Follows a request that the host refuses up to the report of the operation it spoils. Containers
 * throw, and CatchRefusal turns the exception into one warning and a failure value. Code that gets
 * null and carries on leaves only a raised count, which ReportRefusalsSince compares with one
 * taken earlier.
 */
#include <memory>
#include <utility>

#include "engine_link/Guard.h"
#include "engine_link/HostAllocator.h"
#include "engine_link/Memory.h"
#include "engine_link/Refusal.h"
#include "tests/support/HostedTest.h"
#include "tests/support/RefusalSweep.h"

using namespace testing;
using Refusals = CHostedTest;

namespace {

// The guard catches everything and throws it on, so a refusal must pass through here without an
// unwind line, or one shortage would be logged twice.
int sGuardedLoad(TLoadVector<int>& numbers) try {
    for (int i = 0; i < 1000; ++i) numbers.push_back(i);
    return int(numbers.size());
} catch (...) {
    ReportAndRethrow("CLoader::mfLoad");
}

}  // namespace

TEST_F(Refusals, OfAContainerAreReportedOnceAtTheBoundaryAndNotByTheGuardsOnTheWay) {
    // Three growth steps are granted and the fourth is refused. The inner scope ends the vector
    // before the leaks are counted.
    mMemory.mfFailAfter(3);
    {
        TLoadVector<int> numbers;
        EXPECT_EQ(CatchRefusal("loading numbers", -1, [&] { return sGuardedLoad(numbers); }), -1);
    }
    EXPECT_THAT(mLog.mfWarnings(), ElementsAre(AllOf(StartsWith("Out of memory while loading numbers: "),
                                                     EndsWith(" bytes for new refused\n"))));
    EXPECT_THAT(mLog.mfUnwinds(), IsEmpty());
    EXPECT_THAT(mfLeaks(), IsEmpty());

    mMemory.mfStopFailing();
    mLog.mfClear();
    TLoadVector<int> numbers;
    EXPECT_TRUE(CatchRefusal("loading numbers", [&] { sGuardedLoad(numbers); }));
    EXPECT_EQ(numbers.size(), 1000u);
    EXPECT_THAT(mLog.mLines, IsEmpty());
}

TEST_F(Refusals, LeaveOtherExceptionsAlone) {
    mMemory.mRefuse = [](const auto&) -> bool { throw "fatal"; };
    TLoadString text;
    // 100 characters do not fit into the string object itself, so memory is asked for and the hook
    // throws.
    EXPECT_THROW(CatchRefusal("copying", [&] { text.assign(100, 'x'); }), const char*);
    EXPECT_THAT(mLog.mLines, IsEmpty());
}

TEST_F(Refusals, ThatASweepMakesAtEveryRequestFailOnlyTheLoad) {
    TLoadMap<int, TLoadString>* kept = nullptr;
    const size_t requests =
        SweepRefusals(mEngine, {
                                   .mName = "a map of texts",
                                   .mRun =
                                       [&] {
                                           return CatchRefusal("filling a map", [&] {
                                               std::unique_ptr<TLoadMap<int, TLoadString>> map(
                                                   new TLoadMap<int, TLoadString>);
                                               // A refused new gives null here, which is turned
                                               // into the exception that CatchRefusal knows. Until
                                               // release the unique_ptr owns the map, so a refusal
                                               // while filling frees it.
                                               if (!map) ThrowMemoryRefused(sizeof *map, "new");
                                               for (int i = 0; i < 10; ++i)
                                                   (*map)[i].assign(40, char('a' + i));
                                               kept = map.release();
                                           });
                                       },
                                   .mTearDown = [&] { delete std::exchange(kept, nullptr); },
                               });
    EXPECT_GE(requests, 20u);  // the map, its ten nodes and the texts
}

TEST_F(Refusals, ThatCodeMetAndCopedWithAreReportedOnceByTheOperationAroundIt) {
    const auto silently = [&] {
        mMemory.mfFailAfter(0);
        EXPECT_EQ(MemAlloc(64, "texels"), nullptr);
        mMemory.mfStopFailing();
    };
    size_t before = CountOfRefusals().mCount;
    EXPECT_FALSE(ReportRefusalsSince(before, "loading texture 'a'"));
    silently();
    EXPECT_TRUE(ReportRefusalsSince(before, "loading texture 'a'"));
    EXPECT_THAT(mLog.mfWarnings(),
                ElementsAre("Out of memory while loading texture 'a': 64 bytes for texels refused\n"));

    // Reported where it was met, it is not reported again around it.
    mLog.mfClear();
    // Taken anew, as the count already holds the first refusal.
    before = CountOfRefusals().mCount;
    silently();
    ReportMemoryRefused(CountOfRefusals().mLast, "reading pixels");
    // Still true, since the operation did meet a refusal, but nothing is logged a second time.
    EXPECT_TRUE(ReportRefusalsSince(before, "loading texture 'b'"));
    EXPECT_THAT(mLog.mfWarnings(),
                ElementsAre("Out of memory while reading pixels: 64 bytes for texels refused\n"));
}

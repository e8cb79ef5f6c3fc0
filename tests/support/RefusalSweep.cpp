/*
 * Checks how an operation copes when its memory requests are refused. One run with everything
 * granted gives the number of requests and the blocks that may stay live; from that number a list
 * of refusals is drawn up, and each is tried in both modes through sAttempt. Refusals are placed
 * by the memory service's running request counter, so the operation has to make the same requests
 * on every run for the numbers to fit.
 */
#include "tests/support/RefusalSweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

/// The refusals tried in full before sampling begins: most loaders make their first few requests for
/// the records that everything after hangs on.
constexpr size_t kAlwaysTried = 12;

enum class EMode { OnlyThat, ThatAndAllLater };

std::vector<size_t> sRefusalsToTry(size_t requests, size_t mostAttempts) {
    std::vector<size_t> tried;
    const size_t last = requests + 1;  // one past the end shows that the count was right
    // The division rounds up. With 100 requests and a limit of 20, last is 101 and the stride is
    // (101 - 12 + 19) / 20 = 5: 1 to 12 are tried, then 17, 22 and so on to 97, and 101 is added
    // at the end.
    const size_t stride =
        mostAttempts && last > mostAttempts ? (last - kAlwaysTried + mostAttempts - 1) / mostAttempts : 1;
    for (size_t k = 1; k <= last; k += k < kAlwaysTried ? 1 : stride) tried.push_back(k);
    if (tried.back() != last) tried.push_back(last);
    return tried;
}

// A tag that is not among the allowed ones counts as 0. Fewer live blocks than allowed also pass.
bool sWithin(const std::map<std::string, int>& live, const std::map<std::string, int>& allowed) {
    return std::all_of(live.begin(), live.end(), [&](const auto& entry) {
        const auto found = allowed.find(entry.first);
        return entry.second <= (found == allowed.end() ? 0 : found->second);
    });
}

struct SAttempt {
    bool mSucceeded = false;
    std::map<std::string, int> mLive;  ///< after the tear-down
};

SAttempt sAttempt(host::CEngine& engine, const SRefusalCase& operation, size_t refused, EMode mode) {
    auto& memory = engine.mMemory;
    const size_t mark = memory.mfRequests();
    if (operation.mSetUp) operation.mSetUp();
    const size_t first = memory.mfRequests();
    if (refused) {
        // The counter already includes the request being judged, hence the - 1 inside. With first
        // at 50, refusing request 3 gives target 52.
        memory.mRefuse = [&memory, target = first + refused - 1, mode](const auto&) {
            const size_t serial = memory.mfRequests() - 1;
            return mode == EMode::OnlyThat ? serial == target : serial >= target;
        };
    }
    SAttempt attempt;
    const size_t loggedBefore = engine.mLog.mLines.size();
    try {
        attempt.mSucceeded = operation.mRun();
    } catch (...) {
        ADD_FAILURE() << "an exception left the operation";
    }
    // Lifted before the tear-down, so that freeing and restoring meet no refusal.
    memory.mfStopFailing();
    if (refused && !attempt.mSucceeded) {
        const auto& lines = engine.mLog.mLines;
        EXPECT_TRUE(std::any_of(lines.begin() + ptrdiff_t(loggedBefore), lines.end(), [](const auto& line) {
            return line.mLevel == LOG_WARNING || line.mLevel == host::LOG_ERROR;
        })) << "the failure went unreported";
    }
    EXPECT_EQ(engine.mLog.mfUnwinds(), std::vector<std::string>{});
    if (operation.mTearDown) operation.mTearDown();
    // Counted from before the set-up, as the baseline is, so that the two compare the same span.
    attempt.mLive = memory.mfLiveSince(mark);
    return attempt;
}

}  // namespace

size_t SweepRefusals(host::CEngine& engine, const SRefusalCase& operation) {
    SCOPED_TRACE(operation.mName);
    const size_t before = engine.mMemory.mfRequests();
    if (operation.mSetUp) operation.mSetUp();
    const size_t start = engine.mMemory.mfRequests();
    const bool granted = operation.mRun();
    const size_t requests = engine.mMemory.mfRequests() - start;
    if (operation.mTearDown) operation.mTearDown();
    EXPECT_TRUE(granted) << "the operation fails with all memory granted";
    const auto baseline = engine.mMemory.mfLiveSince(before);
    EXPECT_GT(requests, 0u) << "the operation allocates nothing";

    for (const size_t k : sRefusalsToTry(requests, operation.mMostAttempts)) {
        for (const EMode mode : {EMode::OnlyThat, EMode::ThatAndAllLater}) {
            SCOPED_TRACE(testing::Message()
                         << "refusing request " << k << (mode == EMode::OnlyThat ? " only" : " on") << " of "
                         << requests);
            const SAttempt attempt = sAttempt(engine, operation, k, mode);
            if (k > requests) {
                EXPECT_TRUE(attempt.mSucceeded) << "the operation asks for more than it did";
            }
            EXPECT_TRUE(sWithin(attempt.mLive, baseline)) << "blocks were left behind";
            if (operation.mAfter) operation.mAfter();
            // A failed EXPECT lets the sweep go on; a fatal failure, such as an ASSERT in a
            // callback, ends it.
            if (testing::Test::HasFatalFailure()) return requests;
        }
    }
    return requests;
}

// Quicksort with a middle pivot and an explicit stack. It is our own so that items with equal keys, such
// as overlapping translucent faces, are drawn in the same order whatever the C++ library.

#include <utility>

#include "frontend/RenderList.h"

namespace {

/// Both ends included.
struct SSortRange {
    int lo, hi;
    uint32_t floor, ceiling;  ///< no key of the range lies outside them

    int Size() const { return hi - lo + 1; }
};

}  // namespace

static void sSelectionSort(SRendItem* items, SSortRange range) {
    for (int last = range.hi; last > range.lo; --last) {
        int greatest = range.lo;
        for (int i = range.lo + 1; i <= last; ++i)
            if (items[i].mKey > items[greatest].mKey) greatest = i;
        std::swap(items[greatest], items[last]);
    }
}

/// Returns the parts below and above the pivot; items between them equal it and are in place.
static std::pair<SSortRange, SSortRange> sPartition(SRendItem* items, SSortRange range) {
    std::swap(items[range.lo + range.Size() / 2], items[range.lo]);
    const uint32_t pivot = items[range.lo].mKey;

    // A scan that no key can stop starts at its end. Lists are full of equal keys, and a range of just two
    // different ones sheds only a few items with each partition: scanning it every time would be quadratic.
    int low = pivot == range.ceiling ? range.hi : range.lo;
    int high = pivot == range.floor ? range.lo + 1 : range.hi + 1;
    for (;;) {
        do ++low;
        while (low <= range.hi && items[low].mKey <= pivot);
        do --high;
        while (high > range.lo && items[high].mKey >= pivot);
        if (high < low) break;
        std::swap(items[low], items[high]);
    }
    std::swap(items[range.lo], items[high]);
    return {{range.lo, high - 1, range.floor, pivot}, {low, range.hi, pivot, range.ceiling}};
}

void SortRenderList(SRendItem* items, int count) {
    constexpr int kSelectionSortLimit = 8;
    // The larger part waits while the smaller is sorted, so the depth stays below log2(count).
    SSortRange waiting[32];
    int numWaiting = 0;

    waiting[numWaiting++] = {0, count - 1, 0, UINT32_MAX};
    while (numWaiting > 0) {
        SSortRange range = waiting[--numWaiting];
        while (range.Size() > kSelectionSortLimit) {
            auto [larger, smaller] = sPartition(items, range);
            if (larger.Size() < smaller.Size()) std::swap(larger, smaller);
            waiting[numWaiting++] = larger;
            range = smaller;
        }
        sSelectionSort(items, range);
    }
}

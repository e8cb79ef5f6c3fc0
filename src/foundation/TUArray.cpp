/*
 * Manages the untyped storage and counts beneath the arrays. Element sizes come from the caller,
 * and no constructors or destructors of elements run here.
 */
#include "lumra/TUArray.h"

#include "engine_link/Guard.h"

// The host prints a failed condition's text as it stands here.
// clang-format off
void CBArray::CheckCounts() const {
    LUMRA_ASSERT(ArrayNum>=0);
    LUMRA_ASSERT(ArrayMax>=ArrayNum);
}

void CBArray::CheckIndex(int i) const {
    LUMRA_ASSERT(i>=0);
    // An index equal to the count passes, so the position just behind the last element is allowed.
    LUMRA_ASSERT(i<=ArrayNum);
    CheckCounts();
}

static bool sCheckAddedCount(int Count) {
    return LUMRA_ASSERT(Count>=0);
}
// clang-format on

CBArray::~CBArray() {
    FreeArrayStorage(Data);
    Data = nullptr;
    ArrayNum = ArrayMax = 0;
}

int CBArray::Add(int count, size_t elementSize) try {
    constexpr int kMinimumSlack = 32;
    const int first = ArrayNum;
    // A refused count leaves the array as it was.
    if (!sCheckAddedCount(count)) return first;
    CheckCounts();

    const int needed = first + count;
    if (needed > ArrayMax) {
        // Spare room of three eighths plus 32 keeps repeated small additions from reallocating
        // each time: needing 33 elements reserves 33 + 12 + 32 = 77.
        const int capacity = needed + 3 * needed / 8 + kMinimumSlack;
        Data = ReallocArrayStorage(Data, capacity, elementSize);
        // Set after the reallocation, so that an exception leaves the old capacity in place.
        ArrayMax = capacity;
    }
    ArrayNum = needed;
    return first;
} catch (...) {
    ReportAndRethrow("CBArray::Add");
}

void CBArray::Empty(size_t elementSize, int slack) try {
    ArrayNum = 0;
    Data = ReallocArrayStorage(Data, slack, elementSize);
    ArrayMax = slack;
} catch (...) {
    ReportAndRethrow("CBArray::Empty");
}

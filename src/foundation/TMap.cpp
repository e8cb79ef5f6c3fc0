/*
 * Allocates and frees the bucket table of a TMap. Reset leaves each bucket empty, so the map must
 * link its pairs again afterwards.
 */
#include "foundation/TMap.h"

#include <algorithm>

#include "engine_link/Guard.h"
#include "engine_link/Memory.h"

CHashBuckets::~CHashBuckets() {
    MemFree(Hash);
    Hash = nullptr;
    HashCount = 0;
}

void CHashBuckets::Reset(int count) try {
    // Allocated before the old table is freed, so an exception here leaves the old buckets intact.
    // With a null result, Head uses mOnlyBucket for every hash.
    int* table = MemAllocArray<int>(size_t(count), "HashMapHash");
    if (table) std::fill_n(table, count, kNone);
    MemFree(Hash);
    Hash = table;
    HashCount = count;
    mOnlyBucket = kNone;
    // clang-format off
    LUMRA_ASSERT(!(HashCount&(HashCount-1)));
    LUMRA_ASSERT(HashCount>=8);
    // clang-format on
} catch (...) {
    ReportAndRethrow("TMap::Rehash");
}

#include "lumra/ArrayStorage.h"

#include "engine_link/Guard.h"
#include "engine_link/Memory.h"
#include "engine_link/Services.h"

void* ReallocArrayStorage(void* data, int count, size_t elementSize) try {
    return gMemory->mfRealloc(data, size_t(count) * elementSize, "TArray");
} catch (...) {
    ReportAndRethrow("TArray");
}

void FreeArrayStorage(void* data) {
    MemFree(data);
}

// The host prints a failed condition's text, so the parameters below are named as it knows them.

void CheckCapacity(int mnMax, int mnUse) {
    // clang-format off
    LUMRA_ASSERT(mnMax>=mnUse);
    // clang-format on
}

bool CheckRemovedRange(int Index, int Count, int mnUse) {
    // clang-format off
    return LUMRA_ASSERT(Index>=0) && LUMRA_ASSERT(Index<=mnUse) && LUMRA_ASSERT(Count>=0) &&
           LUMRA_ASSERT((Index+Count)<=mnUse);
    // clang-format on
}

#include "lumra/ArrayStorage.h"

#include <cstdint>

#include "engine_link/Guard.h"
#include "engine_link/Memory.h"
#include "engine_link/Refusal.h"
#include "engine_link/Services.h"

void* TryReallocArrayStorage(void* data, int count, size_t elementSize) try {
    const size_t size = size_t(count) * elementSize;
    void* moved = gMemory->mfRealloc(data, size, "TArray");
    if (!moved && size) CountMemRefusal();
    return moved;
} catch (...) {
    ReportAndRethrow("TArray");
}

void* ReallocArrayStorage(void* data, int count, size_t elementSize) {
    // No 32-bit host could give this much, so it is refused here rather than wrapped round.
    if (count < 0 || size_t(count) > PTRDIFF_MAX / elementSize) ThrowMemoryRefused(PTRDIFF_MAX, "TArray");
    const size_t size = size_t(count) * elementSize;
    void* moved = TryReallocArrayStorage(data, count, elementSize);
    if (!moved && size) ThrowMemoryRefused(size, "TArray");
    return moved;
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

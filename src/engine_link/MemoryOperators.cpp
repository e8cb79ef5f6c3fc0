// Inside a plug-in, new and delete are the host's memory service. Unlike the standard ones, new returns NULL
// on failure and for a size of 0; the code is compiled with -fcheck-new so that constructors are skipped
// then.

#include <cstddef>

#include "engine_link/Guard.h"
#include "engine_link/Memory.h"

void* operator new(size_t size) try { return MemAlloc(size, "new"); } catch (...) {
    ReportAndRethrow("new");
}

void* operator new[](size_t size) {
    return operator new(size);
}

// C++ lets no exception leave delete, so one from the host is reported and then ends the process.
void operator delete(void* block) noexcept try { MemFree(block); } catch (...) {
    ReportAndRethrow("delete");
}

void operator delete[](void* block) noexcept {
    operator delete(block);
}

void operator delete(void* block, size_t) noexcept {
    operator delete(block);
}

void operator delete[](void* block, size_t) noexcept {
    operator delete(block);
}

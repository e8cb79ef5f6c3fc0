/*
 * Passes raw blocks and the storage of host objects through gMemory, which must be set before the
 * first request of nonzero size. A NULL from the host is counted and handed on to the caller.
 */
#include "engine_link/Memory.h"

#include <cstring>

#include "engine_link/Services.h"
#include "lumra/HostObject.h"

namespace {

size_t sRefusals = 0;

}  // namespace

void* MemAlloc(size_t size, const char* tag) {
    if (!size) return nullptr;
    void* block = gMemory->mfAlloc(size, tag);
    if (!block) CountMemRefusal();
    return block;
}

size_t MemRefusals() {
    return sRefusals;
}

void CountMemRefusal() {
    ++sRefusals;
}

void* MemAllocZeroed(size_t size, const char* tag) {
    void* block = MemAlloc(size, tag);
    if (block) std::memset(block, 0, size);
    return block;
}

void MemFree(void* block) {
    if (block) gMemory->mfFree(block);
}

// Being noexcept, it makes a new expression skip the constructor when the block is NULL.
void* CHostObject::operator new(size_t size) noexcept {
    return MemAllocZeroed(size, "new");
}
void* CHostObject::operator new(size_t size, const char* tag) noexcept {
    return MemAllocZeroed(size, tag);
}
void CHostObject::operator delete(void* block) noexcept {
    MemFree(block);
}
// Called by the language when a constructor throws inside a tagged new.
void CHostObject::operator delete(void* block, const char*) noexcept {
    MemFree(block);
}

#pragma once

// Raw memory from the host. Failure is NULL, never an exception.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

/// An uninitialised block, or NULL; also NULL, without asking the host, for a size of 0.
void* MemAlloc(size_t size, const char* tag = "malloc");
/// As MemAlloc, zero-filled.
void* MemAllocZeroed(size_t size, const char* tag = "malloc");
/// NULL does nothing.
void MemFree(void* block);

/// How many requests the host has refused so far. Each refusal is reported where it happens, so a caller
/// that sees the count grow while it asked for something need not report again what it did not get.
size_t MemRefusals();
/// Counts a refusal of a request that did not go through MemAlloc.
void CountMemRefusal();

/// `count` zero-filled plain records; NULL also when the size would overflow.
template <class T>
T* MemAllocArray(size_t count, const char* tag = "malloc") {
    if (count > PTRDIFF_MAX / sizeof(T)) return nullptr;
    return static_cast<T*>(MemAllocZeroed(count * sizeof(T), tag));
}

/// One record, zero-filled and then constructed; NULL on failure. A CHostObject takes `new (tag) T`.
template <class T>
T* NewTagged(const char* tag) {
    void* block = MemAllocZeroed(sizeof(T), tag);
    return block ? ::new (block) T : nullptr;
}

template <class T>
void DeleteTagged(T* object) {
    if (!object) return;
    object->~T();
    MemFree(object);
}

struct SMemDeleter {
    void operator()(void* block) const { MemFree(block); }
};

/// Owns a block of MemAlloc or MemAllocArray: `TMemPtr<uint8_t[]>`.
template <class T>
using TMemPtr = std::unique_ptr<T, SMemDeleter>;

#pragma once

// What TArray and TUArray have in common, kept out of line where it does not depend on the element type.

#include <cstddef>
#include <cstring>
#include <type_traits>

/// Resizes `data` (which may be NULL) to `count` elements; a count of 0 frees it. When the host refuses,
/// `data` stays as it was and the plug-in's refusal exception is thrown, for the load to catch.
void* ReallocArrayStorage(void* data, int count, size_t elementSize);
/// As ReallocArrayStorage, but a refusal gives NULL and leaves `data` as it was.
void* TryReallocArrayStorage(void* data, int count, size_t elementSize);
void FreeArrayStorage(void* data);

/// Asserts that an array's capacity covers its count.
void CheckCapacity(int capacity, int used);

/// Asserts that a range lies inside an array of `used` elements, and tells whether it does.
bool CheckRemovedRange(int index, int count, int used);

/// Destroys a range of elements, closes the gap with one block move and lowers `used`.
template <class T>
void RemoveElements(T* data, int& used, int index, int count) {
    if (count == 0) return;
    if constexpr (!std::is_trivially_destructible_v<T>) {
        for (int i = index; i < index + count; ++i) data[i].~T();
    }
    used -= count;
    std::memmove(static_cast<void*>(data + index), data + index + count, size_t(used - index) * sizeof(T));
}

#pragma once

#include <cstddef>

/// Base of the polymorphic objects that cross the boundary to the host.
///
/// The host follows the Microsoft ABI, where a virtual destructor is one slot that takes a flags word;
/// GCC would emit two. So these classes have no virtual destructor. Each declares `mfDelete` in that
/// slot, and every concrete class overrides it with DestroyObject.
class CHostObject {
public:
    /// Storage from the host's memory service, which this fills with zeros, or NULL (the constructor is then
    /// skipped). The host's blocks need not be zeroed.
    static void* operator new(size_t size) noexcept;
    static void* operator new(size_t size, const char* tag) noexcept;
    static void operator delete(void* block) noexcept;
    static void operator delete(void* block, const char* tag) noexcept;
};

/// Flag of `mfDelete`: free the storage after destroying the object.
inline constexpr unsigned kFreeMemory = 1;

/// The body of `mfDelete`; `T` must be the object's most derived class.
template <class T>
void* DestroyObject(T* object, unsigned flags) {
    void* const storage = object;
    object->T::~T();
    if (flags & kFreeMemory) CHostObject::operator delete(storage);
    return storage;
}

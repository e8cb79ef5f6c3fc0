#pragma once

// Standard containers for loaders. Their memory is the host's, and a refusal throws SMemoryRefused,
// which the loader's boundary turns into its failure (engine_link/Refusal.h). Outside a loader, use
// TArray and the other host arrays.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine_link/Memory.h"
#include "engine_link/Refusal.h"

template <class T>
struct THostAllocator {
    using value_type = T;

    constexpr THostAllocator() = default;
    template <class U>
    constexpr THostAllocator(const THostAllocator<U>&) {}

    T* allocate(size_t count) {
        if (count > PTRDIFF_MAX / sizeof(T)) ThrowMemoryRefused(PTRDIFF_MAX, "new");
        return static_cast<T*>(MemAllocOrThrow(count * sizeof(T), "new"));
    }
    void deallocate(T* block, size_t) { MemFree(block); }

    template <class U>
    bool operator==(const THostAllocator<U>&) const {
        return true;
    }
};

template <class T>
using TLoadVector = std::vector<T, THostAllocator<T>>;

using TLoadString = std::basic_string<char, std::char_traits<char>, THostAllocator<char>>;

template <class Key, class Value, class Less = std::less<>>
using TLoadMap = std::map<Key, Value, Less, THostAllocator<std::pair<const Key, Value>>>;

template <class Key, class Value, class Hash = std::hash<Key>, class Equal = std::equal_to<Key>>
using TLoadHashMap = std::unordered_map<Key, Value, Hash, Equal, THostAllocator<std::pair<const Key, Value>>>;

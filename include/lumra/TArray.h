#pragma once

#include <cstddef>
#include <new>

#include "lumra/ArrayStorage.h"

/// Growable array in the host's memory. The host reads some of these, so the three members are fixed.
/// When the host refuses to let an array grow, the array stays as it was and the refusal is thrown
/// (ArrayStorage.h), for the load that asked to catch.
///
/// All zeros is the empty array: a global needs no start-up code, and one may sit in zero-filled memory.
/// Elements are relocated bytewise, so they must not point into themselves (no std::string).
template <class T>
class TArray {
public:
    T* mData = nullptr;
    int mnUse = 0;  ///< Elements in use.
    int mnMax = 0;  ///< Elements that the storage has room for.

    constexpr TArray() = default;
    TArray(TArray&& other) noexcept { TakeFrom(other); }
    TArray& operator=(TArray&& other) noexcept {
        if (this != &other) {
            Free();
            TakeFrom(other);
        }
        return *this;
    }
    ~TArray() { Free(); }

    int Num() const { return mnUse; }
    bool IsEmpty() const { return mnUse == 0; }
    bool IsValidIndex(int index) const { return index >= 0 && index < mnUse; }

    /// Unchecked.
    T& operator[](int index) { return mData[index]; }
    const T& operator[](int index) const { return mData[index]; }
    T& Last() { return mData[mnUse - 1]; }
    const T& Last() const { return mData[mnUse - 1]; }

    T* begin() { return mData; }
    T* end() { return mData + mnUse; }
    const T* begin() const { return mData; }
    const T* end() const { return mData + mnUse; }

    /// Appends `item`, which may be an element of this array, and returns its index.
    int Add(T item) {
        MakeRoom(mnUse + 1);
        ::new (static_cast<void*>(mData + mnUse)) T(static_cast<T&&>(item));
        return mnUse++;
    }

    /// Appends `count` default-initialised elements (plain data stays uninitialised); returns the first's
    /// index.
    int Grow(int count) {
        const int first = mnUse;
        MakeRoom(first + count);
        for (; mnUse < first + count; ++mnUse) ::new (static_cast<void*>(mData + mnUse)) T;
        return first;
    }

    /// Makes both the count and the capacity exactly `count`; new elements are as after Grow.
    void Resize(int count) {
        if (count <= 0) return Free();
        if (count < mnUse) Remove(count, mnUse - count);
        SetCapacity(count);
        Grow(count - mnUse);
    }

    /// Makes room for `count` elements in all, without throwing; false when the host refuses.
    bool TryReserve(int count) {
        if (count <= mnMax) return true;
        void* grown = TryReallocArrayStorage(mData, count, sizeof(T));
        if (!grown) return false;
        mData = static_cast<T*>(grown);
        mnMax = count;
        return true;
    }

    /// Gives back the unused capacity. An empty array keeps its storage.
    void Shrink() {
        if (mnUse <= 0) return;
        CheckCapacity(mnMax, mnUse);
        if (mnMax == mnUse) return;
        // Refused, the larger block serves as well.
        if (void* fitted = TryReallocArrayStorage(mData, mnUse, sizeof(T))) {
            mData = static_cast<T*>(fitted);
            mnMax = mnUse;
        }
    }

    /// Fits the storage to `mnMax`, which the caller has set. Refused, the storage stays as it was, `mnMax`
    /// is put back to what it holds, and the refusal is thrown.
    void Realloc() {
        const int wanted = mnMax;
        mnMax = mData ? mnUse : 0;  // the least that the old storage is known to hold, until it is replaced
        SetCapacity(wanted);
    }

    /// Removes a range and keeps the order of the rest. A range outside the array is reported and left alone.
    void Remove(int index, int count = 1) {
        if (!CheckRemovedRange(index, count, mnUse)) return;
        RemoveElements(mData, mnUse, index, count);
    }

    /// Removes every element and keeps the storage.
    void Clear() { RemoveElements(mData, mnUse, 0, mnUse); }

    /// Removes every element and frees the storage.
    void Free() {
        Clear();
        FreeArrayStorage(mData);
        mData = nullptr;
        mnMax = 0;
    }

private:
    static constexpr int kMinimumSlack = 32;

    void MakeRoom(int count) {
        if (count > mnMax) SetCapacity(count + count / 4 + kMinimumSlack);
    }

    /// Growing storage that the host refuses throws, and leaves the array as it was.
    void SetCapacity(int capacity) {
        mData = static_cast<T*>(ReallocArrayStorage(mData, capacity, sizeof(T)));
        mnMax = capacity;
    }

    void TakeFrom(TArray& other) {
        mData = other.mData;
        mnUse = other.mnUse;
        mnMax = other.mnMax;
        other.mData = nullptr;
        other.mnUse = other.mnMax = 0;
    }
};

static_assert(sizeof(void*) != 4 || (sizeof(TArray<int>) == 12 && offsetof(TArray<int>, mnUse) == 4 &&
                                     offsetof(TArray<int>, mnMax) == 8));

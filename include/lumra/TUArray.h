#pragma once

#include <cstddef>
#include <new>

#include "lumra/ArrayStorage.h"

/// Untyped growable array in the host's memory; each operation is told the element size.
class CBArray {
public:
    constexpr CBArray() = default;
    CBArray(const CBArray&) = delete;
    CBArray& operator=(const CBArray&) = delete;
    ~CBArray();

    int Num() const { return ArrayNum; }

    /// Appends `count` uninitialised elements and returns the index of the first.
    int Add(int count, size_t elementSize);

    /// Forgets every element and leaves room for `slack`.
    void Empty(size_t elementSize, int slack);

protected:
    void CheckCounts() const;
    void CheckIndex(int i) const;

    void* Data = nullptr;
    int ArrayNum = 0;
    int ArrayMax = 0;
};

/// Typed CBArray, with checked indexing. Elements are relocated bytewise and destroyed when removed.
template <class T>
class TUArray : public CBArray {
public:
    constexpr TUArray() = default;
    ~TUArray() {
        CheckCounts();
        RemoveElements(begin(), ArrayNum, 0, ArrayNum);
    }

    T* begin() { return static_cast<T*>(Data); }
    T* end() { return begin() + ArrayNum; }
    const T* begin() const { return static_cast<const T*>(Data); }
    const T* end() const { return begin() + ArrayNum; }

    /// Element `i`; an index outside the array fails an assertion.
    T& operator()(int i) {
        CheckIndex(i);
        return begin()[i];
    }
    const T& operator()(int i) const {
        CheckIndex(i);
        return begin()[i];
    }

    /// Appends `count` unconstructed elements and returns the index of the first.
    int Add(int count = 1) { return CBArray::Add(count, sizeof(T)); }

    /// Appends `item` and returns its index.
    int AddItem(T item) {
        const int index = Add();
        ::new (static_cast<void*>(begin() + index)) T(static_cast<T&&>(item));
        return index;
    }

    /// Removes a range and keeps the order of the rest. A range outside the array is reported and left alone.
    void Remove(int index, int count = 1) {
        if (CheckRemovedRange(index, count, ArrayNum)) RemoveElements(begin(), ArrayNum, index, count);
    }

    /// Makes both the count and the capacity exactly `count`; new elements are value-initialised.
    void Resize(int count) {
        if (count < ArrayNum) Remove(count, ArrayNum - count);
        if (count == ArrayMax && count == ArrayNum) return;
        Data = ReallocArrayStorage(Data, count, sizeof(T));
        for (ArrayMax = count; ArrayNum < count; ++ArrayNum) ::new (static_cast<void*>(end())) T();
    }

    /// Destroys every element and leaves room for `slack`.
    void Empty(int slack = 0) {
        RemoveElements(begin(), ArrayNum, 0, ArrayNum);
        CBArray::Empty(sizeof(T), slack);
    }
};

/// `new (array) T(...)` constructs a new last element in place.
template <class T>
void* operator new(size_t, TUArray<T>& array) {
    const int index = array.Add();
    return array.begin() + index;
}

static_assert(sizeof(void*) != 4 || sizeof(TUArray<int>) == 12);

#pragma once

#include <cstdint>

#include "lumra/TUArray.h"

/// The bucket table of a TMap: for each bucket the index of its first pair.
class CHashBuckets {
public:
    static constexpr int kNone = -1;
    static constexpr int kMinimumCount = 8;

    constexpr CHashBuckets() = default;
    CHashBuckets(const CHashBuckets&) = delete;
    CHashBuckets& operator=(const CHashBuckets&) = delete;
    ~CHashBuckets();

    int Count() const { return HashCount; }

    /// Replaces the table by `count` empty buckets, a power of two.
    void Reset(int count);

    int& Head(uintptr_t hash) { return Hash ? Hash[hash & uintptr_t(HashCount - 1)] : mOnlyBucket; }
    int Head(uintptr_t hash) const { return const_cast<CHashBuckets*>(this)->Head(hash); }

private:
    int* Hash = nullptr;
    int HashCount = 0;
    int mOnlyBucket = kNone;  ///< Keeps the map working, slowly, if the host refuses a table.
};

/// Chained hash map whose key, an integer or a pointer, is its own hash. Pairs stay in the order of adding.
/// The constructor allocates, so a map cannot be a global.
template <class Key, class Value>
class TMap {
public:
    struct TPair {
        int next;  ///< The next pair of the same bucket.
        Key key;
        Value value;
    };

    TMap() { Rehash(CHashBuckets::kMinimumCount); }

    int Num() const { return Pairs.Num(); }
    int NumBuckets() const { return Buckets.Count(); }
    TPair* begin() { return Pairs.begin(); }
    TPair* end() { return Pairs.end(); }
    const TPair* begin() const { return Pairs.begin(); }
    const TPair* end() const { return Pairs.end(); }

    /// Adds a pair, which hides any earlier one of that key. The result is valid until the next addition.
    Value* Add(Key key, Value value) {
        const int index = Pairs.AddItem({CHashBuckets::kNone, key, value});
        Link(index);
        if (Num() > 2 * NumBuckets() + kSparePairs) Rehash(2 * NumBuckets());
        return &begin()[index].value;
    }

    /// Replaces the key's value, or adds the pair.
    Value* Set(Key key, Value value) {
        const int index = IndexOf(key);
        if (index == CHashBuckets::kNone) return Add(key, value);
        return &(begin()[index].value = value);
    }

    /// The key's value, or zero when there is none.
    Value FindRef(Key key) const {
        const int index = IndexOf(key);
        return index == CHashBuckets::kNone ? Value{} : begin()[index].value;
    }

    void Empty() {
        Pairs.Empty();
        Rehash(CHashBuckets::kMinimumCount);
    }

private:
    static constexpr int kSparePairs = 8;

    int IndexOf(Key key) const {
        int index = Buckets.Head(uintptr_t(key));
        while (index != CHashBuckets::kNone && begin()[index].key != key) index = begin()[index].next;
        return index;
    }

    void Link(int index) {
        int& head = Buckets.Head(uintptr_t(begin()[index].key));
        begin()[index].next = head;
        head = index;
    }

    void Rehash(int count) {
        Buckets.Reset(count);
        for (int i = 0; i < Num(); ++i) Link(i);
    }

    TUArray<TPair> Pairs;
    CHashBuckets Buckets;
};

#pragma once

// Ids by the names they bear, so that finding a name compares the names of its namesakes only. A table
// that grows with a level and is searched by name once for each thing the level asks for would otherwise
// make the level's load grow with its square.

#include <algorithm>
#include <cstdint>
#include <string_view>

/// FNV-1a over the letters with their case folded, so that names that compare equal in any case hash alike.
uint32_t HashNameNoCase(std::string_view name);

/// Ids from 0 to kCapacity - 1, each entered under one name at most. The index keeps only the hashes of the
/// names: it gives candidates, which the caller tells apart by comparing the names it holds. Everything
/// lives in the object itself, so keeping the index true never asks for memory and cannot fail; a
/// zero-filled object is empty.
template <int kCapacity, int kNumBuckets>
class TNameIndex {
public:
    static constexpr int kNone = -1;

    static uint32_t mfHash(std::string_view name) { return HashNameNoCase(name); }

    /// Enters the id under `name`, or moves it there. Ids outside the range are ignored.
    void mfEnter(int id, std::string_view name);
    /// Forgets the id; nothing happens when it was not entered.
    void mfRemove(int id);
    constexpr void mfClear() {
        std::ranges::fill(mBuckets, SBucket{});
        std::ranges::fill(mEntered, false);
        mCount = 0;
    }

    /// The entered ids whose names have this hash, in rising order: every namesake and perhaps a few other
    /// names. Ends with kNone.
    int mfFirst(uint32_t hash) const { return mfSameHash(mBuckets[hash % kNumBuckets].mHead, hash); }
    int mfNext(int id) const { return mfSameHash(mNext[id], mHashes[id]); }

    /// How many ids are entered.
    int mfCount() const { return mCount; }

private:
    /// The links hold an id plus one, so that 0 ends a chain and a zero-filled index is empty.
    static constexpr int kEnd = 0;
    static constexpr int sLink(int id) { return id + 1; }
    static constexpr int sId(int link) { return link - 1; }

    /// A chain of ids in rising order, linked through mNext.
    struct SBucket {
        int mHead = kEnd;
        int mTail = kEnd;
    };

    int mfSameHash(int link, uint32_t hash) const {
        while (link != kEnd && mHashes[sId(link)] != hash) link = mNext[sId(link)];
        return sId(link);
    }

    SBucket mBuckets[kNumBuckets] = {};
    int mNext[kCapacity] = {};
    uint32_t mHashes[kCapacity] = {};
    bool mEntered[kCapacity] = {};
    int mCount = 0;
};

template <int kCapacity, int kNumBuckets>
void TNameIndex<kCapacity, kNumBuckets>::mfEnter(int id, std::string_view name) {
    if (id < 0 || id >= kCapacity) return;
    mfRemove(id);
    const uint32_t hash = mfHash(name);
    const int link = sLink(id);
    mHashes[id] = hash;
    mNext[id] = kEnd;
    mEntered[id] = true;
    ++mCount;

    SBucket& bucket = mBuckets[hash % kNumBuckets];
    if (bucket.mHead == kEnd) {
        bucket.mHead = bucket.mTail = link;
    } else if (link > bucket.mTail) {
        // The usual case: new ids are the highest.
        mNext[sId(bucket.mTail)] = link;
        bucket.mTail = link;
    } else if (link < bucket.mHead) {
        mNext[id] = bucket.mHead;
        bucket.mHead = link;
    } else {
        int before = bucket.mHead;
        while (mNext[sId(before)] != kEnd && mNext[sId(before)] < link) before = mNext[sId(before)];
        mNext[id] = mNext[sId(before)];
        mNext[sId(before)] = link;
    }
}

template <int kCapacity, int kNumBuckets>
void TNameIndex<kCapacity, kNumBuckets>::mfRemove(int id) {
    if (id < 0 || id >= kCapacity || !mEntered[id]) return;
    const int link = sLink(id);
    SBucket& bucket = mBuckets[mHashes[id] % kNumBuckets];
    int before = kEnd;
    if (bucket.mHead == link) {
        bucket.mHead = mNext[id];
    } else {
        before = bucket.mHead;
        while (mNext[sId(before)] != link) before = mNext[sId(before)];
        mNext[sId(before)] = mNext[id];
    }
    if (bucket.mTail == link) bucket.mTail = before;
    mEntered[id] = false;
    --mCount;
}

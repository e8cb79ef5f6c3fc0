/*
 * Chains ordinary effector ids into hash buckets by lower-cased name. Each chain runs through
 * mNext in ascending id order, and mfEnter and mfRemove keep its head and tail in step. Entering
 * an id removes it first, so it is never in two chains. Removal uses the stored hash, so it still
 * finds the old bucket after the name has changed.
 */
#include "effectors/EffectorNames.h"

#include <cstring>

#include "foundation/Text.h"

uint32_t CEffectorNames::mfHash(std::string_view name) {
    // FNV-1a: short names spread well over the buckets.
    constexpr uint32_t kOffsetBasis = 2166136261u, kPrime = 16777619u;
    uint32_t hash = kOffsetBasis;
    for (const char c : name) hash = (hash ^ uint8_t(ToLower(c))) * kPrime;
    return hash;
}

void CEffectorNames::mfEnter(const SEffector& ef) {
    const int id = ef.mId;
    if (id < 0 || id >= MAX_EFFECTORS) return;
    mfRemove(id);
    const uint32_t hash = mfHash({ef.mName, strnlen(ef.mName, sizeof ef.mName)});
    mHashes[id] = hash;
    mNext[id] = kNone;
    mEntered[id] = true;
    ++mCount;

    int& head = mHeads[hash % kNumBuckets];
    int& tail = mTails[hash % kNumBuckets];
    if (head == kNone) {
        head = tail = id;
    } else if (id > tail) {
        // The usual case: new ids are the highest.
        mNext[tail] = id;
        tail = id;
    } else if (id < head) {
        mNext[id] = head;
        head = id;
    } else {
        int before = head;
        while (mNext[before] != kNone && mNext[before] < id) before = mNext[before];
        // Entering 5 into the chain 3, 9 stops at 3, giving 3, 5, 9.
        mNext[id] = mNext[before];
        mNext[before] = id;
    }
}

void CEffectorNames::mfRemove(int id) {
    if (id < 0 || id >= MAX_EFFECTORS || !mEntered[id]) return;
    int& head = mHeads[mHashes[id] % kNumBuckets];
    int& tail = mTails[mHashes[id] % kNumBuckets];
    int before = kNone;
    if (head == id) {
        head = mNext[id];
    } else {
        before = head;
        while (mNext[before] != id) before = mNext[before];
        mNext[before] = mNext[id];
    }
    // If the id was alone, before is kNone, which empties the tail along with the head.
    if (tail == id) tail = before;
    mEntered[id] = false;
    --mCount;
}

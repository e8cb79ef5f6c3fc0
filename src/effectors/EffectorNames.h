#pragma once

// The ordinary effectors by name, so that finding one compares the names of its namesakes only, not of
// the whole store. A level asks for each of its materials once per lightmap, and the store grows with the
// level: a search through every name would make a large level's load grow with its square.

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "effectors/EffectorStore.h"

/// Mirrors the ordinary ids of gEffectors. The store enters a record when it gives it an id and again
/// whenever it names it, and removes it when it frees the id; a name written into a record behind the
/// store's back is not seen. Copies are never entered. Everything lives in the object itself, so keeping
/// the index true never asks the host for memory and cannot fail.
class CEffectorNames {
public:
    static constexpr int kNone = -1;

    constexpr CEffectorNames() { mfClear(); }

    /// Letter case is ignored, as when names are compared.
    static uint32_t mfHash(std::string_view name);

    /// Enters the record under its current name, or moves it there. Ignores copies.
    void mfEnter(const SEffector& ef);
    /// Forgets the id; nothing happens when it was not entered.
    void mfRemove(int id);
    constexpr void mfClear() {
        std::ranges::fill(mHeads, kNone);
        std::ranges::fill(mTails, kNone);
        std::ranges::fill(mEntered, false);
        mCount = 0;
    }

    /// The entered ids whose names have this hash, in rising order: every namesake and perhaps a few other
    /// names, which the caller tells apart by comparing. Ends with kNone.
    int mfFirst(uint32_t hash) const { return mfSameHash(mHeads[hash % kNumBuckets], hash); }
    int mfNext(int id) const { return mfSameHash(mNext[id], mHashes[id]); }

    /// How many ids are entered: the number of ordinary effectors in the store.
    int mfCount() const { return mCount; }

private:
    static constexpr int kNumBuckets = 1024;

    int mfSameHash(int id, uint32_t hash) const {
        while (id != kNone && mHashes[id] != hash) id = mNext[id];
        return id;
    }

    // Each bucket is a chain of ids in rising order, linked through mNext.
    int mHeads[kNumBuckets] = {};
    int mTails[kNumBuckets] = {};
    int mNext[MAX_EFFECTORS] = {};
    uint32_t mHashes[MAX_EFFECTORS] = {};
    bool mEntered[MAX_EFFECTORS] = {};
    int mCount = 0;
};

inline constinit CEffectorNames gEffectorNames;

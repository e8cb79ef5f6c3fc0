#pragma once

// The ordinary effectors by name, so that finding one compares the names of its namesakes only, not of
// the whole store. A level asks for each of its materials once per lightmap, and the store grows with the
// level: a search through every name would make a large level's load grow with its square.

#include <cstring>

#include "effectors/EffectorStore.h"
#include "foundation/NameIndex.h"

/// Mirrors the ordinary ids of gEffectors. The store enters a record when it gives it an id and again
/// whenever it names it, and removes it when it frees the id; a name written into a record behind the
/// store's back is not seen. Copies are never entered. mfCount is the number of ordinary effectors in the
/// store.
class CEffectorNames : public TNameIndex<MAX_EFFECTORS, 1024> {
public:
    /// Enters the record under its current name, or moves it there. Ignores copies, whose ids lie above.
    void mfEnter(const SEffector& ef) {
        TNameIndex::mfEnter(ef.mId, {ef.mName, strnlen(ef.mName, sizeof ef.mName)});
    }
};

inline constinit CEffectorNames gEffectorNames;

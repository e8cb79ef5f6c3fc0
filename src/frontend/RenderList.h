#pragma once

// Everything that is drawn passes through one list of (key, element) items. Sorting by key orders the
// items by sort group, object, effector and fog volume, and so brings together what can share a batch.

#include <algorithm>

#include "effectors/SortKey.h"
#include "lumra/Effector.h"
#include "lumra/ViewParams.h"

inline constexpr int MAX_RENDER_ITEMS = 65536;
/// Fog volume numbers, with 0 for none, have six bits in a key.
inline constexpr int MAX_KEY_FOGS = 64;

struct SRendItem {
    uint32_t mKey;
    CRendElement* mElement;

    static constexpr int kFogShift = kKeyFogShift;
    static constexpr int kEffectorShift = kKeyEffectorShift;
    static constexpr int kObjectShift = kKeyObjectShift;
    static constexpr int kSortShift = kKeySortShift;

    bool mfIsLit() const { return mKey & 1; }
    int mfFog() const { return (mKey >> kFogShift) & (MAX_KEY_FOGS - 1); }
    int mfEffectorId() const { return (mKey >> kEffectorShift) & (EFFECTOR_TABLE_SIZE - 1); }
    /// Index in the view's entity list; 0 for none.
    int mfObject() const { return (mKey >> kObjectShift) & (MAX_VIEW_OBJECTS - 1); }
    int mfSort() const { return mKey >> kSortShift; }
};
LUMRA_PIN_SIZE(SRendItem, 8);

inline SRendItem gRenderList[MAX_RENDER_ITEMS];
/// Items appended since the last reset. Past the capacity they overwrite earlier ones.
inline int gNumRenderItems;

/// The table's entry, for ids that come from the host or from a key; NULL outside the table.
SEffector* EffectorForId(int id);

/// One past the last item that a walk may read.
inline int RenderListEnd() {
    return std::min(gNumRenderItems, MAX_RENDER_ITEMS);
}

/// Appends an item. An object number that does not fit the key drops it; such a fog number counts as none.
inline void AddToRenderList(CRendElement* element, int object, const SEffector* effector, int fog = 0,
                            bool lit = false) {
    if (static_cast<unsigned>(object) >= MAX_VIEW_OBJECTS) return;
    if (static_cast<unsigned>(fog) >= MAX_KEY_FOGS) fog = 0;
    const uint32_t key =
        effector->mSortKey | object << SRendItem::kObjectShift | fog << SRendItem::kFogShift | lit;
    gRenderList[gNumRenderItems++ & (MAX_RENDER_ITEMS - 1)] = {key, element};
}

/// Sorts by ascending key, in place and without recursion. Not stable.
void SortRenderList(SRendItem* items, int count);

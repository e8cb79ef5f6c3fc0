/*
 * Keeps open containers in a fixed table of slots, so that a file asked for again finds its slot,
 * contents included, unless that was emptied or reused meanwhile.
 */
#include "foundation/resources/ResCache.h"

#include "foundation/Text.h"

namespace {

constexpr int kNumSlots = 8;

constinit SResCacheItem gSlots[kNumSlots];
uint64_t gUseCount;

SResCacheItem* sFindSlot(const char* fileName) {
    for (SResCacheItem& slot : gSlots) {
        if (EqualNoCase(slot.fileName, fileName)) return &slot;
    }
    return nullptr;
}

SResCacheItem* sReuseSlot(const char* fileName) {
    SResCacheItem* oldest = nullptr;
    for (SResCacheItem& slot : gSlots) {
        // A slot that was emptied has lastUse 0, so it goes before any that holds a file.
        if (slot.holders == 0 && (!oldest || slot.lastUse < oldest->lastUse)) oldest = &slot;
    }
    if (!oldest) return nullptr;
    oldest->Empty();
    CopyText(oldest->fileName, fileName);
    return oldest;
}

}  // namespace

void SResCacheItem::Empty() {
    fileName[0] = '\0';
    source = {};
    entries.Free();
    holders = 0;
    lastUse = 0;
    ++generation;
}

SResCacheItem* HoldResCacheItem(const char* fileName) {
    SResCacheItem* slot = sFindSlot(fileName);
    if (!slot) slot = sReuseSlot(fileName);
    if (!slot) return nullptr;
    ++slot->holders;
    slot->lastUse = ++gUseCount;
    return slot;
}

// Held slots too; their holders see the changed generation.
void EmptyResCache() {
    for (SResCacheItem& slot : gSlots) slot.Empty();
}

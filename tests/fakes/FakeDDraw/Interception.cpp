/*
 * Swaps entries of method tables, restores them when gPatches is destroyed, and gives each offered
 * call to the record and then to its handler.
 */
#include "tests/fakes/FakeDDraw/Interception.h"

#include <utility>

namespace {

void* sWriteSlot(void** slot, void* entry) {
    DWORD protection;
    VirtualProtect(slot, sizeof *slot, PAGE_EXECUTE_READWRITE, &protection);
    void* const before = std::exchange(*slot, entry);
    VirtualProtect(slot, sizeof *slot, protection, &protection);
    return before;
}

struct SPatches : std::map<void**, void*> {
    ~SPatches() {
        for (const auto& [slot, original] : *this) sWriteSlot(slot, original);
    }
} gPatches;

}  // namespace

void* PatchSlot(void** slot, void* replacement) {
    // A slot may be patched only once: a second time would save the first replacement as the
    // original.
    return gPatches[slot] = sWriteSlot(slot, replacement);
}

std::optional<HRESULT> OfferCall(SDDrawCall call) {
    if (gDriver.mRecord) gDriver.mCalls.push_back(call);
    const auto handler = gDriver.mHandlers.find(call.name);
    return handler != gDriver.mHandlers.end() ? handler->second(call) : std::nullopt;
}

// The life cycle of effector records.

#include "effectors/EffectorStore.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <utility>

#include "effectors/EffectorNames.h"
#include "effectors/RenderVariables.h"
#include "engine_link/Guard.h"
#include "engine_link/Memory.h"
#include "engine_link/Refusal.h"
#include "foundation/Text.h"
#include "lumra/RendElement.h"
#include "lumra/Render3D.h"

namespace {

constexpr int kFirstCopyId = EFFECTOR_TABLE_SIZE - MAX_COPY_EFFECTORS;
constexpr int kNoId = -1;
constexpr int kSharedBlocksSlack = 32;

// Empty while there is no table, so a search finds no free slot and a test for remaining copies
// finds none.
std::span<SEffector*> sCopySlots() {
    if (!gEffectors.mData) return {};
    return {gEffectors.mData + kFirstCopyId, MAX_COPY_EFFECTORS};
}

/// Creates whatever lives as long as the plug-in. False without memory.
bool sCreateTables() {
    // Each table is made only if it is lacking, so mfAlloc can call this every time. The editor
    // tables do not affect the result, which is why their users test them for NULL.
    if (gEditorMode) {
        if (!gEfProcLists) gEfProcLists = MemAllocArray<TArray<int>>(EFFECTOR_TABLE_SIZE, "new");
        if (!gEfEditInfo) gEfEditInfo = MemAllocArray<SEfEditInfo>(EFFECTOR_TABLE_SIZE, "new");
    }
    if (!gTemplateEffector) gTemplateEffector = NewTagged<SEffector>("new");
    if (!gEffectors.mData) {
        gEffectors.mData = MemAllocArray<SEffector*>(EFFECTOR_TABLE_SIZE, "TArray");
        gEffectors.mnMax = gEffectors.mData ? EFFECTOR_TABLE_SIZE : 0;
    }
    return gTemplateEffector && gEffectors.mData;
}

void sFreeEditorTables() {
    // Each list gives up its own storage before the block that holds the lists is freed.
    for (int id = 0; gEfProcLists && id < EFFECTOR_TABLE_SIZE; ++id) gEfProcLists[id].Free();
    MemFree(std::exchange(gEfProcLists, nullptr));
    MemFree(std::exchange(gEfEditInfo, nullptr));
}

int sFindCopyId() {
    const std::span<SEffector*> slots = sCopySlots();
    const auto free = std::ranges::find(slots, nullptr);
    if (free != slots.end()) return kFirstCopyId + static_cast<int>(free - slots.begin());
    gLog->mfMessage(LOG_WARNING, "MAX_COPY_EFFECTORS hit\n");
    return kNoId;
}

// A negative freeId takes the next new id: after 40 ids, it returns 40 and the count becomes 41.
// Any other freeId is handed back and the count stays.
int sTakeOrdinaryId(int freeId) {
    if (gNumEffectors < MAX_EFFECTORS) return freeId < 0 ? gNumEffectors++ : freeId;
    gLog->mfMessage(LOG_WARNING, "MAX_EFFECTORS hit\n");
    return kNoId;
}

// The render variable is read when a record is allocated, so changing it later does not alter
// existing records.
EDrawIndex sDrawIndexFor(int type) {
    if (type == EET_MotionModel && r_MotModelRenderType.mInt == 0) return EDF_Commands;
    return type == EET_Screen ? EDF_Screen : EDF_Default;
}

/// Makes `copy`, which keeps its id, a twin of `source` that shares nothing it would free. False when the
/// host refused memory for it; `copy` can then only be destroyed.
bool sCopyRecord(SEffector& copy, const SEffector& source) {
    // The assignment overwrites the whole record, id included. The id is restored even after a
    // refusal, because mfDestroy uses it to find the slot to clear.
    const int id = copy.mId;
    const bool copied = CatchRefusal("copying an effector", [&] { copy = source; });
    copy.mId = id;
    // The assignment brought over the source's pointer. It must go before any early return, or
    // destroying the copy would delete the client effect that the source still uses.
    copy.mClientEffect = nullptr;
    if (!copied) return false;
    if (source.mClientEffect && !(copy.mClientEffect = source.mClientEffect->mfCopy())) {
        ReportMemoryRefused({0, "the copy of a client effect"}, "copying an effector");
        return false;
    }
    return true;
}

}  // namespace

CEffector::~CEffector() {
    mfFreeScripts();
    mfFreeSharedBlocks();
    for (char* name : mListedNames) MemFree(name);
    for (SFlareSet* set : gFlareSets) {
        MemFree(set->mFlares);
        MemFree(set);
    }
    gFlareSets.Free();
    sFreeEditorTables();
    DeleteTagged(std::exchange(gTemplateEffector, nullptr));
}

void CEffector::mfInit() try {
    // Effectors made since the last mfClearAll stay: a level loaded in between is using them.
    if (!mInitialized && !sCreateTables()) {
        // Each effector asked for later tries again.
        ReportMemoryRefused({0, "the effector tables"}, "initializing effectors");
    } else if (!mInitialized) {
        // Stays false after a failed build, so the next call tries again.
        mInitialized = mfBuildStore();
    }
    // Runs on every call, whether or not the store was just built. Deleted effectors leave NULL
    // gaps among the ids.
    for (int id = 0; id < gNumEffectors; ++id) {
        const SEffector* ef = gEffectors[id];
        if (ef && ef->mClientEffect) ef->mClientEffect->mfBuildGeometry();
    }
} catch (...) {
    ReportAndRethrow("CEffector::mfInit");
}

// Notes the state of the store, builds, and on any refusal returns to that state. Effectors and
// copies that were there before are left alone.
bool CEffector::mfBuildStore() {
    constexpr const char* kInitializing = "initializing effectors";
    const size_t refusals = CountOfRefusals().mCount;
    std::bitset<EFFECTOR_TABLE_SIZE> held;
    // Marks the occupied slots over the whole table, copies included, so that the rollback can
    // tell new records from old ones.
    for (int id = 0; id < gEffectors.mnMax; ++id) held[id] = gEffectors[id] != nullptr;
    const int numEffectors = gNumEffectors;
    const int numSharedBlocks = mSharedBlocks.Num();
    const bool quiet = mQuiet;

    const bool built = CatchRefusal(kInitializing, [&] {
        mfLoadScripts();
        mfCreateDefaults();
    });
    // Code that met a refusal and went on may have left a default lacking, which no later call would build.
    if (built && !ReportRefusalsSince(refusals, kInitializing)) return true;

    for (int id = 0; id < gEffectors.mnMax; ++id)
        if (gEffectors[id] && !held[id]) mfDestroy(gEffectors[id]);
    // Destroying records does not lower the count. If it rose from 12 to 20, it returns to 12 and
    // those ids can be handed out again.
    gNumEffectors = numEffectors;
    // Only the effectors just destroyed, and their copies, had these.
    const int made = mSharedBlocks.Num() - numSharedBlocks;
    for (int i = numSharedBlocks; i < mSharedBlocks.Num(); ++i) MemFree(mSharedBlocks[i]);
    if (made > 0) mSharedBlocks.Remove(numSharedBlocks, made);
    // mfCreateDefaults may already have silenced progress; the next attempt should be told like
    // the first.
    mQuiet = quiet;
    return false;
}

void CEffector::mfClearAll() try {
    for (int id = 0; id < gNumEffectors; ++id) {
        if (gEffectors[id]) mfDestroy(gEffectors[id]);
    }
    gNumEffectors = 0;
    gEffectorNames.mfClear();
    gCurFlare = nullptr;
    mInitialized = false;
    // Copies outlive this call and may still point into the shared blocks, so these go only when
    // no copy slot is taken.
    if (std::ranges::none_of(sCopySlots(), std::identity{})) mfFreeSharedBlocks();
} catch (...) {
    ReportAndRethrow("CEffector::mfClearAll");
}

SEffector* CEffector::mfAlloc(int type, int id) try {
    if (!sCreateTables()) return nullptr;
    // Copies ignore the id passed in and take the first free slot of their own range.
    id = type == EET_Copy ? sFindCopyId() : sTakeOrdinaryId(id);
    if (id == kNoId) return nullptr;

    SEffector* ef = NewTagged<SEffector>("new");
    if (!ef) {
        gLog->mfError("CEffector::mfAlloc: Can't allocate effector %d\n", id);
        NoteRefusalsReported();
        return nullptr;
    }
    gEffectors[id] = ef;
    *ef = *gTemplateEffector;
    // Must follow the copy of the template, which overwrites the id as well. The same holds for
    // the type and draw function below.
    ef->mId = id;
    // The record has no name of its own yet; mfName enters it again once it does.
    gEffectorNames.mfEnter(*ef);
    ef->eType = type;
    ef->mfRenderFunc = gRenderer->mfGetDrawFunc(sDrawIndexFor(type));
    return ef;
} catch (...) {
    ReportAndRethrow("CEffector::mfAlloc");
}

// NULL for a NULL source, a full copy range or refused memory. The copy also takes over the
// source's type, so afterwards only its id range shows that it is a copy.
SEffector* CEffector::mfCopy(SEffector* source) try {
    SEffector* copy = source ? mfAlloc(EET_Copy, kNoId) : nullptr;
    if (copy && !sCopyRecord(*copy, *source)) {
        mfDestroy(copy);
        return nullptr;
    }
    return copy;
} catch (...) {
    ReportAndRethrow("CEffector::mfCopy");
}

// The source must not be NULL. A twin that could not be completed is destroyed, never returned.
SEffector* CEffector::mfDuplicate(const SEffector* source) {
    SEffector* twin = mfAlloc(source->eType, kNoId);
    if (!twin) return nullptr;
    if (!sCopyRecord(*twin, *source)) {
        mfDestroy(twin);
        return nullptr;
    }
    // The key contains the id, and the one just copied was made with the source's id.
    twin->mSortKey = MakeSortKey(twin->eSort, twin->mId);
    // mfAlloc entered the twin before it had the source's name, so it has to move to the right
    // bucket.
    gEffectorNames.mfEnter(*twin);
    return twin;
}

void CEffector::mfDelete(SEffector* ef) try {
    // A full store answers every request with the default, and callers delete what they asked for.
    if (ef && ef != gDefaultEffector && ef != gStencilShadowEffector) mfDestroy(ef);
} catch (...) {
    ReportAndRethrow("CEffector::mfDelete");
}

// Expects a record that is in the table, not NULL. All that is looked up by its id is cleared
// before the record itself is deleted.
void CEffector::mfDestroy(SEffector* ef) {
    // Any renderer-wide pointer to this effector is reset, or it would be left pointing at freed
    // memory.
    for (SEffector** pointer : {&gDefaultEffector, &gStencilShadowEffector, &gModelDefaultEffector,
                                &gSkyEffector, &mLightning.mEffector}) {
        if (*pointer == ef) *pointer = nullptr;
    }
    // The next effector with this id starts from a clean slate.
    if (SEfEditInfo* info = mfGetEditInfo(ef)) std::memset(static_cast<void*>(info), 0, sizeof(*info));
    if (gEfProcLists) gEfProcLists[ef->mId].Free();

    if (ef->mClientEffect) ef->mClientEffect->mfDelete(kFreeMemory);
    gEffectorNames.mfRemove(ef->mId);
    gEffectors[ef->mId] = nullptr;
    DeleteTagged(ef);
}

void CEffector::mfName(SEffector& ef, const char* name) {
    CopyText(ef.mName, name);
    gEffectorNames.mfEnter(ef);
}

// The tables may be lacking even in editor mode, when memory was refused, so both are tested.
SEfEditInfo* CEffector::mfGetEditInfo(const SEffector* ef) {
    return gEditorMode && gEfEditInfo ? &gEfEditInfo[ef->mId] : nullptr;
}

void* CEffector::mfAllocShared(size_t size, const char* tag) {
    // Room in the list first, so that no block is left outside it.
    const int count = mSharedBlocks.Num();
    // A full list of 32 grows to 2 * 32 + 32 = 96 entries; an empty one starts with 32. A refusal
    // here or below throws.
    if (count == mSharedBlocks.mnMax && !mSharedBlocks.TryReserve(2 * count + kSharedBlocksSlack))
        ThrowMemoryRefused((2 * count + kSharedBlocksSlack) * sizeof(void*), "TArray");
    void* block = MemAllocZeroed(size, tag);
    if (!block) ThrowMemoryRefused(size, tag);
    // Cannot need more room, which was reserved above, so the new block is sure to be listed and
    // later freed.
    mSharedBlocks.Add(block);
    return block;
}

// Call only when no effector or copy that uses the blocks is left; their pointers are not reset.
void CEffector::mfFreeSharedBlocks() {
    for (void* block : mSharedBlocks) MemFree(block);
    mSharedBlocks.Free();
}

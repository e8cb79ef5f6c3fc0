/*
 * Keeps a running count of noted refusals, the details of the last one, and the count at which a
 * report was last made. Comparing the two counts is what keeps a refusal from being reported
 * twice.
 */
#include "engine_link/Refusal.h"

#include "engine_link/Memory.h"
#include "engine_link/Services.h"

static SRefusalCount gRefusals;

const SRefusalCount& CountOfRefusals() {
    return gRefusals;
}

void NoteMemoryRefused(size_t size, const char* tag) {
    ++gRefusals.mCount;
    // Keeps only the tag's pointer, so its text must stay alive, as a literal does.
    gRefusals.mLast = {size, tag};
}

void ThrowMemoryRefused(size_t size, const char* tag) {
    throw SMemoryRefused{size, tag};
}

void ThrowReportedRefusal() {
    NoteRefusalsReported();
    throw SMemoryRefused{gRefusals.mLast.mSize, gRefusals.mLast.mTag, true};
}

void* MemAllocOrThrow(size_t size, const char* tag) {
    void* block = MemAlloc(size, tag);
    if (!block && size) ThrowMemoryRefused(size, tag);
    return block;
}

void NoteRefusalsReported() {
    gRefusals.mReported = gRefusals.mCount;
}

bool ReportRefusalsSince(size_t before, const char* operation) {
    if (gRefusals.mCount == before) return false;
    // With before = 2 and both counts at 5, this stays silent but still returns true.
    if (gRefusals.mReported < gRefusals.mCount) ReportMemoryRefused(gRefusals.mLast, operation);
    return true;
}

void ReportMemoryRefused(const SMemoryRefused& refused, const char* operation) {
    gRefusals.mReported = gRefusals.mCount;
    if (refused.mSize == 0) {
        gLog->mfMessage(LOG_WARNING, "Out of memory while %s: %s refused\n", operation, refused.mTag);
        return;
    }
    gLog->mfMessage(LOG_WARNING, "Out of memory while %s: %u bytes for %s refused\n", operation,
                    unsigned(refused.mSize), refused.mTag);
}

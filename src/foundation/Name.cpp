/*
 * Interns texts in one global table, where an array finds an entry by index and hash chains find
 * it by text. A CName carries just the index. The table gets "None" at index 0 on first use,
 * before any other name, so a CName left at 0 after a failed lookup or allocation reads as "None".
 */
#include "foundation/Name.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "engine_link/Guard.h"
#include "engine_link/Memory.h"
#include "foundation/Text.h"
#include "lumra/TArray.h"

/// The head of a block; the text follows it.
struct SNameEntry {
    int index;
    int flags;
    SNameEntry* nextInBucket;

    // Valid only for entries made by sNewEntry, which allocates head and text as one block.
    char* Text() { return reinterpret_cast<char*>(this + 1); }
};

namespace {

constexpr int kNumBuckets = 8192;
constexpr int kIntrinsicFlag = 1;
constexpr char kNoneText[] = "None";

// Holds what eight shift steps make of each byte value, so that sBucket can take in a whole
// character at once.
constexpr std::array<uint32_t, 256> kCrcTable = [] {
    constexpr uint32_t kReflectedPolynomial = 0xEDB88320;
    std::array<uint32_t, 256> table{};
    for (uint32_t byte = 0; byte < table.size(); ++byte) {
        uint32_t crc = byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (crc & 1 ? kReflectedPolynomial : 0);
        table[byte] = crc;
    }
    return table;
}();

struct SNameTable {
    TArray<SNameEntry*> names;
    SNameEntry* buckets[kNumBuckets] = {};

    ~SNameTable() {
        for (SNameEntry* entry : names) MemFree(entry);
    }
};

// Constant initialisation makes the table usable by constructors of other globals, whatever order
// they run in.
constinit SNameTable gTable;

SNameEntry*& sBucket(std::string_view text) {
    uint32_t crc = 0;
    // Hashes the upper-case form, because spellings that differ only in case must reach the same
    // bucket for sFind to match them.
    for (const char c : text) crc = (crc >> 8) ^ kCrcTable[uint8_t(crc ^ uint8_t(ToUpper(c)))];
    return gTable.buckets[crc % kNumBuckets];
}

SNameEntry* sFind(std::string_view text) {
    SNameEntry* entry = sBucket(text);
    while (entry && !EqualNoCase(entry->Text(), text)) entry = entry->nextInBucket;
    return entry;
}

/// Room for one more name, so that a refusal leaves no entry outside the table.
bool sMakeRoom(TArray<SNameEntry*>& names) {
    constexpr int kSlack = 256;
    // Asks for 256 places when the table is empty, and for 768 when 256 are in use.
    return names.Num() < names.mnMax || names.TryReserve(2 * names.Num() + kSlack);
}

SNameEntry* sNewEntry(std::string_view text, int index, int flags) {
    // The extra byte is for the terminator.
    void* block = MemAlloc(sizeof(SNameEntry) + text.size() + 1);
    if (!block) return nullptr;
    SNameEntry* entry = ::new (block) SNameEntry{index, flags, nullptr};
    CopyText({entry->Text(), text.size() + 1}, text);
    return entry;
}

}  // namespace

void CName::Hardcode(SNameEntry* entry) {
    // Nulls pad the array up to the entry's index. A new name sits at Num(), so a single null is
    // added, for which the callers have already made room.
    TArray<SNameEntry*>& names = gTable.names;
    while (names.Num() <= entry->index) names.Add(nullptr);
    names[entry->index] = entry;

    SNameEntry*& bucket = sBucket(entry->Text());
    // sBucket returns a reference, so the new entry can become the head of its chain.
    entry->nextInBucket = bucket;
    bucket = entry;
}

bool CName::EnsureTable() {
    if (gTable.names.IsEmpty() && sMakeRoom(gTable.names)) {
        if (SNameEntry* none = sNewEntry(kNoneText, 0, kIntrinsicFlag)) Hardcode(none);
    }
    return !gTable.names.IsEmpty();
}

CName::CName(const char* str, ENameMode mode) {
    // Each failure from here on leaves mNameIndex at 0.
    if (!LUMRA_ASSERT(str) || !EnsureTable() || !*str) return;

    SNameEntry* entry = sFind(str);
    if (!entry && mode != NAME_Find && sMakeRoom(gTable.names)) {
        entry = sNewEntry(str, gTable.names.Num(), mode == NAME_Intrinsic ? kIntrinsicFlag : 0);
        if (entry) Hardcode(entry);
    }
    if (entry) mNameIndex = entry->index;
}

SNameEntry* CName::Entry() const {
    EnsureTable();
    const TArray<SNameEntry*>& mNames = gTable.names;
    // The range is tested first, so that the second condition does not index past the array.
    const bool exists = LUMRA_ASSERT(mNameIndex < mNames.Num()) && LUMRA_ASSERT(mNames[mNameIndex]);
    return exists ? mNames[mNameIndex] : nullptr;
}

const char* CName::GetText() const {
    SNameEntry* entry = Entry();
    // Gives a usable text even when there was no memory for the "None" entry.
    return entry ? entry->Text() : kNoneText;
}

bool CName::IsIntrinsic() const {
    const SNameEntry* entry = Entry();
    return entry && (entry->flags & kIntrinsicFlag);
}

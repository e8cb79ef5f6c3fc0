// CResFile: holding a slot, opening, and errors. Members are in ResFileMembers.cpp.

#include "foundation/resources/ResFile.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine_link/Refusal.h"
#include "engine_link/Services.h"
#include "foundation/resources/DataPack.h"
#include "foundation/resources/ResCache.h"
#include "foundation/resources/ZipArchive.h"

namespace {

constexpr char kWrongCount[] = "CResFile::Open - Error number directory files in resource file <%s>";

/// Puts the file's name in the data pack into `name`; false when it is not there.
bool sNameInPack(const char* fileName, std::span<char, kMaxPath> name) {
    if (!gDataPack) return false;
    // The pack compares names byte for byte, so the name is tried as given before its slashes are
    // changed.
    if (gDataPack->FindMember(fileName)) return CopyText(name, fileName);
    // Texture packs are asked for with backslashes, which archivers never write.
    if (!CopyText(name, fileName)) return false;
    std::replace(name.data(), name.data() + std::strlen(name.data()), '\\', '/');
    return gDataPack->FindMember(name.data());
}

/// Throws SMemoryRefused when the host has no room for the member.
CByteSource sOpenSource(const char* fileName) {
    // The disk goes first, so a loose file hides the pack's. ReadMember is called only for a name
    // that the pack has, which keeps it from looking beside the archive.
    if (CByteSource onDisk(fileName); onDisk) return onDisk;
    char member[kMaxPath];
    return sNameInPack(fileName, member) ? CByteSource(gDataPack->ReadMember(member)) : CByteSource();
}

/// Fills `entry` and returns the offset of the next record.
int sParseRecord(ByteSpan bytes, SResDirEntry& entry) {
    CByteReader record(bytes);
    record.Text(entry.name, kContainerNameSize);
    entry.storedSize = record.I32();
    entry.offset = record.I32();
    const int next = record.I32();
    record.Skip(8);
    entry.compression = record.I32();
    return next;
}

}  // namespace

CResFile::CResFile(const char* fileName) {
    // A name that would be cut could pass for another file's.
    if (!fileName || !*fileName || std::strlen(fileName) >= kMaxPath) return;
    mSlot = HoldResCacheItem(fileName);
    if (mSlot) {
        // Read after the slot is held, because taking over a slot raises its number.
        mGeneration = mSlot->generation;
    } else {
        gLog->mfError("CResFile::CResFile: Couldn't find free Cache items");
    }
}

// A slot emptied meanwhile has had its holders set to 0 and may serve another file, so it is not
// counted down. The read positions are shared by all holders, and only the last one rewinds them;
// loaded members stay.
CResFile::~CResFile() {
    SResCacheItem* slot = mfSlot();
    if (!slot || --slot->holders > 0) return;
    for (SResDirEntry& entry : slot->entries) entry.readPosition = 0;
}

SResCacheItem* CResFile::mfSlot() const {
    return mSlot && mSlot->generation == mGeneration ? mSlot : nullptr;
}

// An empty text rather than NULL, since the error messages print it with %s.
const char* CResFile::mfGetFileName() const {
    return mfSlot() ? mSlot->fileName : "";
}

bool CResFile::mfExists(const char* fileName) {
    char member[kMaxPath];
    return FileExists(fileName) || sNameInPack(fileName, member);
}

bool CResFile::Open(int mode) {
    if (!mfSlot()) return mfFail("CResFile::Open - No Resource name");
    if (mode != kRead) return mfFail("CResFile::Open - Error access mode for file <%s>", mfGetFileName());
    // Another holder, or an earlier one, has read the directory already.
    if (mSlot->IsOpened()) return true;
    char operation[kMaxPath + 32];
    FormatText(operation, "opening resource file '%s'", mSlot->fileName);
    CByteSource source;
    if (!CatchRefusal(operation, [&] { source = sOpenSource(mSlot->fileName); })) {
        mfFail("CResFile::Open - Can't allocate memory for resource file <%s>", mSlot->fileName);
        // After mfFail, which clears it.
        mErrorReported = true;
        return false;
    }
    return mfOpenSource(std::move(source));
}

bool CResFile::OpenBlock(CByteBuffer block) {
    if (!mfSlot()) return mfFail("CResFile::Open - No Resource name");
    return mfOpenSource(CByteSource(std::move(block)));
}

bool CResFile::mfOpenSource(CByteSource source) {
    const char* fileName = mSlot->fileName;
    // Dropped before any check, so a failure leaves the slot unopened and the next Open starts
    // afresh. The generation stays, and other holders see the new contents.
    mSlot->entries.Free();
    mSlot->source = {};
    if (!source) return mfFail("CResFile::Open - Can't open for read resource file <%s>", fileName);

    uint8_t bytes[kContainerHeaderSize];
    if (!source.Read(0, bytes))
        return mfFail("CResFile::Open - Error read header in resource file <%s>", fileName);
    CByteReader header(bytes);
    if (header.U32() != kContainerIdent) {
        return mfFail("CResFile::Open - Error header-id in resource file <%s>", fileName);
    }
    if (header.I32() != kContainerVersion) {
        return mfFail("CResFile::Open - Error version number in resource file <%s>", fileName);
    }
    header.Skip(4);
    const int count = header.I32();
    // A slot without entries counts as not opened, so an empty container cannot be a success.
    if (count == 0) return mfFail("CResFile::Open - Empty resource file <%s>", fileName);
    if (count < 0) return mfFail(kWrongCount, fileName);

    if (!mfReadDirectory(source, count, header.I32())) return false;
    mSlot->source = std::move(source);
    return true;
}

bool CResFile::mfReadDirectory(const CByteSource& source, int count, int firstRecord) {
    const char* fileName = mSlot->fileName;
    // The file's size limits the count, and with it a chain that runs in a circle.
    TArray<SResDirEntry> entries;
    // A file of 196 bytes has room for a header and two records: 196 / 88 + 1 = 3 is the most
    // asked for, whatever the count says.
    if (!entries.TryReserve(int(std::min<int64_t>(count, source.Size() / kContainerRecordSize + 1)))) {
        return mfFailMemory("CResFile::Open - Can't allocate memory for directory in resource file <%s>",
                            fileName);
    }

    for (int offset = firstRecord; offset >= 0;) {
        uint8_t record[kContainerRecordSize];
        if (!source.Read(offset, record)) {
            return mfFail("CResFile::Open - Error read directory in resource file <%s>", fileName);
        }
        // Reached when the chain goes on past the count or past what the file could hold, as a
        // circle does.
        if (entries.Num() == entries.mnMax) return mfFail(kWrongCount, fileName);
        entries.Grow(1);
        offset = sParseRecord(record, entries.Last());
    }
    // The chain may also end early: a count of 3 with two records fails here.
    if (entries.Num() != count) return mfFail(kWrongCount, fileName);

    // Only a complete directory gets into the slot.
    mSlot->entries = std::move(entries);
    return true;
}

// Empties the slot under other holders too. Afterwards mfSlot gives NULL for all of them, so this
// object cannot Open again.
void CResFile::mfClose() {
    if (mfSlot()) mSlot->Empty();
}

void CResFile::mfClearAll() {
    EmptyResCache();
}

bool CResFile::mfFail(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    FormatTextV(mError, format, arguments);
    va_end(arguments);
    mErrorReported = false;
    return false;
}

bool CResFile::mfFailMemory(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    FormatTextV(mError, format, arguments);
    va_end(arguments);
    // Passed as an argument, so a percent sign in a file name is not taken for a format.
    gLog->mfMessage(LOG_WARNING, "%s\n", mError);
    mErrorReported = true;
    return false;
}

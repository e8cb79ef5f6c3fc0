// CResFile: finding and reading members.

#include <algorithm>
#include <utility>

#include "foundation/resources/Lzss.h"
#include "foundation/resources/ResCache.h"
#include "foundation/resources/ResFile.h"

namespace {

constexpr char kReadOperation[] = "mfFileRead";
constexpr char kReadPieceOperation[] = "mfFileRead2";
constexpr int kDamaged = -1;

/// kDamaged unless the member lies inside the file and could unpack to the size that it claims.
int sUnpackedSize(const CByteSource& source, const SResDirEntry& entry) {
    if (!source.Contains(entry.offset, entry.storedSize)) return kDamaged;
    if (entry.compression == kCompressionNone) return entry.storedSize;

    const int64_t packedSize = entry.storedSize - kUnpackedSizePrefix;
    uint8_t prefix[kUnpackedSizePrefix];
    // The size is tested first: a member of fewer than four bytes has no whole prefix to read.
    if (entry.compression != kCompressionLzss || packedSize < 0 || !source.Read(entry.offset, prefix))
        return kDamaged;
    const int size = CByteReader(prefix).I32();
    // With 104 bytes stored, 100 are packed and a claim of up to 900 passes. The check keeps a
    // damaged prefix from asking for a huge buffer, and 64-bit arithmetic keeps the product from
    // overflowing.
    return size >= 0 && size <= packedSize * kLzssMaxExpansion ? size : kDamaged;
}

int sLength(const SResDirEntry& entry) {
    return entry.loaded ? int(entry.loaded.Size()) : entry.storedSize;
}

}  // namespace

int CResFile::mfFileFind(const char* name) const {
    if (!mfSlot()) return -1;
    const std::string_view wanted = name;
    for (int i = 0; i < mSlot->entries.Num(); ++i) {
        const char* candidate = mSlot->entries[i].name;
        // The prefix test proves that the index lies inside the candidate. Wanting "map", "maps"
        // passes it but has an 's' where the name would end. Of equal names the first is found.
        if (StartsWithNoCase(candidate, wanted) && candidate[wanted.size()] == '\0') return i;
    }
    return -1;
}

int CResFile::mfFileGetNum(const char* name) {
    const int index = mfFileFind(name);
    if (index < 0) {
        mfFail("CResFile::mfFileGetNum - Can't find file <%s> in resource file <%s>", name, mfGetFileName());
    }
    return index;
}

// The gate for access by index: once it returns an entry, the slot is this object's and mSlot may
// be used directly. The pointer holds until the directory is replaced or freed.
SResDirEntry* CResFile::mfEntry(int index, const char* operation) {
    if (mfSlot() && mSlot->entries.IsValidIndex(index)) return &mSlot->entries[index];
    mfFail("CResFile::%s - error file number in resource file <%s>", operation, mfGetFileName());
    return nullptr;
}

// Expects the size of `out` to come from sUnpackedSize. That has also made sure that a packed
// member holds at least its prefix, without which the subspan below would be out of range.
bool CResFile::mfUnpack(const SResDirEntry& entry, std::span<uint8_t> out) {
    if (entry.compression == kCompressionNone) {
        return mSlot->source.Read(entry.offset, out) || mfFailRead(kReadOperation, entry);
    }
    const CByteBuffer stored(size_t(entry.storedSize));
    if (!stored) return mfFailAllocation(kReadOperation, entry, entry.storedSize);
    const bool unpacked = mSlot->source.Read(entry.offset, stored.Bytes()) &&
                          DecodeLzss(stored.Bytes().subspan(kUnpackedSizePrefix), out);
    return unpacked || mfFailRead(kReadOperation, entry);
}

bool CResFile::mfLoad(SResDirEntry& entry) {
    const int size = sUnpackedSize(mSlot->source, entry);
    // Must come before the cast, which would turn -1 into an enormous size.
    if (size == kDamaged) return mfFailRead(kReadOperation, entry);
    CByteBuffer data{size_t(size)};
    if (!data) return mfFailAllocation(kReadOperation, entry, size);
    if (!mfUnpack(entry, data.Bytes())) return false;
    // Set only when complete, so after a failure the member counts as not loaded and the next read
    // tries again.
    entry.loaded = std::move(data);
    return true;
}

int CResFile::mfFileRead(int index) {
    SResDirEntry* entry = mfEntry(index, kReadOperation);
    return entry && (entry->loaded || mfLoad(*entry)) ? sLength(*entry) : 0;
}

int CResFile::mfFileRead(int index, std::span<uint8_t> destination) {
    const SResDirEntry* entry = mfEntry(index, kReadOperation);
    if (!entry) return 0;
    if (!destination.data()) {
        mfFail("CResFile::mfFileRead - data is NULL for file <%s> in resource file <%s>", entry->name,
               mfGetFileName());
        return 0;
    }

    const int size = entry->loaded ? sLength(*entry) : sUnpackedSize(mSlot->source, *entry);
    if (size == kDamaged || size_t(size) > destination.size()) {
        mfFailRead(kReadOperation, *entry);
        return 0;
    }
    // Unpacks straight into the caller's memory, which may be partly written when this fails.
    if (!entry->loaded) return mfUnpack(*entry, destination.first(size_t(size))) ? size : 0;
    std::copy_n(entry->loaded.Data(), size, destination.data());
    return size;
}

bool CResFile::mfReadPiece(SResDirEntry& entry, int count, CByteBuffer& piece) {
    // Wide enough that start + count cannot overflow. At position 6 of 10 bytes a count of 5 is
    // refused, since 11 > 10.
    const int64_t start = entry.readPosition;
    const bool exists = count >= 0 && start + count <= sLength(entry) &&
                        (entry.loaded || mSlot->source.Contains(entry.offset, entry.storedSize));
    if (!exists) return mfFailRead(kReadPieceOperation, entry);

    piece = entry.loaded ? CByteBuffer::CopyOf(entry.loaded.Bytes().subspan(size_t(start), size_t(count)))
                         : CByteBuffer(size_t(count));
    if (!piece) return mfFailAllocation(kReadPieceOperation, entry, count);
    // As stored, a packed member begins with its four-byte unpacked size, so that comes out first.
    if (!entry.loaded && !mSlot->source.Read(entry.offset + start, piece.Bytes())) {
        return mfFailRead(kReadPieceOperation, entry);
    }
    // Moved only after success, so a failed read can be repeated. All holders of the file share
    // the position.
    entry.readPosition += count;
    return true;
}

CByteBuffer CResFile::mfFileRead2(int index, int count) {
    SResDirEntry* entry = mfEntry(index, kReadPieceOperation);
    CByteBuffer piece;
    if (!entry || !mfReadPiece(*entry, count, piece)) return {};
    return piece;
}

// Loads nothing itself; mfFileRead has to come first.
const uint8_t* CResFile::mfFileGetBuf(int index) {
    const SResDirEntry* entry = mfEntry(index, "mfFileGetBuf");
    return entry ? entry->loaded.Data() : nullptr;
}

int CResFile::mfFileLength(int index) {
    const SResDirEntry* entry = mfEntry(index, "mfFileLength");
    if (!entry) return -1;
    // Callers size buffers by this, so a size that the file cannot hold is not passed on.
    return entry->loaded || mSlot->source.Contains(entry->offset, entry->storedSize) ? sLength(*entry) : 0;
}

// In the overloads by name mfFileGetNum has already set the error text, so they just return their
// failure value.
int CResFile::mfFileRead(const char* name) {
    const int index = mfFileGetNum(name);
    return index < 0 ? 0 : mfFileRead(index);
}

int CResFile::mfFileRead(const char* name, std::span<uint8_t> destination) {
    const int index = mfFileGetNum(name);
    return index < 0 ? 0 : mfFileRead(index, destination);
}

CByteBuffer CResFile::mfFileRead2(const char* name, int count) {
    const int index = mfFileGetNum(name);
    return index < 0 ? CByteBuffer() : mfFileRead2(index, count);
}

const uint8_t* CResFile::mfFileGetBuf(const char* name) {
    const int index = mfFileGetNum(name);
    return index < 0 ? nullptr : mfFileGetBuf(index);
}

int CResFile::mfFileLength(const char* name) {
    const int index = mfFileGetNum(name);
    return index < 0 ? -1 : mfFileLength(index);
}

ByteSpan CResFile::mfFileLoad(const char* name) {
    const int index = mfFileGetNum(name);
    // A size above 0 means that the entry is loaded, so it can be used without another check.
    if (index < 0 || mfFileRead(index) == 0) return {};
    return mSlot->entries[index].loaded.Bytes();
}

CByteBuffer CResFile::mfFileCopy(const char* name) {
    const int index = mfFileGetNum(name);
    if (index < 0) return {};
    SResDirEntry& entry = mSlot->entries[index];
    // A loaded member is copied, so pointers from mfFileGetBuf stay good. Otherwise it is loaded
    // into the entry and moved out again at once.
    if (entry.loaded) return CByteBuffer::CopyOf(entry.loaded.Bytes());
    return mfLoad(entry) ? std::move(entry.loaded) : CByteBuffer();
}

bool CResFile::mfFailRead(const char* operation, const SResDirEntry& entry) {
    return mfFail("CResFile::%s - Error read file <%s> in resource file <%s>", operation, entry.name,
                  mfGetFileName());
}

// The size is the one that was refused: packed, unpacked or a piece.
bool CResFile::mfFailAllocation(const char* operation, const SResDirEntry& entry, int size) {
    return mfFailMemory("CResFile::%s - Can't allocate %i memory for file <%s> in resource file <%s>",
                        operation, size, entry.name, mfGetFileName());
}

#pragma once

#include <cstdint>
#include <span>

#include "foundation/ByteBuffer.h"
#include "foundation/Text.h"

class CByteSource;
struct SResCacheItem;
struct SResDirEntry;

/// Reader of a resource container: one file of named members, each stored or packed with LZSS.
///
/// An object is short-lived, usually a local. The open file, its directory and the loaded members belong to
/// one of eight cache slots and outlive it, so opening the same container again reads nothing.
/// File and member names ignore letter case. A failure leaves its text in mfGetError().
class CResFile {
public:
    static constexpr int kRead = 1;

    /// Holds the file's slot, or takes over the least recently used one. With all eight held this reports to
    /// the host, and Open then fails.
    explicit CResFile(const char* fileName);
    CResFile(const CResFile&) = delete;
    CResFile& operator=(const CResFile&) = delete;
    /// Releases the slot and rewinds the members' read positions.
    ~CResFile();

    /// Whether the container is on disk or in the data pack. Takes no slot and checks no content.
    static bool mfExists(const char* fileName);

    /// Reads the directory, from disk or else from the data pack. kRead is the only mode.
    bool Open(int mode = kRead);
    /// Opens a container that is already in memory, in place of whatever the slot held.
    bool OpenBlock(CByteBuffer block);

    /// Empties the slot: the file is closed and all loaded members are freed.
    void mfClose();
    /// Empties every slot.
    static void mfClearAll();

    /// The member's index, or -1. Only mfFileGetNum counts that as an error.
    int mfFileFind(const char* name) const;
    int mfFileGetNum(const char* name);

    /// Loads the member into the slot, once, and returns its unpacked size; 0 on failure or when it is empty.
    int mfFileRead(int index);
    int mfFileRead(const char* name);

    /// A loaded member's bytes, valid while this object holds the slot; NULL when it is not loaded.
    const uint8_t* mfFileGetBuf(int index);
    const uint8_t* mfFileGetBuf(const char* name);

    /// mfFileRead and mfFileGetBuf in one; empty on failure.
    ByteSpan mfFileLoad(const char* name);

    /// The unpacked member in a buffer of the caller's, without caching it; none on failure.
    CByteBuffer mfFileCopy(const char* name);

    /// Unpacks the member into `destination` without caching it and returns its size; 0 on failure, which
    /// includes a destination that is too small.
    int mfFileRead(int index, std::span<uint8_t> destination);
    int mfFileRead(const char* name, std::span<uint8_t> destination);

    /// The member's next `count` bytes; none when fewer remain. Until a packed member is loaded, these are
    /// its bytes as stored.
    CByteBuffer mfFileRead2(int index, int count);
    CByteBuffer mfFileRead2(const char* name, int count);

    /// The unpacked size once the member is loaded, until then its stored size. -1 when there is
    /// none, 0 when it does not lie inside the file.
    int mfFileLength(int index);
    int mfFileLength(const char* name);

    /// The text of this object's latest failure, or NULL.
    const char* mfGetError() const { return mError[0] ? mError : nullptr; }
    /// Whether that failure is in the log already, as a lack of memory is the moment it happens.
    bool mfErrorReported() const { return mErrorReported; }
    /// Empty once the slot is closed.
    const char* mfGetFileName() const;

private:
    static constexpr int kMaxErrorText = 1024;

    /// NULL when the object got no slot, or its slot has been emptied since.
    SResCacheItem* mfSlot() const;
    SResDirEntry* mfEntry(int index, const char* operation);
    bool mfOpenSource(CByteSource source);
    bool mfReadDirectory(const CByteSource& source, int count, int firstRecord);
    bool mfLoad(SResDirEntry& entry);
    bool mfReadPiece(SResDirEntry& entry, int count, CByteBuffer& piece);
    bool mfUnpack(const SResDirEntry& entry, std::span<uint8_t> out);

    /// These set the error text and return false. A lack of memory is also reported, at level 3: nothing
    /// else tells it from a damaged file.
    bool mfFailRead(const char* operation, const SResDirEntry& entry);
    bool mfFailAllocation(const char* operation, const SResDirEntry& entry, int size);
    bool mfFail(const char* format, ...) LUMRA_PRINTF_LIKE(2, 3);
    bool mfFailMemory(const char* format, ...) LUMRA_PRINTF_LIKE(2, 3);

    SResCacheItem* mSlot = nullptr;
    uint32_t mGeneration = 0;
    char mError[kMaxErrorText] = "";
    bool mErrorReported = false;
};

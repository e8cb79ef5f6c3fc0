#pragma once

// The cache of open containers behind CResFile.

#include <cstdint>

#include "foundation/Path.h"
#include "foundation/resources/ByteSource.h"
#include "foundation/resources/ContainerFormat.h"
#include "lumra/TArray.h"

/// The sizes and the offset are as the file gives them, and are checked when the member is read.
struct SResDirEntry {
    char name[kContainerNameSize + 1];
    int storedSize;
    int offset;
    int compression;
    int readPosition = 0;
    CByteBuffer loaded;
};

struct SResCacheItem {
    char fileName[kMaxPath] = {};  ///< Empty in a free slot.
    CByteSource source;
    TArray<SResDirEntry> entries;
    int holders = 0;
    /// Counts uses rather than seconds, which a float can no longer tell apart after a long uptime.
    uint64_t lastUse = 0;
    /// Changes whenever the slot is emptied, so that earlier holders can tell that it is no longer theirs.
    uint32_t generation = 0;

    bool IsOpened() const { return !entries.IsEmpty(); }
    void Empty();
};

/// Holds the slot of that file, or else the least recently used one that nobody holds; NULL when there is
/// none.
SResCacheItem* HoldResCacheItem(const char* fileName);

void EmptyResCache();

#pragma once

// The records of a ZIP file (PKWARE's APPNOTE), as far as reading its members needs them.

#include <cstdint>

#include "engine_link/HostAllocator.h"
#include "foundation/resources/ByteSource.h"

constexpr uint32_t kZipLocalSignature = 0x04034B50;
constexpr uint32_t kZipCentralSignature = 0x02014B50;
constexpr uint32_t kZipEndSignature = 0x06054B50;

constexpr uint16_t kZipStored = 0;
constexpr uint16_t kZipDeflated = 8;
/// Not a ZIP method: the member is the whole of the file at its `path`.
constexpr uint16_t kZipLooseFile = 0xFFFE;

/// The numbers are as the file gives them, and are checked when the member is read.
struct SZipEntry {
    TLoadString name;
    TLoadString path;  ///< The file that holds the data; empty for the archive itself.
    uint16_t method = kZipStored;
    uint32_t compressedSize = 0;
    uint32_t size = 0;
    uint32_t headerOffset = 0;
};

bool StartsWithZipHeader(const CByteSource& file);

/// The members, without directories, that the central directory lists up to its first damage. When that is
/// none, those of ScanLocalZipHeaders. Both throw SMemoryRefused when the host refuses the list.
TLoadVector<SZipEntry> ReadZipDirectory(const CByteSource& file);

/// The members found by stepping from one local header to the next.
TLoadVector<SZipEntry> ScanLocalZipHeaders(const CByteSource& file);

/// Where a member's data begins, or -1 when its local header is damaged.
int64_t FindZipData(const CByteSource& file, const SZipEntry& entry);

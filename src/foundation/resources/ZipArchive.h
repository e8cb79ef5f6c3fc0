#pragma once

#include <cstdint>

#include "engine_link/HostAllocator.h"
#include "foundation/resources/ZipDirectory.h"

/// Reads whole members, stored or deflated, out of a ZIP file, which stays open meanwhile.
/// Names are compared byte for byte, and of equal names the last holds. Nothing is ever reported: where
/// the host refuses memory, the constructors and ReadMember throw SMemoryRefused, for the caller's
/// operation to fail.
class CZipArchive {
public:
    /// With `overlay`, files in a directory take the place of members. That directory is `overlayRoot`, then
    /// `path` without its extension. A file that is missing or damaged has fewer members or none.
    explicit CZipArchive(const char* path, bool overlay = false, const char* overlayRoot = "");
    /// An archive that is already in memory.
    explicit CZipArchive(CByteBuffer block);

    /// Whether there is such a member; `size` receives its uncompressed size.
    bool FindMember(const char* name, uint32_t* size = nullptr) const;

    /// The member or, when there is none, the file of that name beside the archive. No buffer when there is
    /// neither or it cannot be read.
    CByteBuffer ReadMember(const char* name) const;

private:
    void mfAdd(const SZipEntry& entry);
    void mfAddArchiveMembers();

    void mfMountOverlay(const TLoadString& root);
    void mfAddListedMembers(const CByteSource& listing, const TLoadString& directory);
    void mfAddOverlayTree(const TLoadString& directory, const TLoadString& namePrefix);
    /// False when there is no file at `path`.
    bool mfAddOverlayFile(const TLoadString& path, const TLoadString& name);

    TLoadString mPath;
    CByteSource mFile;
    TLoadMap<TLoadString, SZipEntry> mEntries;
};

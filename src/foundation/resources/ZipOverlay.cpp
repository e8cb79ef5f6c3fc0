// CZipArchive: loose files that take the place of members.

#include "foundation/Directory.h"
#include "foundation/Path.h"
#include "foundation/resources/ZipArchive.h"

/// An archive in the overlay whose directory, when it exists, says which members there are.
constexpr char kListingName[] = "-dir-.zip";

// Builds the overlay directory from the root and the archive's path up to its extension. An empty
// root gets no separator, so the directory stays relative.
void CZipArchive::mfMountOverlay(const std::string& root) {
    std::string directory = root;
    if (!root.empty() && !IsPathSeparator(root.back())) directory += '\\';
    directory.append(mPath.c_str(), PathExtension(mPath.c_str()));
    directory += '\\';

    // With a listing, the archive's own directory is not read: only names in the listing become
    // members.
    if (const CByteSource listing((directory + kListingName).c_str()); listing) {
        mfAddListedMembers(listing, directory);
    } else {
        mfAddArchiveMembers();
        mfAddOverlayTree(directory, "");
    }
}

void CZipArchive::mfAddListedMembers(const CByteSource& listing, const std::string& directory) {
    for (const SZipEntry& entry : ReadZipDirectory(listing)) {
        // The file on disk is tried first. Failing that, the entry goes in with its empty path,
        // which points at the archive itself. A loose-file method without a file has no data to
        // point at, so it is dropped.
        if (!mfAddOverlayFile(directory + entry.name, entry.name) && entry.method != kZipLooseFile)
            mfAdd(entry);
    }
}

void CZipArchive::mfAddOverlayTree(const std::string& directory, const std::string& namePrefix) {
    for (const SDirectoryEntry& item : ListDirectory(directory.c_str())) {
        if (item.isDirectory) {
            // Disk paths take backslashes and member names take slashes: a\b.txt on disk becomes
            // a/b.txt.
            mfAddOverlayTree(directory + std::string(item.name) + '\\',
                             namePrefix + std::string(item.name) + '/');
        } else {
            mfAddOverlayFile(directory + std::string(item.name), namePrefix + std::string(item.name));
        }
    }
}

// False means that the file did not open, which makes mfAddListedMembers fall back on the listed
// entry.
bool CZipArchive::mfAddOverlayFile(const std::string& path, const std::string& name) {
    const CByteSource file(path.c_str());
    if (!file) return false;

    if (!StartsWithZipHeader(file)) {
        const auto size = uint32_t(file.Size());
        mfAdd({.name = name, .path = path, .method = kZipLooseFile, .compressedSize = size, .size = size});
        return true;
    }
    // The members keep their own names, and `name` goes unused. The path must be set, or their
    // offsets would be taken as offsets into the main archive.
    for (SZipEntry& entry : ScanLocalZipHeaders(file)) {
        entry.path = path;
        mfAdd(entry);
    }
    return true;
}

/*
 * Keeps a ZIP file's members in a map by name and reads them on demand. The constructors list them
 * once, without their data. ReadMember looks up the name and takes the bytes from the archive, or
 * from another file when the entry has a path.
 */
#include "foundation/resources/ZipArchive.h"

#include <utility>

#include "foundation/resources/Inflate.h"

namespace {

bool sSizesAgree(const SZipEntry& entry) {
    // A deflated member of 10 bytes may claim at most 10 * 1032 = 10320.
    if (entry.method == kZipDeflated)
        return entry.size <= int64_t(entry.compressedSize) * kDeflateMaxExpansion;
    return (entry.method == kZipStored || entry.method == kZipLooseFile) &&
           entry.size == entry.compressedSize;
}

CByteBuffer sExtract(const CByteSource& file, const SZipEntry& entry) {
    const int64_t offset = entry.method == kZipLooseFile ? 0 : FindZipData(file, entry);
    // Before the allocation, so that a false size in the header cannot ask for memory that the
    // file does not bear out.
    if (!file.Contains(offset, entry.compressedSize) || !sSizesAgree(entry)) return {};

    CByteBuffer member = CByteBuffer::Terminated(entry.size);
    if (!member) ThrowMemoryRefused(size_t(entry.size) + 1, "malloc");
    const bool complete = entry.method == kZipDeflated
                              ? Inflate(file, offset, entry.compressedSize, member.Bytes())
                              : file.Read(offset, member.Bytes());
    // A member that is only partly there gives no buffer at all.
    if (!complete) return {};
    return member;
}

}  // namespace

CZipArchive::CZipArchive(const char* path, bool overlay, const char* overlayRoot) : mPath(path), mFile(path) {
    if (overlay) {
        mfMountOverlay(overlayRoot);
    } else {
        mfAddArchiveMembers();
    }
}

CZipArchive::CZipArchive(CByteBuffer block) : mFile(std::move(block)) {
    mfAddArchiveMembers();
}

void CZipArchive::mfAdd(const SZipEntry& entry) {
    mEntries[entry.name] = entry;
}

void CZipArchive::mfAddArchiveMembers() {
    for (const SZipEntry& entry : ReadZipDirectory(mFile)) {
        // Only the overlay has loose files; here the mark is just an unknown method.
        if (entry.method != kZipLooseFile) mfAdd(entry);
    }
}

bool CZipArchive::FindMember(const char* name, uint32_t* size) const {
    const auto found = mEntries.find(name);
    if (found == mEntries.end()) return false;
    if (size) *size = found->second.size;
    return true;
}

CByteBuffer CZipArchive::ReadMember(const char* name) const {
    if (const auto found = mEntries.find(name); found != mEntries.end()) {
        const SZipEntry& entry = found->second;
        return entry.path.empty() ? sExtract(mFile, entry) : sExtract(CByteSource(entry.path.c_str()), entry);
    }
    if (mPath.empty()) return {};
    // "packs/a.zip" gives "packs/"; without a separator npos + 1 is 0, and the directory is empty.
    const TLoadString directory = mPath.substr(0, mPath.find_last_of("/\\:") + 1);
    return ReadWholeFile((directory + name).c_str());
}

/*
 * Lists the members of a ZIP file from its headers. ReadZipDirectory searches the file's tail for
 * the end record, follows it to the central directory and walks the headers there, each one's end
 * being the next one's start. When that lists nothing, ScanLocalZipHeaders walks the local headers
 * from the file's first byte instead. An entry holds where its local header lies, not its data;
 * FindZipData works that out.
 */
#include "foundation/resources/ZipDirectory.h"

#include <algorithm>
#include <optional>

#include "foundation/ByteReader.h"
#include "foundation/Path.h"

namespace {

constexpr int kLocalHeaderSize = 30;
constexpr int kCentralHeaderSize = 46;
constexpr int kEndRecordSize = 22;
constexpr int kEndRecordDirectoryField = 16;
constexpr int kMaxCommentSize = 0xFFFF;
constexpr int kMaxNameLength = 1024;

struct SHeader {
    SZipEntry entry;
    int nameLength = 0;
    int64_t nameOffset = 0;
    int64_t end = 0;  ///< Behind the name, the extra field and the comment.
};

/// The run of fields that local and central headers have in common.
void sParseMemberFields(CByteReader& in, int64_t nameOffset, SHeader& header) {
    in.Skip(4);  // version needed, flags
    header.entry.method = in.U16();
    in.Skip(8);  // time, date, CRC
    header.entry.compressedSize = in.U32();
    header.entry.size = in.U32();
    header.nameLength = in.U16();
    const int extraLength = in.U16();
    header.nameOffset = nameOffset;
    // In a local header this is where the data starts: at offset 0, with a name of 5 bytes and no
    // extra field, 30 + 5 = 35.
    header.end = nameOffset + header.nameLength + extraLength;
}

std::optional<SHeader> sReadLocalHeader(const CByteSource& file, int64_t offset) {
    uint8_t bytes[kLocalHeaderSize];
    CByteReader in(bytes);
    if (!file.Read(offset, bytes) || in.U32() != kZipLocalSignature) return {};
    SHeader header;
    sParseMemberFields(in, offset + kLocalHeaderSize, header);
    header.entry.headerOffset = uint32_t(offset);
    return header;
}

std::optional<SHeader> sReadCentralHeader(const CByteSource& file, int64_t offset) {
    uint8_t bytes[kCentralHeaderSize];
    CByteReader in(bytes);
    if (!file.Read(offset, bytes) || in.U32() != kZipCentralSignature) return {};
    SHeader header;
    in.Skip(2);  // version made by
    sParseMemberFields(in, offset + kCentralHeaderSize, header);
    header.end += in.U16();  // comment
    in.Skip(8);              // disk, attributes
    header.entry.headerOffset = in.U32();
    return header;
}

/// Lists the header's member unless it is a directory. False when the name cannot be read.
bool sListMember(const CByteSource& file, SHeader& header, TLoadVector<SZipEntry>& entries) {
    uint8_t name[kMaxNameLength];
    // The field can say up to 65535, more than the buffer holds; giving up here also ends the
    // caller's walk.
    if (header.nameLength > kMaxNameLength) return false;
    const std::span<uint8_t> field(name, size_t(header.nameLength));
    if (!file.Read(header.nameOffset, field)) return false;

    SZipEntry& entry = header.entry;
    entry.name.assign(field.begin(), std::find(field.begin(), field.end(), 0));
    // A directory is left out, yet the result is true, so that the walk goes on behind it.
    if (!entry.name.empty() && !IsPathSeparator(entry.name.back())) entries.push_back(entry);
    return true;
}

/// The offset of the central directory, or -1. A comment may follow the end record, so it is searched for.
int64_t sFindCentralDirectory(const CByteSource& file) {
    const CByteBuffer tail(size_t(std::min<int64_t>(file.Size(), kMaxCommentSize + kEndRecordSize)));
    const int64_t tailSize = int64_t(tail.Size());
    if (!file.Read(file.Size() - tailSize, tail.Bytes())) return -1;

    CByteReader in(tail.Bytes());
    // Backwards, so the signature nearest the file's end counts. A file under 22 bytes starts
    // below 0 and finds nothing.
    for (int64_t position = tailSize - kEndRecordSize; position >= 0; --position) {
        in.Seek(position);
        if (in.U32() != kZipEndSignature) continue;
        in.Seek(position + kEndRecordDirectoryField);
        // Widened from 32 bits, so no offset can look like the -1.
        return in.U32();
    }
    return -1;
}

}  // namespace

bool StartsWithZipHeader(const CByteSource& file) {
    uint8_t signature[4];
    return file.Read(0, signature) && CByteReader(signature).U32() == kZipLocalSignature;
}

TLoadVector<SZipEntry> ReadZipDirectory(const CByteSource& file) {
    TLoadVector<SZipEntry> entries;
    std::optional<SHeader> header = sReadCentralHeader(file, sFindCentralDirectory(file));
    while (header && sListMember(file, *header, entries)) header = sReadCentralHeader(file, header->end);
    // Members listed before a damaged header are kept, without a scan.
    if (entries.empty()) return ScanLocalZipHeaders(file);
    return entries;
}

TLoadVector<SZipEntry> ScanLocalZipHeaders(const CByteSource& file) {
    TLoadVector<SZipEntry> entries;
    std::optional<SHeader> header = sReadLocalHeader(file, 0);
    while (header && sListMember(file, *header, entries)) {
        // A local header is followed by the packed bytes, then the next header.
        header = sReadLocalHeader(file, header->end + header->entry.compressedSize);
    }
    return entries;
}

// The central directory cannot answer this, since the local header's extra field may differ in
// length from its own.
int64_t FindZipData(const CByteSource& file, const SZipEntry& entry) {
    const std::optional<SHeader> header = sReadLocalHeader(file, entry.headerOffset);
    return header ? header->end : -1;
}

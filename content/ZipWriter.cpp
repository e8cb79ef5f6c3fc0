/*
 * Builds a ZIP archive in memory from two buffers that grow together: one takes each member's
 * local header, name and data, the other its record for the central directory. Build joins them
 * and adds the end record. It works on a copy, so members can still be added afterwards.
 */
#include "content/ZipWriter.h"

#include <zlib.h>

#include <stdexcept>

#include "foundation/resources/ZipDirectory.h"

namespace content {
namespace {

constexpr uint32_t kVersion = 20;
constexpr uint32_t kNewYear1980 = 0x21;

Bytes sDeflate(std::span<const uint8_t> data) {
    uLongf size = compressBound(uLong(data.size()));
    Bytes packed(size);
    if (compress(packed.data(), &size, data.data(), uLong(data.size())) != Z_OK) {
        throw std::runtime_error("cannot deflate");
    }
    // ZIP wants the stream without zlib's wrapping.
    constexpr int kHeaderSize = 2, kChecksumSize = 4;
    return Bytes(packed.data() + kHeaderSize, packed.data() + size - kChecksumSize);
}

}  // namespace

CZipWriter& CZipWriter::Add(const std::string& name, std::span<const uint8_t> data, EZipMethod method) {
    const Bytes stored = method == EZipMethod::Deflated ? sDeflate(data) : Bytes(data.begin(), data.end());

    // These 26 bytes are the same in the local header and in the central record, so they are put
    // together once. The checksum and the second size are those of the data before packing.
    CByteWriter fields;
    fields.U16(kVersion).U16(0).U16(uint32_t(method)).U16(0).U16(kNewYear1980);
    fields.U32(uint32_t(crc32(0, data.data(), uInt(data.size()))));
    fields.U32(uint32_t(stored.size())).U32(uint32_t(data.size())).U16(uint32_t(name.size())).U16(0);

    constexpr size_t kCommentDiskAndAttributes = 10;
    mDirectory.U32(kZipCentralSignature).U16(kVersion).Raw(fields.Data()).Zeros(kCommentDiskAndAttributes);
    // The size of mMembers is the offset of this member's local header, so it must be read before
    // the next statement appends that header.
    mDirectory.U32(uint32_t(mMembers.Size())).Text(name);
    mMembers.U32(kZipLocalSignature).Raw(fields.Data()).Text(name).Raw(stored);
    ++mCount;
    return *this;
}

Bytes CZipWriter::Build(std::string_view comment) const {
    CByteWriter out = mMembers;
    out.Raw(mDirectory.Data());
    out.U32(kZipEndSignature).U16(0).U16(0).U16(mCount).U16(mCount);
    // The members start at offset 0, so their total size is also where the directory begins.
    out.U32(uint32_t(mDirectory.Size())).U32(uint32_t(mMembers.Size()));
    out.U16(uint32_t(comment.size())).Text(comment);
    return out.Take();
}

}  // namespace content

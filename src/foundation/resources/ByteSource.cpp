/*
 * Serves reads at any offset from a memory block or an open file, checking the range first and
 * seeking anew for each file read.
 */
#include "foundation/resources/ByteSource.h"

#include <algorithm>
#include <utility>

CByteSource::CByteSource(const char* path) : mFile(path), mSize(mFile ? FileLength(mFile.Get()) : 0) {}

// The size comes from mBlock, initialised before mSize, as `block` has been moved from.
CByteSource::CByteSource(CByteBuffer block) : mBlock(std::move(block)), mSize(int64_t(mBlock.Size())) {}

bool CByteSource::Read(int64_t offset, std::span<uint8_t> out) const {
    if (!Contains(offset, int64_t(out.size()))) return false;
    if (out.empty()) return true;
    if (mBlock) {
        std::copy_n(mBlock.Data() + offset, out.size(), out.data());
        return true;
    }
    return std::fseek(mFile.Get(), long(offset), SEEK_SET) == 0 &&
           std::fread(out.data(), 1, out.size(), mFile.Get()) == out.size();
}

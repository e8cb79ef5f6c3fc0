#pragma once

#include <cstdint>
#include <span>

#include "foundation/ByteBuffer.h"
#include "foundation/File.h"

/// Random access to a file that is either on disk or already in memory. False in a condition when it is
/// neither.
class CByteSource {
public:
    constexpr CByteSource() = default;
    explicit CByteSource(const char* path);
    explicit CByteSource(CByteBuffer block);

    explicit operator bool() const { return mFile || mBlock; }
    int64_t Size() const { return mSize; }

    /// Whether the range lies inside the file. Either number may come straight from a damaged one.
    bool Contains(int64_t offset, int64_t size) const {
        return offset >= 0 && size >= 0 && offset + size <= mSize;
    }

    /// Fills all of `out` or returns false.
    bool Read(int64_t offset, std::span<uint8_t> out) const;

private:
    CFile mFile;
    CByteBuffer mBlock;
    int64_t mSize = 0;
};

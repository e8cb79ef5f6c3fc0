#pragma once

#include <cstdio>

#include "foundation/ByteBuffer.h"

/// Owns a C stream. False in a condition when none is open. Paths may use either slash.
class CFile {
public:
    constexpr CFile() = default;
    explicit CFile(const char* path, const char* mode = "rb");
    CFile(CFile&& other) noexcept;
    CFile& operator=(CFile&& other) noexcept;
    ~CFile();

    explicit operator bool() const { return mStream != nullptr; }
    std::FILE* Get() const { return mStream; }

private:
    std::FILE* mStream = nullptr;
};

/// The length of an open stream, whose position is kept; 0 when it cannot be told or is 2 GiB or more.
int FileLength(std::FILE* file);

/// Whether `path` is a file on disk that can be read.
bool FileExists(const char* path);

/// The whole file, followed by a terminator so that As<char>() is a text. An empty file gives a buffer of
/// size 0; one that cannot be opened, read or given memory gives none.
CByteBuffer ReadWholeFile(const char* path);
CByteBuffer ReadWholeFile(std::FILE* file);

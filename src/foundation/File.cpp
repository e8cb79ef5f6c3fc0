/*
 * Owns C streams and loads whole files by measuring the length first and then reading exactly that
 * many bytes.
 */
#include "foundation/File.h"

#include <climits>
#include <utility>

#include "foundation/Platform.h"

CFile::CFile(const char* path, const char* mode) : mStream(OpenFile(path, mode)) {}

CFile::CFile(CFile&& other) noexcept : mStream(std::exchange(other.mStream, nullptr)) {}

CFile& CFile::operator=(CFile&& other) noexcept {
    // The stream held before is closed when `taken` goes out of scope.
    CFile taken(std::move(other));
    std::swap(mStream, taken.mStream);
    return *this;
}

CFile::~CFile() {
    if (mStream) std::fclose(mStream);
}

int FileLength(std::FILE* file) {
    const long position = std::ftell(file);
    if (position < 0 || std::fseek(file, 0, SEEK_END) != 0) return 0;
    const int64_t length = std::ftell(file);
    std::fseek(file, position, SEEK_SET);
    // A failed ftell gives -1, which becomes 0 here.
    return length > 0 && length < INT_MAX ? int(length) : 0;
}

bool FileExists(const char* path) {
    return bool(CFile(path));
}

CByteBuffer ReadWholeFile(std::FILE* file) {
    CByteBuffer content = CByteBuffer::Terminated(size_t(FileLength(file)));
    std::rewind(file);
    // An empty file passes, since its terminator is still allocated and 0 bytes read equal 0
    // expected. A short read drops the buffer.
    if (!content || std::fread(content.Data(), 1, content.Size(), file) != content.Size()) return {};
    return content;
}

CByteBuffer ReadWholeFile(const char* path) {
    const CFile file(path);
    return file ? ReadWholeFile(file.Get()) : CByteBuffer();
}

#pragma once

#include <random>
#include <string>

#include "content/ByteWriter.h"
#include "foundation/ByteBuffer.h"
#include "tests/support/HostedTest.h"

/// A file that data/make.py wrote.
inline content::Bytes ForeignFile(const std::string& name) {
    return host::LoadFile(SourcePath("tests/unit/foundation/data/" + name));
}

/// The same bytes on every run, each below `limit`.
inline content::Bytes Noise(size_t size, unsigned limit = 256) {
    std::mt19937 random;
    content::Bytes bytes(size);
    for (uint8_t& byte : bytes) byte = uint8_t(random() % limit);
    return bytes;
}

/// A copy, so that the sanitizer sees any read past its end.
inline content::Bytes CutTo(const content::Bytes& file, size_t length) {
    return content::Bytes(file.data(), file.data() + length);
}

inline std::string AsText(ByteSpan bytes) {
    return std::string(bytes.begin(), bytes.end());
}

inline std::string AsText(const CByteBuffer& buffer) {
    return buffer ? AsText(buffer.Bytes()) : "(none)";
}

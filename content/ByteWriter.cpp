/*
 * Appends fields to a growing byte vector, low byte first on every platform. Wider integers and
 * floats are split down to U8, which keeps the low 8 bits. PatchU32 changes bytes that are already
 * there, and Take hands them all over.
 */
#include "content/ByteWriter.h"

#include <bit>
#include <utility>

#include "host/DataFolder.h"

namespace content {

CByteWriter& CByteWriter::U8(uint32_t value) {
    mBytes.push_back(uint8_t(value));
    return *this;
}

CByteWriter& CByteWriter::U16(uint32_t value) {
    return U8(value).U8(value >> 8);
}

CByteWriter& CByteWriter::U32(uint32_t value) {
    return U16(value).U16(value >> 16);
}

CByteWriter& CByteWriter::F32(float value) {
    return U32(std::bit_cast<uint32_t>(value));
}

CByteWriter& CByteWriter::Floats(std::span<const float> values) {
    for (const float value : values) F32(value);
    return *this;
}

CByteWriter& CByteWriter::Raw(std::span<const uint8_t> bytes) {
    mBytes.insert(mBytes.end(), bytes.begin(), bytes.end());
    return *this;
}

CByteWriter& CByteWriter::Zeros(size_t count) {
    mBytes.resize(mBytes.size() + count);
    return *this;
}

CByteWriter& CByteWriter::Align(size_t alignment) {
    // The outer remainder leaves an aligned size as it is: 10 aligned to 4 gains 2 bytes, 12 gains
    // none. The alignment must not be 0.
    return Zeros((alignment - Size() % alignment) % alignment);
}

CByteWriter& CByteWriter::Text(std::string_view text) {
    return Raw(ToBytes(text));
}

CByteWriter& CByteWriter::Text(std::string_view text, size_t fieldSize) {
    // Text that fills the field leaves no room for a terminating zero.
    text = text.substr(0, fieldSize);
    return Text(text).Zeros(fieldSize - text.size());
}

void CByteWriter::PatchU32(size_t offset, uint32_t value) {
    content::PatchU32(mBytes, offset, value);
}

Bytes CByteWriter::Take() {
    return std::exchange(mBytes, {});
}

Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

void PatchU32(Bytes& file, size_t offset, uint32_t value) {
    // A field that reaches past the end makes at() throw.
    for (size_t i = 0; i < sizeof value; ++i) file.at(offset + i) = uint8_t(value >> (8 * i));
}

}  // namespace content

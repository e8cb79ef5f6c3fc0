/*
 * Seeking, sub-readers and copies take their bytes through Require's bounds check, so damaged
 * offsets and sizes end in the sticky failure state.
 */
#include "foundation/ByteReader.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine_link/Services.h"
#include "foundation/Text.h"

bool CByteReader::Seek(int64_t offset) {
    if (!mOk) return false;
    // Skip counts from the current position. An offset equal to the size is accepted; a negative
    // or larger one fails.
    mPosition = 0;
    Skip(offset);
    return mOk;
}

CByteReader CByteReader::Records(int64_t count, size_t recordSize) {
    CByteReader records({}, mOrder);
    records.mOk = Require(count, recordSize);
    // Require has already compared the count with the bytes that remain, so this product cannot
    // overflow.
    if (records.mOk) records.mBytes = Bytes(count * int64_t(recordSize));
    return records;
}

CByteReader CByteReader::Section(int64_t offset, int64_t size) const {
    // Moving a copy leaves this reader's position and state alone. A reader that has failed gives
    // a failed section.
    CByteReader whole = *this;
    whole.Seek(offset);
    return whole.Records(size);
}

float CByteReader::FiniteF32() {
    const float value = F32();
    if (std::isfinite(value)) return value;
    Fail();
    return 0;
}

void CByteReader::Floats(std::span<float> out) {
    for (float& value : out) value = F32();
}

void CByteReader::CopyTo(std::span<uint8_t> out) {
    const ByteSpan bytes = Bytes(int64_t(out.size()));
    // After a failure `bytes` is empty, so the fill starts at the beginning of `out`.
    std::fill(std::copy(bytes.begin(), bytes.end(), out.begin()), out.end(), 0);
}

void CByteReader::Text(std::span<char> out, size_t fieldSize) {
    const ByteSpan bytes = Bytes(int64_t(fieldSize));
    const std::string_view field(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    CopyText(out, field.substr(0, field.find('\0')));
}

uint16_t CByteReader::HostU16() {
    return uint16_t(gfShortLE(short(Unsigned<2>())));
}

uint32_t CByteReader::HostU32() {
    return uint32_t(gfLongLE(int(Unsigned<4>())));
}

float CByteReader::HostF32() {
    return gfFloatLE(std::bit_cast<float>(Unsigned<4>()));
}

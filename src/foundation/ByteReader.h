#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/ByteBuffer.h"
#include "lumra/MathTypes.h"

/// Reads the little-endian fields of a file held in memory; every file format goes through it.
///
/// Failure sticks: a read past the end gives zeros, as does every read after it, and Ok() turns false.
/// So read a whole record and ask once, and call Require before trusting a count that came from the file.
class CByteReader {
public:
    enum EByteOrder {
        kConvertHere,
        kConvertByHost,  ///< Levels, meshes and texture packs: through the host's byte-order services.
    };

    CByteReader() = default;
    explicit CByteReader(ByteSpan bytes, EByteOrder order = kConvertHere) : mBytes(bytes), mOrder(order) {}

    bool Ok() const { return mOk; }
    size_t Size() const { return mBytes.size(); }
    size_t Remaining() const { return mBytes.size() - mPosition; }
    bool AtEnd() const { return Remaining() == 0; }

    /// Marks the data as damaged; for the caller's own checks.
    void Fail() {
        mOk = false;
        mPosition = mBytes.size();
    }

    /// Fails unless `count` is not negative and that many records of `recordSize` bytes remain. Returns Ok().
    bool Require(int64_t count, size_t recordSize = 1) {
        if (count < 0 || (recordSize != 0 && uint64_t(count) > Remaining() / recordSize)) Fail();
        return mOk;
    }

    /// The next `count` bytes, in place; empty on failure.
    ByteSpan Bytes(int64_t count) {
        if (!Require(count)) return {};
        mPosition += size_t(count);
        return mBytes.subspan(mPosition - size_t(count), size_t(count));
    }

    void Skip(int64_t count) { Bytes(count); }
    /// Moves to `offset` from the start. Returns Ok().
    bool Seek(int64_t offset);

    /// A reader of the next `count` records, which this one skips. Both fail when they are not all there.
    CByteReader Records(int64_t count, size_t recordSize = 1);
    /// A reader of `size` bytes at `offset` from the start; a failed one when they are not all there.
    CByteReader Section(int64_t offset, int64_t size) const;

    uint8_t U8() { return uint8_t(Unsigned<1>()); }
    uint16_t U16() { return mOrder == kConvertHere ? uint16_t(Unsigned<2>()) : HostU16(); }
    int16_t I16() { return int16_t(U16()); }
    uint32_t U32() { return mOrder == kConvertHere ? Unsigned<4>() : HostU32(); }
    int32_t I32() { return int32_t(U32()); }
    /// Any bit pattern, NaN included.
    float F32() { return mOrder == kConvertHere ? std::bit_cast<float>(Unsigned<4>()) : HostF32(); }
    /// Fails on NaN and infinity.
    float FiniteF32();

    /// Three F32.
    Vec3 Vector() { return Vec3{F32(), F32(), F32()}; }
    /// Three FiniteF32.
    Vec3 FiniteVector() { return Vec3{FiniteF32(), FiniteF32(), FiniteF32()}; }
    void Floats(std::span<float> out);

    /// Fills `out` with the next bytes, or with zeros on failure.
    void CopyTo(std::span<uint8_t> out);

    /// Reads a text field of `fieldSize` bytes, which need not hold a terminator, cut to fit `out`.
    void Text(std::span<char> out, size_t fieldSize);
    /// The same for a field as long as `out`.
    void Text(std::span<char> out) { Text(out, out.size()); }

private:
    template <size_t N>
    uint32_t Unsigned() {
        if (Remaining() < N) [[unlikely]] {
            Fail();
            return 0;
        }
        uint32_t value = 0;
        for (size_t i = 0; i < N; ++i) value |= uint32_t(mBytes[mPosition + i]) << (8 * i);
        mPosition += N;
        return value;
    }

    uint16_t HostU16();
    uint32_t HostU32();
    float HostF32();

    ByteSpan mBytes;
    size_t mPosition = 0;
    EByteOrder mOrder = kConvertHere;
    bool mOk = true;
};

/// Four characters as the U32 that they make in a file: FourCC("LPCK").
constexpr uint32_t FourCC(const char (&text)[5]) {
    return uint32_t(uint8_t(text[0])) | uint32_t(uint8_t(text[1])) << 8 | uint32_t(uint8_t(text[2])) << 16 |
           uint32_t(uint8_t(text[3])) << 24;
}

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lumra/MathTypes.h"

namespace content {

using Bytes = std::vector<uint8_t>;

/// Builds a file of little-endian fields. Calls chain: `out.Text("LPCK").I32(1)`.
class CByteWriter {
public:
    CByteWriter& U8(uint32_t value);
    CByteWriter& U16(uint32_t value);
    CByteWriter& I16(int32_t value) { return U16(uint32_t(value)); }
    CByteWriter& U32(uint32_t value);
    CByteWriter& I32(int32_t value) { return U32(uint32_t(value)); }
    CByteWriter& F32(float value);
    CByteWriter& Vector(const Vec3& v) { return F32(v.x).F32(v.y).F32(v.z); }
    CByteWriter& Floats(std::span<const float> values);

    CByteWriter& Raw(std::span<const uint8_t> bytes);
    CByteWriter& Zeros(size_t count);
    /// Pads with zeros up to a multiple of `alignment`.
    CByteWriter& Align(size_t alignment);

    /// The characters alone, without a terminator.
    CByteWriter& Text(std::string_view text);
    /// A field of exactly `fieldSize` bytes: the text, cut or padded with zeros.
    CByteWriter& Text(std::string_view text, size_t fieldSize);

    /// Overwrites a field written earlier, such as an offset that was not yet known.
    void PatchU32(size_t offset, uint32_t value);

    size_t Size() const { return mBytes.size(); }
    const Bytes& Data() const { return mBytes; }
    /// Moves the bytes out and leaves the writer empty.
    Bytes Take();

private:
    Bytes mBytes;
};

Bytes ToBytes(std::string_view text);

/// Overwrites four bytes of a finished file; tests damage their fixtures with it.
void PatchU32(Bytes& file, size_t offset, uint32_t value);

}  // namespace content

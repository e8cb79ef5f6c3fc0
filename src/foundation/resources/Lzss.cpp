/*
 * Unpacks an LZSS stream until the output buffer is full or the input runs out.
 */
#include "foundation/resources/Lzss.h"

#include <algorithm>

#include "foundation/ByteReader.h"

bool DecodeLzss(std::span<const uint8_t> packed, std::span<uint8_t> out) {
    uint8_t ring[kLzssRingSize] = {};
    std::fill_n(ring, kLzssRingStart, ' ');
    size_t written = 0;
    const auto put = [&](uint8_t byte) {
        ring[(kLzssRingStart + written) % kLzssRingSize] = byte;
        out[written++] = byte;
    };

    CByteReader in(packed);
    // A marker bit above the flags tells when the eight are used up.
    constexpr unsigned kMarker = 0x100;
    for (unsigned flags = 1; written < out.size() && in.Ok(); flags >>= 1) {
        if (flags == 1) flags = in.U8() | kMarker;
        if (flags & 1) {
            put(in.U8());
            continue;
        }
        const unsigned low = in.U8();
        const unsigned high = in.U8();
        // The high nibble of the second byte tops up the position: 0xEE, 0xF0 gives 0xFEE, or
        // 4078, the first byte written, and length 3.
        const size_t position = low | (high & 0xF0) << 4;
        const size_t length = std::min<size_t>((high & 0x0F) + kLzssMinMatch, out.size() - written);
        // Byte by byte, since a match may reach into its own output.
        for (size_t i = 0; i < length; ++i) put(ring[(position + i) % kLzssRingSize]);
    }
    return in.Ok();
}

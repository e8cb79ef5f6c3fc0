#include "foundation/images/GifLzw.h"

#include <algorithm>

#include "foundation/ByteReader.h"

namespace {

/// Codes, least significant bit first.
class CCodeReader {
public:
    explicit CCodeReader(ByteSpan bytes) : mIn(bytes) {}

    bool Ok() const { return mIn.Ok(); }

    int Read(int bits) {
        for (; mCount < bits; mCount += 8) mBits |= uint32_t(mIn.U8()) << mCount;
        const int code = int(mBits & ((1u << bits) - 1));
        mBits >>= bits;
        mCount -= bits;
        return code;
    }

private:
    CByteReader mIn;
    uint32_t mBits = 0;
    int mCount = 0;
};

/// Every string of the dictionary has been written before, so an entry is just a stretch of the output.
struct SPhrase {
    size_t start, length;
};

}  // namespace

bool DecodeGifLzw(std::span<const uint8_t> packed, int symbolBits, std::span<uint8_t> out) {
    if (symbolBits < 2 || symbolBits > 8) return false;
    const int clearCode = 1 << symbolBits;
    const int endCode = clearCode + 1;
    const int firstPhrase = clearCode + 2;

    CCodeReader codes(packed);
    // Not allocated, so that a host short of memory cannot make it fail half-way.
    static SPhrase phrases[kLzwMaxCodes];
    int numPhrases = 0;
    for (size_t written = 0; written < out.size();) {
        const int numCodes = firstPhrase + numPhrases;
        const int code = codes.Read(int(std::bit_width(unsigned(numCodes - 1))));
        if (!codes.Ok() || code == endCode || code >= numCodes) return false;
        if (code == clearCode) {
            numPhrases = 0;
            continue;
        }

        size_t length = 1;
        if (code < clearCode) {
            out[written] = uint8_t(code);
        } else {
            const SPhrase& phrase = phrases[code - firstPhrase];
            length = std::min(phrase.length, out.size() - written);
            // Bytewise: the newest phrase ends in the first byte that this loop writes.
            for (size_t i = 0; i < length; ++i) out[written + i] = out[phrase.start + i];
        }
        // The new phrase is this string and the byte that will follow it.
        if (numCodes < kLzwMaxCodes) phrases[numPhrases++] = {written, length + 1};
        written += length;
    }
    return true;
}

/*
 * Compresses bytes into groups of up to eight items, each group led by a byte of flags in which a
 * set bit marks a literal. The match finder first links each position to the last earlier one that
 * starts with the same two bytes. The encoder then walks forward once, takes the longest match
 * found at each position, and falls back to a literal when the match is too short.
 */
#include <algorithm>
#include <vector>

#include "content/ContainerWriter.h"
#include "foundation/resources/Lzss.h"

namespace content {
namespace {

struct SMatch {
    int start = 0;
    int length = 0;
};

/// Finds earlier occurrences through chains of the positions that begin with the same two bytes.
class CMatchFinder {
public:
    explicit CMatchFinder(std::span<const uint8_t> data) : mData(data), mPrevious(data.size(), kNone) {
        std::vector<int> latest(0x10000, kNone);
        // The last byte starts no pair, so its entry stays kNone and it becomes a literal unless
        // an earlier match covers it.
        for (size_t i = 0; i + 1 < data.size(); ++i) {
            int& head = latest[size_t(data[i] | data[i + 1] << 8)];
            mPrevious[i] = head;
            head = int(i);
        }
    }

    SMatch Longest(int position) const {
        const uint8_t* text = mData.data() + position;
        const int limit = std::min(kLzssMaxMatch, int(mData.size()) - position);
        SMatch best;
        int start = mPrevious[size_t(position)];
        // Links lead strictly backwards, nearest first, so the distance test can end the search.
        // The cap on tries bounds the time spent on repetitive input, though a longer match
        // further back may be missed.
        for (int tries = 0; tries < kMaxTries && start != kNone && position - start <= kLzssRingStart;
             ++tries) {
            // A match may run past `position` into the bytes being encoded: in "aaaa", position 1
            // matches start 0 for length 3.
            const int length = int(std::mismatch(text, text + limit, mData.data() + start).first - text);
            if (length > best.length) best = {start, length};
            if (length == limit) break;
            start = mPrevious[size_t(start)];
        }
        return best;
    }

private:
    static constexpr int kNone = -1;
    static constexpr int kMaxTries = 16;

    std::span<const uint8_t> mData;
    std::vector<int> mPrevious;
};

}  // namespace

Bytes EncodeLzss(std::span<const uint8_t> data) {
    const CMatchFinder finder(data);
    Bytes out;
    size_t flagsAt = 0;
    for (int position = 0, item = 0; position < int(data.size()); item = (item + 1) % 8) {
        if (item == 0) {
            flagsAt = out.size();
            out.push_back(0);
        }
        const SMatch match = finder.Longest(position);
        if (match.length < kLzssMinMatch) {
            out[flagsAt] |= uint8_t(1 << item);
            out.push_back(data[size_t(position++)]);
            continue;
        }
        const int ringPosition = (kLzssRingStart + match.start) % kLzssRingSize;
        out.push_back(uint8_t(ringPosition));
        // The high nibble holds bits 8 to 11 of the ring position: 0xABC is written as 0xBC, then
        // 0xA0 plus the shortened length.
        out.push_back(uint8_t((ringPosition >> 4 & 0xF0) | (match.length - kLzssMinMatch)));
        position += match.length;
    }
    return out;
}

}  // namespace content

#include "host/AddressSet.h"

#include <bit>

namespace host {
namespace {

constexpr int kFirstBits = 10;
/// Blocks start on 8- or 16-byte boundaries, so the last bits tell little; neighbourhoods are 4 KiB.
constexpr int kPlaceBits = 4;
constexpr int kNeighbourhoodBits = 12;
constexpr int kPlacesBits = kNeighbourhoodBits - kPlaceBits;

}  // namespace

size_t CAddressSet::mfHome(uintptr_t word) const {
    // Words of one neighbourhood get neighbouring homes, in the order of their places in it: blocks made
    // one after another lie side by side, so that their slots share a line of the cache, which a table
    // spread by the word alone would miss on every entry once it is larger than the cache. Fibonacci
    // hashing spreads the neighbourhoods: the top bits of the product depend on every bit of the number.
    const uint64_t spread = uint64_t(word >> kNeighbourhoodBits) * 0x9E3779B97F4A7C15ull;
    const size_t neighbourhood = size_t(spread >> (64 - mBits)) << kPlacesBits;
    const size_t place = (word >> kPlaceBits) & ((size_t{1} << kPlacesBits) - 1);
    return (neighbourhood + place) & (mSlots.size() - 1);
}

size_t CAddressSet::mfSlotOf(uintptr_t word) const {
    const size_t mask = mSlots.size() - 1;
    size_t slot = mfHome(word);
    while (mSlots[slot] != kEmpty && mSlots[slot] != word) slot = (slot + 1) & mask;
    return slot;
}

void CAddressSet::mfEnter(uintptr_t word) {
    if (2 * (mSize + 1) > mSlots.size()) mfGrow();
    uintptr_t& slot = mSlots[mfSlotOf(word)];
    if (slot == word) return;
    slot = word;
    ++mSize;
}

bool CAddressSet::mfHolds(uintptr_t word) const {
    return word != kEmpty && !mSlots.empty() && mSlots[mfSlotOf(word)] == word;
}

void CAddressSet::mfForget(uintptr_t word) {
    if (!mfHolds(word)) return;
    const size_t mask = mSlots.size() - 1;
    size_t hole = mfSlotOf(word);
    // Each later word of the run moves back into the hole unless that would put it before its home, so
    // that no search stops early at the hole.
    for (size_t next = (hole + 1) & mask; mSlots[next] != kEmpty; next = (next + 1) & mask) {
        const size_t home = mfHome(mSlots[next]);
        const bool homeAfterHole = ((next - home) & mask) < ((next - hole) & mask);
        if (homeAfterHole) continue;
        mSlots[hole] = mSlots[next];
        hole = next;
    }
    mSlots[hole] = kEmpty;
    --mSize;
}

void CAddressSet::mfGrow() {
    std::vector<uintptr_t> old(mSlots.empty() ? size_t{1} << kFirstBits : 2 * mSlots.size(), kEmpty);
    old.swap(mSlots);
    mBits = std::countr_zero(mSlots.size());
    for (const uintptr_t word : old)
        if (word != kEmpty) mSlots[mfSlotOf(word)] = word;
}

}  // namespace host

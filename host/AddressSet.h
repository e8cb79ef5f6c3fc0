#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

/// A set of non-zero addresses in one table, by open addressing. Entering, finding and forgetting one each
/// look at a slot or a few neighbours, however many the set holds, and addresses that lie close together
/// get slots that lie close together. The table doubles when it is half full and never shrinks.
class CAddressSet {
public:
    /// Ignores a word that is in already.
    void mfEnter(uintptr_t word);
    /// Nothing happens for a word that is not in.
    void mfForget(uintptr_t word);
    bool mfHolds(uintptr_t word) const;
    size_t mfSize() const { return mSize; }

    /// Calls `visit` with every word held, in no particular order.
    template <class Visit>
    void mfForEach(Visit&& visit) const {
        for (const uintptr_t word : mSlots)
            if (word != kEmpty) visit(word);
    }

private:
    static constexpr uintptr_t kEmpty = 0;

    size_t mfHome(uintptr_t word) const;
    /// The slot that holds `word`, or the empty one where it would go.
    size_t mfSlotOf(uintptr_t word) const;
    void mfGrow();

    std::vector<uintptr_t> mSlots;
    int mBits = 0;  ///< the table has 2 to this power slots
    size_t mSize = 0;
};

}  // namespace host

// The host calls a model's operations by their place in its table, and pops as many words as it pushed.
// This table is written down apart from lumra/Model.h, so that a change to that header cannot go unnoticed.

#include <array>
#include <bit>
#include <cstddef>
#include <type_traits>

#include <gtest/gtest.h>

#include "lumra/Level.h"
#include "lumra/Model.h"

namespace {

template <class Function>
struct TSignature;
template <class Result, class Class, class... Arguments>
struct TSignature<Result (Class::*)(Arguments...)> {
    using FResult = Result;
    static constexpr size_t kNumArguments = sizeof...(Arguments);
    /// On the 32-bit build each argument is one word of the stack; a reference is passed as a pointer.
    static constexpr bool kAllWords =
        ((std::is_reference_v<Arguments> || sizeof(Arguments) <= 4 || sizeof(void*) > 4) && ...);
};

/// GCC and clang keep a pointer to a virtual function as one more than its offset in the table.
template <class Function>
int sSlotOf(Function function) {
    const auto words = std::bit_cast<std::array<ptrdiff_t, 2>>(function);
    return int((words[0] - 1) / ptrdiff_t(sizeof(void*)));
}

struct SSlot {
    int mSlot;
    int mExpectedSlot;
    size_t mNumArguments;
    size_t mExpectedArguments;
    bool mAllWords;
    const char* mName;
};

template <class Function>
SSlot sDescribe(Function function, int slot, size_t words, const char* name) {
    using S = TSignature<Function>;
    return {sSlotOf(function), slot, S::kNumArguments, words, S::kAllWords, name};
}

#define SLOT(slot, function, words) sDescribe(function, slot, words, #function)

TEST(ModelSlots, EveryOperationStaysInItsPlaceWithItsWords) {
    const SSlot slots[] = {
        SLOT(0, &CModel::mfDelete, 1),
        SLOT(1, static_cast<void (CModel::*)()>(&CModel::mfLoadModel), 0),
        SLOT(2, &CModel::mfOcclude, 0),
        SLOT(3, &CModel::mfReserved3, 1),
        SLOT(4, &CModel::mfStartAction, 11),
        SLOT(5, &CModel::mfUpdateAnim, 3),
        SLOT(6, &CModel::mfUpdateTime, 3),
        SLOT(7, &CModel::mfStopChannels, 2),
        SLOT(8, &CModel::mfSetChannelParam, 4),
        SLOT(9, &CModel::mfGetBoneAxes, 3),
        SLOT(10, &CModel::mfApplyChannels, 2),
        SLOT(11, &CModel::mfApplyChannelsExclusive, 3),
        SLOT(12, &CModel::mfGetAnimState, 2),
        SLOT(13, &CModel::mfTraceBones, 4),
        SLOT(14, &CModel::mfReserved14, 4),
        SLOT(15, &CModel::mfGetZoneFactor, 1),
        SLOT(16, &CModel::mfAddDamageAll, 4),
        SLOT(17, &CModel::mfAddDamage, 5),
        SLOT(18, &CModel::mfGetBoneZone, 1),
        SLOT(19, &CModel::mfGetZoneType, 1),
        SLOT(20, &CModel::mfGetBoneWorldPos, 3),
        SLOT(21, &CModel::mfGetNumBones, 0),
        SLOT(22, &CModel::mfGetNumZones, 0),
        SLOT(23, &CModel::mfGetAliasBone, 1),
        SLOT(24, &CModel::mfGetBoneBox, 3),
        SLOT(25, &CModel::mfGetBoneValue, 1),
        // A level adds its world queries behind them.
        SLOT(26, &CModelBsp::mfDecompressVis, 2),
        SLOT(27, &CModelBsp::mfPointInLeaf, 1),
        SLOT(28, &CModelBsp::mfClusterPVS, 1),
        SLOT(29, &CModelBsp::mfClusterPHS, 1),
    };
    for (const SSlot& slot : slots) {
        EXPECT_EQ(slot.mSlot, slot.mExpectedSlot) << slot.mName;
        EXPECT_EQ(slot.mNumArguments, slot.mExpectedArguments) << slot.mName;
        EXPECT_TRUE(slot.mAllWords) << slot.mName;
    }
    // The host reads the factor from the floating-point stack.
    static_assert(std::is_same_v<TSignature<decltype(&CModel::mfGetZoneFactor)>::FResult, float>);
}

}  // namespace

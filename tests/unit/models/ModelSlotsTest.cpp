// The host calls a model's operations by their place in its table, and pops as many words as it pushed.
// The table is the one that the host built by Microsoft's compiler reads in the plug-in tests; this test
// holds lumra/Model.h to it on every build.

#include <array>
#include <bit>
#include <cstddef>
#include <type_traits>

#include <gtest/gtest.h>

#include "lumra/Level.h"
#include "lumra/Model.h"
#include "tests/plugin/abi/Slots.h"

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

// The host reads a float from the floating-point stack, and anything else from a register.
#define CHECK_SLOT(slot, name, words, Result)                                                     \
    {                                                                                             \
        using S = TSignature<decltype(&Class::name)>;                                             \
        EXPECT_EQ(sSlotOf(&Class::name), slot) << #name;                                          \
        EXPECT_EQ(S::kNumArguments, size_t{words}) << #name;                                      \
        EXPECT_TRUE(S::kAllWords) << #name;                                                       \
        static_assert(std::is_same_v<S::FResult, float> == std::is_same_v<Result, float>, #name); \
    }

TEST(ModelSlots, EveryOperationStaysInItsPlaceWithItsWords) {
    EXPECT_EQ(sSlotOf(&CModel::mfDelete), 0);
    EXPECT_EQ(sSlotOf(static_cast<void (CModel::*)()>(&CModel::mfLoadModel)), 1);
    EXPECT_EQ(sSlotOf(&CModel::mfOcclude), 2);
    {
        using Class = CModel;
        MODEL_SLOTS(CHECK_SLOT)
    }
    {
        // A level adds its world queries behind them.
        using Class = CModelBsp;
        LEVEL_SLOTS(CHECK_SLOT)
    }
}

}  // namespace

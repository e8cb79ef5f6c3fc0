// The host calls its three service objects by slot, so their functions must stand where it has them.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>

#include "lumra/EngineServices.h"

namespace {

/// GCC and Clang keep a pointer to a virtual function as one more than its offset in the table.
template <class Function>
size_t sSlotOf(Function function) {
    return std::bit_cast<std::array<uintptr_t, 2>>(function)[0] / sizeof(void*);
}

}  // namespace

TEST(ServiceSlots, AreWhereTheHostHasThem) {
    EXPECT_EQ(sSlotOf(&CEngineMemory::mfAlloc), 0u);
    EXPECT_EQ(sSlotOf(&CEngineMemory::mfRealloc), 1u);
    EXPECT_EQ(sSlotOf(&CEngineMemory::mfFree), 2u);
    EXPECT_EQ(sSlotOf(&CEngineMemory::mfCheckpoint), 4u);

    EXPECT_EQ(sSlotOf(&CEngineLog::mfPrintf), 14u);
    EXPECT_EQ(sSlotOf(&CEngineLog::mfMessage), 15u);
    EXPECT_EQ(sSlotOf(&CEngineLog::mfError), 16u);
    EXPECT_EQ(sSlotOf(&CEngineLog::mfUnwind), 17u);

    EXPECT_EQ(sSlotOf(&CEngineFiles::mfMakePath), 6u);
}

// Losing the device, or having a call fail, and getting the same picture back.

#include "tests/plugin/dravik/FakeDDrawTest.h"

namespace {

using DravikRecovery = CFakeDDrawTest;

TEST_F(DravikRecovery, Smoke) {
    mfOpen();
    EXPECT_TRUE(mfDraw([&] {
                    mfRenderer().mfDrawPicForName("T00/notex", 0, 0, 64, 64, 0);
                }).mfShows({{16, 16, {255, 0, 255}}}));
    EXPECT_GT(mDD.mReferences.size(), 8u);
    EXPECT_NE(mDD.mfTexture(0), nullptr);
}

}  // namespace

#pragma once

#include "tests/fakes/FakeDDraw/FakeDDraw.h"
#include "tests/plugin/harness/PluginTest.h"

/// Puts the fake in front of ddraw.dll for a Dravik rig.
inline SFakeDDraw& UseFakeDDraw(CRig& rig) {
    return FakeDDrawOf(rig.mfUseFake("FakeDDraw", "ddraw.dll"));
}

/// A test of Dravik behind the fake: set up `mDD`, open, and look at the calls and the pictures. It fails if
/// the close leaves a COM object unreleased.
class CFakeDDrawTest : public CDravikTest {
protected:
    void TearDown() override {
        mDD.mHandlers.clear();
        mDD.mEditDeviceCaps = nullptr;
        CDravikTest::TearDown();
        mfUnload();
        EXPECT_THAT(mDD.mReferences, testing::IsEmpty());
    }

    SFakeDDraw& mDD = UseFakeDDraw(*this);
};

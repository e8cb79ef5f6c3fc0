#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/plugin/harness/Rig.h"

/// A test on a rig. An error line that is still in the log at its end fails it: a test that provokes one
/// checks it with mfTakeErrors.
class CRigTest : public testing::Test, public CRig {
protected:
    using CRig::CRig;

    void TearDown() override;

    /// The error lines so far, which are taken out of the log.
    std::vector<std::string> mfTakeErrors();
    /// mfDraw, and saves the picture under the test's name.
    CPicture mfDrawAndSave(const std::function<void()>& draw);

private:
    int mNumSaved = 0;
};

/// For TEST_F on one back end: `using OsselGamma = COsselTest;`.
class COsselTest : public CRigTest {
protected:
    COsselTest() : CRigTest(EBackEnd::Ossel) {}
};

class CDravikTest : public CRigTest {
protected:
    CDravikTest() : CRigTest(EBackEnd::Dravik) {}
};

/// For TEST_P on both: `BOTH_BACK_ENDS(Fonts);` declares the suite Fonts.
class CBothTest : public testing::WithParamInterface<EBackEnd>, public CRigTest {
protected:
    CBothTest() : CRigTest(GetParam()) {}
};

#define ON_BOTH_BACK_ENDS(Suite)                                                          \
    INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values(EBackEnd::Ossel, EBackEnd::Dravik), \
                             [](const auto& test) { return NameOf(test.param); })

#define BOTH_BACK_ENDS(Suite)          \
    class Suite : public CBothTest {}; \
    ON_BOTH_BACK_ENDS(Suite)

#include "tests/plugin/harness/PluginTest.h"

#include <algorithm>

void CRigTest::TearDown() {
    mMemory.mfStopFailing();
    mfUnload();
    EXPECT_THAT(mLog.mfErrors(), testing::IsEmpty());
}

std::vector<std::string> CRigTest::mfTakeErrors() {
    std::vector<std::string> errors = mLog.mfErrors();
    std::erase_if(mLog.mLines, [](const auto& line) { return line.mLevel == host::LOG_ERROR; });
    return errors;
}

CPicture CRigTest::mfDrawAndSave(const std::function<void()>& draw) {
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test.test_suite_name()) + "." + test.name();
    std::replace(name.begin(), name.end(), '/', '.');
    if (++mNumSaved > 1) name += "." + std::to_string(mNumSaved);

    CPicture picture = mfDraw(draw);
    picture.mfSave(name);
    return picture;
}

/*
 * Holds the script reference to its word: the examples are cut out of the document and fed to the
 * real compiler, first whole and then truncated at every length.
 */
#include <fstream>

#include "tests/unit/effectors/EffectorTest.h"

namespace {

class Documentation : public CEffectorTest {
protected:
    /// All blocks of the reference that are fenced as `les`.
    static std::vector<std::string> Examples() {
        std::ifstream file(SourcePath("docs/effector-scripts.md"));
        std::vector<std::string> examples;
        bool inside = false;
        for (std::string line; std::getline(file, line);) {
            if (line.starts_with("```")) {
                // A fence that does not open a `les` block ends the current one, so blocks in
                // other languages are passed over.
                inside = line.starts_with("```les");
                if (inside) examples.emplace_back();
            } else if (inside) {
                examples.back() += line + "\n";
            }
        }
        return examples;
    }
};

TEST_F(Documentation, EveryExampleCompilesWithoutComplaint) {
    std::string script = ".StartScript\n";
    for (const std::string& example : Examples()) script += example;
    host::SaveFile("Effectors/Examples.les", script);
    mRenderer.mFeatures |= RFT_BUMP_DOT3;
    // Cleared before mfInit, so complaints from loading the scripts count as well as those from
    // compiling.
    mLog.mfClear();
    gEffectorSystem.mfInit();
    mfUploadLightmaps(1);

    size_t count = 0;
    for (char** name = gEffectorSystem.mfListInFile("Examples.les"); *name; ++name, ++count)
        EXPECT_FALSE(gEffectorSystem.mfForName(*name, 0, EET_World, 0)->mFlags & EF_DEFAULT) << *name;
    EXPECT_EQ(mLog.mfProblems(), "");
    // An example without an effector makes the count too small. The minimum of 1 fails the test
    // when the document can't be read and there are no examples.
    EXPECT_GE(count, std::max<size_t>(Examples().size(), 1));
}

TEST_F(Documentation, EveryExampleSurvivesBeingCutAtAnyLength) {
    gEditorMode = 1;
    for (const std::string& example : Examples()) {
        // The cut starts behind the first brace, because mfCompile adds its own header and braces
        // around the body.
        const size_t body = example.find('{') + 1;
        for (size_t length = 0; body + length <= example.size(); ++length)
            ASSERT_NE(mfCompile(example.substr(body, length)).mSortKey, 0u) << example.substr(body, length);
    }
}

}  // namespace

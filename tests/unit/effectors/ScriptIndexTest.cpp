/*
 * Checks how effector scripts are found, indexed by name and read back, either from files below
 * "Effectors" or from text passed to mfAddScript. A scan with mfLoadScripts or an added text has
 * to come first; after it the tests ask for bodies by effector name and for effector names by
 * file. Problems in a script end up as warnings in the log and don't stop the rest from being
 * used.
 */
#include <filesystem>

#include "tests/unit/effectors/EffectorTest.h"

namespace {

using ScriptIndex = CEffectorTest;

std::string sBodyOf(const char* name) {
    const std::unique_ptr<char[]> body(gEffectorSystem.mfGetScript(name));
    return body ? body.get() : "<none>";
}

// Copies the names up to the null entry that ends the list. The list itself must not be null, so
// tests that expect null compare the pointer directly.
std::vector<std::string> sNames(char** list) {
    std::vector<std::string> names;
    while (*list) names.push_back(*list++);
    return names;
}

TEST_F(ScriptIndex, FindsScriptsAtAnyDepthAndThenLeavesTheDiskAlone) {
    host::SaveFile("Effectors/a.les", ".StartScript\n" + Block("Wall", "first") + Block("None", "none"));
    host::SaveFile("Effectors/sub/deep/b.LES",
                   ".StartScript\n" + Block("WALL", "second") + Block("Floor", "{x}"));
    host::SaveFile("Effectors/.hidden/c.les", ".StartScript\n" + Block("Hidden", ""));
    host::SaveFile("Effectors/d.txt", ".StartScript\n" + Block("Text", ""));
    host::SaveFile("Effectors/empty.les", "");
    gEffectorSystem.mfLoadScripts();
    // With the files gone, whatever is found below must come from what the scan kept in memory.
    std::filesystem::remove_all("Effectors");

    EXPECT_THAT(sNames(gEffectorSystem.mfGetFileNames()), ElementsAre("a.les", "sub/deep/b.LES"));
    EXPECT_THAT(mLog.mfWarnings(), ElementsAre("Effector 'WALL' is duplicated\n"));
    // 'Wall' and 'WALL' are the same name: the block read first wins and the second just gives a
    // warning.
    EXPECT_EQ(sBodyOf("wall"), "first");
    EXPECT_EQ(sBodyOf("Floor"), "{x}");
    EXPECT_EQ(sBodyOf("none"), "none");
    EXPECT_EQ(sBodyOf("Hidden"), "<none>");
    EXPECT_EQ(sBodyOf("Never heard of"), "<none>");

    // Asked twice, since a repeated listing must give the same names. WALL is listed for its own
    // file even though a lookup by name gives the other body.
    for (int time = 0; time < 2; ++time)
        EXPECT_THAT(sNames(gEffectorSystem.mfListInFile("SUB/deep/b.les")), ElementsAre("WALL", "Floor"));
    EXPECT_EQ(gEffectorSystem.mfListInFile("c.les"), nullptr);
}

TEST_F(ScriptIndex, ReadsOnlyBetweenStartAndEndOrAWrongVersion) {
    gEffectorSystem.mfAddScript("a", Block("Early", "") +
                                         ".StartScript\nVersion = 1.0\nVersion\nRubbish here\n" +
                                         ".Effector { nameless }\n.Effector 'Bodiless'\n" + Block("A", "a") +
                                         ".EndScript\n" + Block("Late", ""));
    gEffectorSystem.mfAddScript("b",
                                ".StartScript\n" + Block("B", "b") + "Version = 2.0\n" + Block("Newer", ""));
    // A block left open ends where the next one begins.
    gEffectorSystem.mfAddScript("c", ".StartScript\n.Effector 'Open' { Layer {\n" + Block("After", "after"));

    // Exactly three warnings: the lone Version, the nameless block and 'Bodiless' are passed over
    // without one.
    EXPECT_THAT(mLog.mfWarnings(), ElementsAre(HasSubstr("Found token 'Rubbish here'"),
                                               "Effector Script version (2.000000) must be 1.000000\n",
                                               "Effector 'Open' is not closed (it ends where the next block "
                                               "begins)\n"));
    // The body of 'Open' keeps the space after its brace but loses the line break at its end.
    EXPECT_EQ(sBodyOf("A") + sBodyOf("B") + sBodyOf("Open") + sBodyOf("After"), "ab Layer {after");
    EXPECT_THAT(sNames(gEffectorSystem.mfListInFile("c")), ElementsAre("Open", "After"));
    for (const char* name : {"Early", "Late", "Newer", "Bodiless"})
        EXPECT_EQ(sBodyOf(name), "<none>") << name;
    // B can still be fetched by name, yet the listing of the text with the wrong version is null.
    EXPECT_EQ(gEffectorSystem.mfListInFile("b"), nullptr);
}

TEST_F(ScriptIndex, KeepsToItsLimits) {
    gEffectorSystem.mfLoadScripts();
    EXPECT_TRUE(mLog.mfContains("Effectors couldn't be found (asume defaults)"));

    std::string many = ".StartScript\n";
    for (int i = 0; i < 300; ++i) {
        many += Block("Many" + std::to_string(i), "x");
        host::SaveFile("Effectors/file" + std::to_string(i) + ".les", ".StartScript");
    }
    host::SaveFile("Effectors/a.les", many);
    gEffectorSystem.mfLoadScripts();
    EXPECT_TRUE(mLog.mfContains("MAX_EF_FILES were hit"));
    EXPECT_TRUE(mLog.mfContains("256 Effector files found"));
    // The limit cuts the listing to 256 of the 300 names, but not the index: Many299 is still
    // found below.
    EXPECT_EQ(sNames(gEffectorSystem.mfListInFile("a.les")).size(), 256u);
    EXPECT_EQ(sBodyOf("Many299"), "x");
}

TEST_F(ScriptIndex, ReportsAFileThatDoesNotFitInMemory) {
    host::SaveFile("Effectors/a.les", ".StartScript");
    mMemory.mfFailTag("malloc");
    gEffectorSystem.mfLoadScripts();
    mMemory.mfStopFailing();
    // ".StartScript" has 12 characters, and the request is for one byte more.
    EXPECT_THAT(mLog.mfErrors(), ElementsAre(HasSubstr("Can't allocate 13 bytes for effector file")));
}

TEST_F(ScriptIndex, ADeviceWithBumpPrefersTheBumpVariant) {
    mOtherEffectors = Block("Test_bump", "Params { BumpScale = 2 }");
    EXPECT_EQ(mfCompile("Params { BumpScale = 1 }").mBumpScale, 1);
    mRenderer.mFeatures |= RFT_BUMP_ENV;
    // The same source as before now gives 2, since the body comes from Test_bump; the effector
    // still goes by the name that was asked for.
    const SEffector& ef = mfCompile("Params { BumpScale = 1 }");
    EXPECT_EQ(ef.mBumpScale, 2);
    EXPECT_STREQ(ef.mName, "Test");
}

}  // namespace

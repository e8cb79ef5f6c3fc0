/*
 * Checks text helpers that write into fixed buffers, comparison without case, path splitting and
 * the table of names. The buffer functions cut what does not fit, keep the terminator and return
 * false.
 */
#include "foundation/Text.h"

#include "foundation/Name.h"
#include "foundation/Path.h"
#include "tests/support/HostedTest.h"

TEST(Text, IsCutToFitAndSaysSo) {
    char text[6];
    EXPECT_TRUE(CopyText(text, "12345"));
    EXPECT_FALSE(CopyText(text, "123456"));
    EXPECT_STREQ(text, "12345");
    EXPECT_TRUE(FormatText(text, "%d", 123));
    EXPECT_FALSE(AppendText(text, "abc"));
    EXPECT_STREQ(text, "123ab");
    EXPECT_FALSE(FormatText(text, "%6d", 1));

    EXPECT_EQ(std::string(FormatString("%2000d", 1)).size(), 1023u);
    // The inner result must survive the outer call, so the two cannot share one buffer.
    EXPECT_STREQ(FormatString("<%s>", FormatString("%d", 7)), "<7>");
}

TEST(Text, ComparesWithoutCase) {
    EXPECT_EQ(CompareNoCase("Wall", "wALL"), 0);
    // Letters are folded before they are ordered; by plain character code "a" would come after
    // "B".
    EXPECT_LT(CompareNoCase("a", "B"), 0);
    EXPECT_GT(CompareNoCase("ab", "A"), 0);
    EXPECT_FALSE(StartsWithNoCase("La", "layer"));
    EXPECT_TRUE(EndsWithNoCase("a.LES", ".les"));
    EXPECT_FALSE(EndsWithNoCase("es", ".les"));
    EXPECT_TRUE(ContainsNoCase("a VOODOO card", "Voodoo"));
}

TEST(Paths, AreTakenApartAndCompleted) {
    // Only the forward slash ends a directory, so a backslashed path is its own name. Stripping
    // cuts "v1.2/wall" at the directory's dot, whereas PathDefaultExt looks no further back than
    // the slash and adds .dll.
    const struct {
        const char *path, *stripped, *withDefault, *name, *extension;
    } cases[] = {
        {"../Data/map.llv", "../Data/map", "../Data/map.llv", "map.llv", ".llv"},
        {"..\\a\\b", "..\\a\\b", "..\\a\\b", "..\\a\\b", ""},
        {"v1.2/wall", "v1", "v1.2/wall.dll", "wall", ""},
        {"dir/", "dir/", "dir/.dll", "", ""},
        {"end.", "end", "end.", "end.", "."},
        {".rc", "", ".rc.dll", ".rc", ".rc"},
        {"", "", ".dll", "", ""},
    };
    for (const auto& c : cases) {
        char path[32];
        CopyText(path, c.path);
        PathStripExt(path, path);
        EXPECT_STREQ(path, c.stripped);
        CopyText(path, c.path);
        PathDefaultExt(path, ".dll");
        EXPECT_STREQ(path, c.withDefault);
        EXPECT_STREQ(PathSkipDir(c.path), c.name);
        EXPECT_STREQ(PathExtension(c.path), c.extension);
    }
}

using Names = CHostedTest;

TEST_F(Names, IgnoreCaseAndKeepTheFirstSpelling) {
    EXPECT_TRUE(CName("Metal", NAME_Find).IsNone());
    const CName metal("Metal", NAME_Add);
    EXPECT_EQ(CName("METAL", NAME_Find), metal);
    EXPECT_STREQ(CName("metal", NAME_Intrinsic).GetText(), "Metal");
    // Asking for an existing name as intrinsic finds it but does not change its kind.
    EXPECT_FALSE(metal.IsIntrinsic());
    EXPECT_TRUE(CName("Stone", NAME_Intrinsic).IsIntrinsic());

    EXPECT_TRUE(CName("NONE", NAME_Add).IsNone());
    EXPECT_STREQ(CName("", NAME_Add).GetText(), "None");
}

TEST_F(Names, StayApartWhenLongOrSharingABucket) {
    constexpr int kMoreThanBuckets = 9000;
    // The texts differ only after 70 characters, so names cut or compared up to there would merge.
    // Indices must follow the order of adding.
    const auto text = [](int i) { return std::string(70, 'x') + std::to_string(i); };
    const int first = CName(text(0).c_str(), NAME_Add).GetIndex();
    for (int i = 1; i < kMoreThanBuckets; ++i) CName(text(i).c_str(), NAME_Add);
    for (int i = 0; i < kMoreThanBuckets; ++i)
        ASSERT_EQ(CName(text(i).c_str(), NAME_Find).GetIndex(), first + i);
}

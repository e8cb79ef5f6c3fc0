#include "foundation/KeywordTable.h"
#include "tests/support/HostedTest.h"

using namespace testing;

namespace {

constexpr SKeyword kKeywords[] = {{1, "Layer"}, {2, "SizeX"}, {3, "Size"}, {0, nullptr}};

/// Each statement as id'name'[data], and a blank.
std::string sTokens(std::string_view script) {
    std::vector<char> text(script.size() + 1);
    script.copy(text.data(), script.size());
    std::string tokens;
    char *cursor = text.data(), *name, *data;
    for (int id; (id = ParseObject(&cursor, kKeywords, &name, &data)) != kEndOfText;) {
        tokens += std::to_string(id);
        if (name) tokens += std::string("'") + name + "'";
        if (data) tokens += std::string("[") + data + "]";
        tokens += ' ';
    }
    return tokens;
}

}  // namespace

using Tokenizer = CHostedTest;

TEST_F(Tokenizer, CutsStatements) {
    const std::pair<const char*, const char*> cases[] = {
        {" ; a\n// b\n/* c */ /**/", ""},
        {"layer 'Base' { Map = {x} }Size", "1'Base'[ Map = {x} ] 3 "},
        {"Size = 4; SIZEX(1 (2) 3)", "3[4;] 2[1 (2) 3] "},
        {"/* a /* b */ Layer */ Size", "3 "},
        {"\xEF\xBB\xBFSize=a\xA0Layer", "3[a] 1 "},
        {"Layers\nSize", "1 0 3 "},
        {"Layer { // }\n Size }", "1[ // ] 3 0 "},
        {"/ Size\nLayer", "0 1 "},
        {"Layer 'open", "1'open' "},
        {"Layer { {", "1[ {] "},
        {"Size =", "3[] "},
        {"Size /* open *", "3 "},
    };
    for (const auto& [script, tokens] : cases) {
        EXPECT_EQ(sTokens(script), tokens) << script;
        for (size_t length = 0; script[length]; ++length) sTokens({script, length});
    }
}

TEST_F(Tokenizer, ReportsAnUnknownWordWithItsContextAndTheKeywords) {
    gParseErrorContext = "in '100%s'\n";
    sTokens(std::string(80, 'x'));
    gParseErrorContext = nullptr;
    const std::string report =
        "Found token '" + std::string(67, 'x') + "' which was not one of the list (Skipping).\n";
    EXPECT_THAT(mLog.mLines,
                ElementsAre(FieldsAre(17, "in '100%s'\n"), FieldsAre(3, report), FieldsAre(16, "    Layer\n"),
                            FieldsAre(16, "    SizeX\n"), FieldsAre(16, "    Size\n")));
}

TEST_F(Tokenizer, RunsATableUntilAnUnknownWordOrPastIt) {
    static constexpr TKeyword<int> kTable[] = {
        {"Add", [](int& sum, const SStatement& s) { sum += s.Int(); }},
        {"Ignored", nullptr},
    };
    for (const auto& [onUnknown, expected] :
         {std::pair{EOnUnknownWord::EndBlock, 1}, {EOnUnknownWord::SkipLine, 17}}) {
        char script[] = "Add = 1 Add Ignored(5) Typo Add = 2\n Add(0x10)";
        int sum = 0;
        ParseBlock(script, kTable, sum, onUnknown);
        ParseBlock(nullptr, kTable, sum, onUnknown);
        EXPECT_EQ(sum, expected);
    }
}

TEST(ValueReaders, ReadNumbersAndFlags) {
    for (const char* yes : {"YES", "True", "on", "1"}) EXPECT_TRUE(ParseBool(yes)) << yes;
    for (const char* no : {"01", "only", "", static_cast<const char*>(nullptr)}) EXPECT_FALSE(ParseBool(no));
    EXPECT_EQ(ParseInt(" 010;"), 8);
    EXPECT_EQ(uint32_t(ParseInt("0xFF000000")), 0xFF000000);
    EXPECT_EQ(ParseFloat("-1.5e1;"), -15);
    EXPECT_EQ(ParseFloat("word"), 0);

    Vec3 v{7, 8, 9};
    EXPECT_EQ(ParseVec3(" 1\n2 x", v), 2);
    EXPECT_EQ(v, Vec3(1, 2, 9));
}

TEST(ValueReaders, ReadColors) {
    constexpr float kWhite = 252 / 255.0f;
    const std::string overlong(200, 'a');
    const std::pair<const char*, SColorF> cases[] = {
        {"red * 0.5", {.5f, 0, 0, 1}},
        {"Yellow*2", {2, 2, 0, 1}},
        {"Red *", {1, 0, 0, 1}},
        {nullptr, {kWhite, kWhite, kWhite, 1}},
        {"FireBrick", {.9f, .4f, .3f, 1}},
        // Scripts know these by their odd names and values.
        {"OrangeRed", {0, 0, 127 / 255.0f, 1}},
        {"darkorchild", {153 / 255.0f, 50 / 255.0f, 204 / 255.0f, 1}},
        {"DarkOrchid", {1, 1, 1, 1}},
        {"MedianWood", {.3f, .12f, .03f, 1}},
        {"Reddish", {1, 1, 1, 1}},
        {overlong.c_str(), {1, 1, 1, 1}},
        {"0.5", {.5f, 1, 1, 1}},
        {"2 -1 0.5 0.25", {1, 0, .5f, .25f}},
        {" ", {.1f, .2f, .3f, .4f}},
    };
    for (const auto& c : cases) {
        SColorF color{.1f, .2f, .3f, .4f};
        ParseColor(c.first, color);
        EXPECT_EQ(color, c.second) << &c - cases;
    }
}

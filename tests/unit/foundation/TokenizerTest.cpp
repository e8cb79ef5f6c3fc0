/*
 * Runs the script tokenizer, the table-driven block parser and the value readers on short texts
 * and compares the results with literals. sTokens drives ParseObject until the end of the text and
 * folds the statements into one string, so a case is just a script beside its expected tokens. The
 * parsers take mutable text, so each run gets a copy of its own. The colour tests start from a
 * known colour, because a reader may leave its target as it was.
 */
#include <sstream>

#include "foundation/KeywordTable.h"
#include "tests/support/HostedTest.h"

using namespace testing;

namespace {

// Keywords match the start of a word: "Layers" gives 1 and then 0 for the rest. Size is also the
// start of SizeX, so the longer word stands first. The id 0 of the closing entry is also what an
// unknown word yields.
constexpr SKeyword kKeywords[] = {{1, "Layer"}, {2, "SizeX"}, {3, "Size"}, {0, nullptr}};

/// Each statement as id'name'[data], and a blank.
std::string sTokens(std::string_view script) {
    // The extra element stays zero and ends the text, since a string_view has no terminator of its
    // own. The buffer is exactly that long, so a read past the terminator leaves the allocation.
    std::vector<char> text(script.size() + 1);
    script.copy(text.data(), script.size());
    std::string tokens;
    char *cursor = text.data(), *name, *data;
    // An unknown word gives 0 and the loop goes on; only kEndOfText stops it.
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
    // Comments nest between statements but are plain text inside a block. In "Layer { // }\n Size
    // }" the first brace therefore closes the block, Size follows as 3, and the stray brace is an
    // unknown word, 0. A value after "=" keeps its semicolon, and bytes such as \xA0 count as
    // blanks. An unknown word takes the rest of its line with it. A block or name left open runs
    // to the end of the text.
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
        // Cuts each script at every length, also inside names, comments and blocks. The tokens are
        // ignored; what counts is that the parser comes to an end within the shortened buffer.
        for (size_t length = 0; script[length]; ++length) sTokens({script, length});
    }
}

TEST_F(Tokenizer, ReportsAnUnknownWordWithItsContextAndTheKeywords) {
    // The "%s" shows that the context is logged as text and not used as a format.
    gParseErrorContext = "in '100%s'\n";
    sTokens(std::string(80, 'x'));
    // The context is a global, so it is cleared before another test can report it.
    gParseErrorContext = nullptr;
    // Of the 80 letters the report keeps 67.
    const std::string report =
        "Found token '" + std::string(67, 'x') + "' which was not one of the list (Skipping).\n";
    // The context comes first, then the message, then the keywords in table order without the
    // closing entry.
    EXPECT_THAT(mLog.mLines,
                ElementsAre(FieldsAre(17, "in '100%s'\n"), FieldsAre(3, report), FieldsAre(16, "    Layer\n"),
                            FieldsAre(16, "    SizeX\n"), FieldsAre(16, "    Size\n")));
}

TEST_F(Tokenizer, RunsATableUntilAnUnknownWordOrPastIt) {
    static constexpr TKeyword<int> kTable[] = {
        {"Add", [](int& sum, const SStatement& s) { sum += s.Int(); }},
        {"Ignored", nullptr},
    };
    // Add = 1 makes 1, a bare Add adds 0, and the null handler of Ignored drops its 5. Typo then
    // either ends the block, leaving 1, or skips its line with the Add = 2 on it, so that 0x10
    // makes 17.
    for (const auto& [onUnknown, expected] :
         {std::pair{EOnUnknownWord::EndBlock, 1}, {EOnUnknownWord::SkipLine, 17}}) {
        char script[] = "Add = 1 Add Ignored(5) Typo Add = 2\n Add(0x10)";
        int sum = 0;
        ParseBlock(script, kTable, sum, onUnknown);
        // A null block runs nothing and leaves the sum alone.
        ParseBlock(nullptr, kTable, sum, onUnknown);
        EXPECT_EQ(sum, expected);
    }
}

TEST(ValueReaders, ReadNumbersAndFlags) {
    for (const char* yes : {"YES", "True", "on", "1"}) EXPECT_TRUE(ParseBool(yes)) << yes;
    // The whole word is compared: "01" is not "1", and "only" does not count as "on".
    for (const char* no : {"01", "only", "", static_cast<const char*>(nullptr)}) EXPECT_FALSE(ParseBool(no));
    // A leading zero means octal, so 010 is 8.
    EXPECT_EQ(ParseInt(" 010;"), 8);
    // The value is beyond INT_MAX and must keep its bits rather than stop at 0x7FFFFFFF, since
    // scripts can write masks this way.
    EXPECT_EQ(uint32_t(ParseInt("0xFF000000")), 0xFF000000);
    EXPECT_EQ(ParseFloat("-1.5e1;"), -15);
    EXPECT_EQ(ParseFloat("word"), 0);

    Vec3 v{7, 8, 9};
    // Returns how many components were read. Reading stops at the x, so the third keeps its 9.
    EXPECT_EQ(ParseVec3(" 1\n2 x", v), 2);
    EXPECT_EQ(v, Vec3(1, 2, 9));
}

TEST(ValueReaders, ReadColors) {
    // The named white is 252, not 255. A null text gives this white, while an unknown name gives
    // full 1s.
    constexpr float kWhite = 252 / 255.0f;
    const std::string overlong(200, 'a');
    // A factor scales red, green and blue without a limit but not alpha, so "Yellow*2" is {2, 2,
    // 0, 1}. Plain numbers are held to 0 to 1, and those left out become 1. A blank text changes
    // nothing.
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
        // Names the case by its index, because the text itself may be null.
        EXPECT_EQ(color, c.second) << &c - cases;
    }
}

TEST(ValueReaders, KnowEveryNamedColour) {
    // Red, green and blue in 255ths, or as fractions where they have a point.
    std::istringstream table(
        "Aquamarine 112 219 147; Black 0 0 0; Blue 0 0 255; BlueViolet 159 95 159; Brown 165 42 42; "
        "CadetBlue 95 159 159; Coral 255 127 0; CornflowerBlue 66 66 111; Cyan 0 255 255; "
        "DarkGreen 47 79 47; DarkOliveGreen 79 79 47; DarkOrchild 153 50 204; DarkSlateBlue 107 35 142; "
        "DarkSlateGray 47 79 79; DarkSlateGrey 47 79 79; DarkTurquoise 112 147 219; "
        "DarkWood 0.05 0.01 0.005; DimGray 84 84 84; DimGrey 84 84 84; FireBrick 0.9 0.4 0.3; "
        "ForestGreen 35 142 35; Gold 204 127 50; Goldenrod 219 219 112; Gray 192 192 192; Green 0 255 0; "
        "GreenYellow 147 219 112; Grey 192 192 192; IndianRed 79 47 47; Khaki 159 159 95; "
        "LightBlue 191 216 216; LightGray 168 168 168; LightGrey 168 168 168; "
        "LightSteelBlue 143 143 188; LightWood 0.6 0.24 0.1; LimeGreen 50 204 50; Magenta 255 0 255; "
        "Maroon 142 35 107; MedianWood 0.3 0.12 0.03; MediumAquamarine 50 204 153; MediumBlue 50 50 204; "
        "MediumForestGreen 107 142 35; MediumGoldenrod 234 234 173; MediumOrchid 147 112 219; "
        "MediumSeaGreen 66 111 66; MediumSlateBlue 127 0 255; MediumSpringGreen 127 255 0; "
        "MediumTurquoise 112 219 219; MediumVioletRed 219 112 147; MidnightBlue 47 47 79; "
        "Navy 35 35 142; NavyBlue 35 35 142; Orange 204 50 50; OrangeRed 0 0 127; Orchid 219 112 219; "
        "PaleGreen 143 188 143; Pink 188 143 143; Plum 234 173 234; Red 255 0 0; Salmon 111 66 66; "
        "SeaGreen 35 142 107; Sienna 142 107 35; SkyBlue 50 153 204; SlateBlue 0 127 255; "
        "SpringGreen 0 255 127; SteelBlue 35 107 142; Tan 219 147 112; Thistle 216 191 216; "
        "Turquoise 173 234 234; Violet 79 47 79; VioletRed 204 50 153; Wheat 216 216 191; "
        "White 252 252 252; Yellow 255 255 0; YellowGreen 153 204 50");
    int count = 0;
    for (std::string entry; std::getline(table, entry, ';'); ++count) {
        std::istringstream fields(entry);
        std::string name, value;
        fields >> name;
        float rgb[3];
        for (float& channel : rgb) {
            fields >> value;
            // "112" becomes 112 / 255, while "0.05" is taken as it stands.
            channel = value.find('.') == std::string::npos ? std::stof(value) / 255 : std::stof(value);
        }
        // Starts with alpha 0, so the expected 1 has to come from ParseColor.
        SColorF color{};
        ParseColor(name.c_str(), color);
        EXPECT_EQ(color, (SColorF{rgb[0], rgb[1], rgb[2], 1})) << name;
    }
    // Without the count, a table that failed to split would pass with few or no colours checked.
    EXPECT_EQ(count, 74);
}

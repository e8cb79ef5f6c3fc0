/*
 * Draws text through the renderer and reads it back from the recorded batches, so that the tests
 * can compare characters, positions and colours. The fixture writes a glyph file whose texture
 * coordinates identify each character; mfGlyphs decodes them, and mfScreen and mfWrite turn the
 * result into strings. The tests cover line breaking, placement, escapes in the text, font loading
 * and the status pages built on top of them.
 */
#include "content/FontWriter.h"
#include "frontend/text/Fonts.h"
#include "tests/unit/frontend/LevelViewTest.h"

using namespace testing;

/// Every glyph is 8 x 16, so a character advances by 10 and a space by 4. Glyph i lies at x = i in a texture
/// of 64, which lets a test read the screen back from the batches.
class Text : public CLevelViewTest {
public:
    struct SDrawnGlyph {
        char character;
        int x, y;
        SColor8 color;
    };

    Text() {
        std::vector<content::SGlyphRect> glyphs;
        // The 94 glyphs run from '!' to '~', the printable ASCII characters without the space.
        for (int i = 0; i < 94; ++i) glyphs.push_back({i, 0, 8, 16});
        mGlyphFile = content::EncodeGlyphFile(glyphs);
        host::SaveFile("System/Font_medium.ofs", mGlyphFile);
        // Font_medium gets a script and glyphs, and Font_large a script but no glyph file. The
        // third font gets neither, which the test on loading relies on.
        mfOpen(content::FontEffector("Font_medium", "letters") +
               content::FontEffector("Font_large", "letters"));
    }

    std::vector<SDrawnGlyph> mfGlyphs() const {
        std::vector<SDrawnGlyph> glyphs;
        // Four vertices make one glyph, and the first is its top left corner. Dividing by 64 is
        // exact in a float, so s * 64 gives back the whole glyph number: 'A' has s = 32 / 64, and
        // '!' + 32 is 'A'.
        for (const SRecordedBatch& batch : mfBatchesOf("Font_medium"))
            for (size_t i = 0; i < batch.mPositions.size(); i += 4)
                glyphs.push_back({char('!' + batch.mTexCoords[i].s * 64), int(batch.mPositions[i].x),
                                  int(batch.mPositions[i].y), batch.mColors[i]});
        return glyphs;
    }

    /// The lines on the screen from the top down, without their spaces.
    std::vector<std::string> mfScreen() const {
        // The map sorts the rows by y, while glyphs within a row stay in the order they were
        // drawn.
        std::map<int, std::string> rows;
        for (const SDrawnGlyph& glyph : mfGlyphs()) rows[glyph.y] += glyph.character;
        std::vector<std::string> lines;
        for (const auto& row : rows) lines.push_back(row.second);
        return lines;
    }

    /// What was drawn, as "A@x,y ...", and where the cursor went.
    std::string mfWrite(const char* text, int flags = 0, int limit = 0) {
        // Starts a new frame, so that the glyphs of an earlier call do not show up in this result.
        mRenderer.mfLock(0, 0, 0, 0);
        *gTextX = 20;
        *gTextY = 100;
        mRenderer.mfWriteText(text, flags, limit, 1);
        std::ostringstream out;
        for (const SDrawnGlyph& glyph : mfGlyphs())
            out << glyph.character << '@' << glyph.x << ',' << glyph.y << ' ';
        out << "> " << *gTextX << ',' << *gTextY;
        return out.str();
    }

    // The array ends with a null pointer. The lines are copied into strings for comparison.
    static std::vector<std::string> mfLines(char** lines) {
        std::vector<std::string> all;
        while (*lines) all.push_back(*lines++);
        return all;
    }

    std::vector<uint8_t> mGlyphFile;
};

TEST_F(Text, BreaksAtLineFeedsSpacesAndTheEdge) {
    // Room for five characters of 10. "abc de" would take 30 + 4 + 20 = 54, so it breaks at the
    // space, which is dropped, while "de fg" takes 44. Escapes have no width, but a tab moves the
    // pen: after "\t35|" the 'a' ends at 45 and 'b' would end at 55. An unknown escape counts as
    // plain characters.
    mRenderer.mWidth = 50;
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {}},
        {"ab\n\ncd\n", {"ab", "", "cd"}},
        {"abc de fg", {"abc", "de fg"}},
        {"abcdefg", {"abcde", "fg"}},
        {"abc\\b255/0/0|de", {"abc\\b255/0/0|de"}},
        {"ab\\c1/2\ncd", {"ab\\c1/2", "cd"}},
        {"\\t35|ab", {"\\t35|a", "b"}},
        {"abcd\\x", {"abcd\\", "x"}},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(mfLines(mRenderer.mfSplitText(text, 0, nullptr, nullptr)), lines) << text;

    int widest, height;
    mRenderer.mfSplitText("a b\nc", 99, &widest, &height);
    // The first line is 10 + 4 + 10 = 24 wide, and two lines are 2 * 16 = 32 high.
    EXPECT_EQ(std::pair(widest, height), std::pair(24, 32));
    *gTextX = 500;
    // The cursor is already past the edge, yet each line still takes one character; without that,
    // wrapping would make no progress.
    EXPECT_THAT(mfLines(mRenderer.mfWrapText("ab", 0, nullptr)), ElementsAre("a", "b"));
}

TEST_F(Text, TooMuchOfItIsCutOff) {
    EXPECT_THAT(mfLines(mRenderer.mfWrapText(std::string(100, '\n').c_str(), 0, nullptr)), SizeIs(39));
    // Spaces alone do not wrap, so this is one line, cut at 4095 characters.
    EXPECT_THAT(mfLines(mRenderer.mfSplitText(std::string(9000, ' ').c_str(), 0, nullptr, nullptr)),
                ElementsAre(SizeIs(4095)));
    EXPECT_EQ(mfWrite(nullptr), "> 20,100");
}

TEST_F(Text, IsPlacedByCursorTabsAndFlags) {
    EXPECT_EQ(mfWrite("A B\r\nC"), "A@20,100 B@34,100 C@20,116 > 30,132");
    // Tabs are absolute and never move back: "\t0" leaves B at 110. Characters outside the font
    // are drawn as its first glyph.
    EXPECT_EQ(mfWrite("\\t100|A\\t0B\x01\xF0"), "A@100,100 B@110,100 !@120,100 !@130,100 > 140,116");
    // Two lines are 32 high, so the first starts at 100 - 32 = 68, and the cursor returns to that
    // height.
    EXPECT_EQ(mfWrite("A\nB", TEXT_UPWARDS), "A@20,68 B@20,84 > 30,68");
    EXPECT_EQ(mfWrite("AB", TEXT_CENTER_BLOCK), "A@290,182 B@300,182 > 310,198");
    // Each line is centred on its own in 640: (640 - 20) / 2 = 310 and (640 - 10) / 2 = 315.
    EXPECT_EQ(mfWrite("AB\nC", TEXT_CENTER_LINES), "A@310,100 B@320,100 C@315,116 > 325,132");
    // C would end at 50, beyond the limit of 40, which ends the whole text and not just the line.
    EXPECT_EQ(mfWrite("ABC\nD", 0, 40), "A@20,100 B@30,100 > 40,100");
    // Without its closing bar the escape runs to the end of the line and takes B with it.
    EXPECT_EQ(mfWrite("A\\b1/2 B\nC"), "A@20,100 C@20,116 > 30,132");
}

TEST_F(Text, ColourEscapesKeepWhatTheyLeaveOut) {
    mfWrite("A\\b255/0/0|B\\cx|C\n\\b0/255|D\\c0/7/7/0|E");
    std::vector<SColor8> colors;
    for (const SDrawnGlyph& glyph : mfGlyphs()) colors.push_back(glyph.color);
    // D sets only red and green; its blue is 0 as it was for B, although C in between is white.
    // Values after "\c" run from 0 to 7, so 7 becomes 255, and a fourth value sets alpha.
    EXPECT_THAT(colors,
                ElementsAre(SColor8{255, 255, 255, 255}, SColor8{255, 0, 0, 255}, SColor8{255, 255, 255, 255},
                            SColor8{0, 255, 0, 255}, SColor8{0, 255, 255, 0}));
}

TEST_F(Text, SingleCharactersScale) {
    const SColorF white = {1, 1, 1, 1};
    mRenderer.mfSetFont(7);
    // The scaled size is cut to whole pixels: 8 * 1.9 = 15.2 gives 15, and 16 * 0.5 gives 8. The
    // far corner is therefore at (5 + 15, 6 + 8).
    EXPECT_EQ(mRenderer.mfDrawChar('A', 5, 6, &white, 1.9f, 0.5f), 15);
    mRenderer.mfFlushRenderList(0);
    EXPECT_THAT(mRenderer.mBatches.at(0).mPositions[2], IsAt(20, 14, 0));

    int width, height;
    mRenderer.mfGetCharSize('A', &width, &height);
    EXPECT_EQ(std::pair(width, height), std::pair(8, 16));
}

TEST_F(Text, FontsWithoutScriptOrSoundGlyphFileDoNotLoad) {
    EXPECT_TRUE(mRenderer.mFonts[1].mEffector && mRenderer.mFonts[1].mNumGlyphs == 0) << "no glyph file";
    EXPECT_EQ(mRenderer.mFonts[2].mEffector, nullptr) << "no script";

    SFont font = {};
    // A file cut short at any length must be refused, and so must one whose every field holds the
    // largest value.
    for (size_t length = 0; length < mGlyphFile.size(); ++length)
        ASSERT_FALSE(ReadGlyphFile({mGlyphFile.data(), length}, font)) << length;
    EXPECT_FALSE(ReadGlyphFile(std::vector<uint8_t>(4000, 0xFF), font));

    host::SaveFile("System/Font_medium.ofs", content::EncodeGlyphFile(std::vector<content::SGlyphRect>(256)));
    EXPECT_FALSE(mRenderer.mfLoadFonts());
    EXPECT_EQ(mLog.mfWarnings().back(), "Font 'Font_medium' has too many symbols (256)\n");
}

TEST_F(Text, StatusPagesAppearFromTheEleventhFrame) {
    mLevel.AddQuad("poster", mfPoster(100));
    // This quad faces away from the eye, so the counts below are those of a single quad: 4
    // vertices, 6 indices and 2 triangles.
    mLevel.AddQuad("poster", content::QuadFacing({100, 0, 0}, {1, 0, 0}, 32, 32));
    mfLoad();
    // The page is printed after the frame is drawn, so it reports on that frame.
    const auto page = [&](int number) {
        mVariables.mfSet("scr_printrenderstatus", std::to_string(number));
        mfDraw();
        mRenderer.mfPrintRenderStatus();
        return mfScreen();
    };
    for (int frame = 0; frame < 10; ++frame) ASSERT_THAT(page(1), IsEmpty());

    *gHitSurface = gWorld->mSurfaces[0].mTexInfo;
    EXPECT_THAT(page(1), ElementsAre(StartsWith("LeafOcclude:"), StartsWith("HitEffector:poster,Material:"),
                                     "Generalstatusinfo:", "Rendertrianglesbypass:2", "Rendertriangles:2",
                                     "Rendervertexes:4", "RenderEffectors:1", "RenderElements:1",
                                     StartsWith("Gamefps:")));
    mVariables.mfSet("r_MeasureOverdraw", "1");
    gRB.mFenceRingSize = 8;
    EXPECT_THAT(page(1), IsSupersetOf({"Overdraw:0.00", "Numfences:0", "Numnonfinishedfences:0"}));
    EXPECT_THAT(page(2), IsSupersetOf({"Polysstatusinfo:", "NumBSPOccludedPolys:2", "NumRendPolys:1",
                                       "NumVerts:4", "NumIndices:6"}));
    EXPECT_THAT(page(5), IsSupersetOf({"ClientPolygonsstatusinfo:", "NumRenderClientPolys:0"}));
    for (const auto& [number, heading] :
         {std::pair{3, "Curves"}, {4, "Model"}, {6, "Blend"}, {7, "Particle"}, {8, "TriMeshs"}})
        EXPECT_THAT(page(number), Contains(AllOf(HasSubstr(heading), EndsWith("statusinfo:"))));
    page(9);
    EXPECT_EQ(mRenderer.mNumTexStatsPages, 1);
}

TEST_F(Text, EchoReplyIsAtTheBottomRight) {
    mRenderer.mWidth = 6400;
    mRenderer.mfPrintEchoReply(-5);
    EXPECT_THAT(mfScreen(), ElementsAre("echoreply:0"));
    // The position follows the changed width, and the glyph's 16 pixels end 8 above the bottom of
    // 480. A negative time is shown as 0.
    EXPECT_THAT(mfGlyphs().at(0), FieldsAre('e', 6400 - 120, 480 - 8 - 16, _));
}

/*
 * Breaks text into lines that are copied one after another into a fixed buffer, with a list of
 * pointers to them. mfBreak repeatedly asks sFindLineEnd for the next break and stores the piece
 * with mfAddLine, until the text ends or the storage is full.
 */
#include "frontend/text/TextLines.h"

#include <cstring>

#include "engine_link/Services.h"
#include "frontend/text/Escape.h"
#include "frontend/text/Fonts.h"
#include "lumra/Render3D.h"

bool CTextLines::mfAddLine(const char* begin, const char* end) {
    // Keeps a byte for the terminator. The subtraction cannot wrap, because mfBreak stops as soon
    // as this method reports a full buffer.
    const size_t length = std::min(size_t(end - begin), sizeof mText - mTextUsed - 1);
    char* line = mText + mTextUsed;
    std::memmove(line, begin, length);
    line[length] = '\0';
    mTextUsed += length + 1;
    mLines[mNumLines++] = line;
    // The list stays closed after each line; the 39th puts its NULL in the extra slot.
    mLines[mNumLines] = nullptr;
    return mNumLines < kMaxLines && mTextUsed < sizeof mText;
}

/// The text after a colour escape. One without a bar ends with its line.
static const char* sSkipColorEscape(const char* text) {
    // The unsigned comparison lets characters above 127 pass, while a line feed or the terminator
    // stops the scan.
    while (static_cast<uint8_t>(*text) > '\n')
        if (*text++ == '|') break;
    return text;
}

namespace {

struct SLineEnd {
    const char* end;
    const char* next;  ///< where the next line starts; NULL after the last
};

}  // namespace

// Suppose glyphs are 8 wide, spacing is 2, a space 4 and the right edge 50. From x = 0, "abc defg"
// reaches 34 after the space and 54 at the "e", so the line is "abc", the space is dropped and the
// next line starts at "d".
static SLineEnd sFindLineEnd(const char* line, const SFont& font, int x, int rightEdge, int& widest) {
    const char* lastSpace = nullptr;
    for (const char* at = line;;) {
        if (*at == '\0') return {at, nullptr};
        if (*at == '\n') return {at, at + 1};

        if (const EEscape escape = EscapeAt(at); escape == EEscape::Tab) {
            at = ReadTabEscape(at, x);
            widest = std::max(widest, x);
        } else if (escape != EEscape::None) {
            at = sSkipColorEscape(at);
        } else if (*at == '\r') {
            ++at;
        } else if (*at == ' ') {
            lastSpace = at++;
            x += font.mSpaceWidth;
        } else {
            x += font.mfGetGlyph(*at).width + font.mSpacing;
            widest = std::max(widest, x);
            if (x > rightEdge && lastSpace) return {lastSpace, lastSpace + 1};
            // A line takes at least one character, however little room there is.
            if (x > rightEdge && at > line) return {at, at};
            ++at;
        }
    }
}

void CTextLines::mfBreak(const char* text, const SFont& font, int startX, int rightEdge) {
    mTextUsed = 0;
    mNumLines = mWidest = 0;
    mLines[0] = nullptr;
    while (text && *text) {
        const SLineEnd line = sFindLineEnd(text, font, startX, rightEdge, mWidest);
        if (!mfAddLine(text, line.end)) break;
        text = line.next;
    }
}

char** CRender3D::mfWrapText(const char* text, int font, int* widest) {
    // The returned list lasts until the next call. mfSplitText has its own storage, so neither
    // overwrites the other's lines.
    static CTextLines lines;
    lines.mfBreak(text, mFonts[ValidFontIndex(font)], *gTextX, mWidth);
    if (widest) *widest = lines.mfWidest();
    return lines.mfList();
}

char** CRender3D::mfSplitText(const char* text, int font, int* widest, int* height) {
    static CTextLines lines;
    const SFont& metrics = mFonts[ValidFontIndex(font)];
    lines.mfBreak(text, metrics, 0, mWidth);
    if (widest) *widest = lines.mfWidest();
    if (height) *height = int(lines.mfLines().size()) * metrics.mLineHeight;
    return lines.mfList();
}

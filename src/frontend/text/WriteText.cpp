// Each glyph becomes a piece of the font's effector in the render list.

#include <cstdlib>
#include <cstring>

#include "engine_link/Guard.h"
#include "engine_link/Services.h"
#include "foundation/ScalarMath.h"
#include "frontend/text/Escape.h"
#include "frontend/text/TextLines.h"
#include "lumra/Render3D.h"

/// A font that could not be loaded draws nothing.
static void sDrawGlyph(const SFont& font, const SGlyph& glyph, SRect destination, const SColorF* color) {
    if (!font.mEffector) return;
    SRect source = {glyph.x, glyph.y, glyph.width, glyph.height};
    gRenderer->mfDrawPartialEf(font.mEffector, &destination, &source, color, font.mInvWidth, font.mInvHeight);
}

int CRender3D::mfDrawChar(int character, int x, int y, const SColorF* color, float scaleX, float scaleY) try {
    const SFont& font = mFonts[mCurFont];
    const SGlyph& glyph = font.mfGetGlyph(character);
    const int width = TruncToInt(glyph.width * scaleX);
    sDrawGlyph(font, glyph, {x, y, width, TruncToInt(glyph.height * scaleY)}, color);
    return width;
} catch (...) {
    ReportAndRethrow("CRender3D::mfDrawChar");
}

namespace {

/// One kind of colour escape. A component that an escape leaves out keeps its last value.
class CColorEscape {
public:
    explicit CColorEscape(int full) : mFull(float(full)), mLast{full, full, full, full} {}

    SColorF mfRead(const char* components) {
        // Not sscanf, which allocates in some C libraries. Octal and hexadecimal numbers are allowed.
        for (long& last : mLast) {
            char* end;
            const long value = std::strtol(components, &end, 0);
            if (end == components) break;
            last = value;
            if (*end != '/') break;
            components = end + 1;
        }
        return {float(mLast[0]) / mFull, float(mLast[1]) / mFull, float(mLast[2]) / mFull,
                float(mLast[3]) / mFull};
    }

private:
    float mFull;
    long mLast[4];
};

/// Writes lines, carrying the colour from one to the next.
class CPen {
public:
    explicit CPen(const SFont& font) : mFont(font) {}

    /// Returns the x after the last character. With a limit above 0, stops at the glyph that reaches it.
    int mfWriteLine(const char* text, int x, int y, int rightLimit) {
        while (text && *text) {
            if (const EEscape escape = EscapeAt(text); escape != EEscape::None) {
                text = escape == EEscape::Tab ? ReadTabEscape(text, x) : mfReadColor(text, escape);
                continue;
            }
            const char character = *text++;
            if (character == '\r') continue;
            if (character == ' ') {
                x += mFont.mSpaceWidth;
                continue;
            }
            const SGlyph& glyph = mFont.mfGetGlyph(character);
            sDrawGlyph(mFont, glyph, {x, y, glyph.width, glyph.height}, &mColor);
            x += glyph.width + mFont.mSpacing;
            if (rightLimit > 0 && x >= rightLimit) break;
        }
        return x;
    }

private:
    /// Returns the text after the escape, or NULL when it has no end.
    const char* mfReadColor(const char* text, EEscape escape) {
        const char* bar = std::strchr(text, '|');
        if (!bar) return nullptr;
        mColor = (escape == EEscape::ByteColor ? mByteColor : mOctalColor).mfRead(text + kEscapeIntroLength);
        return bar + 1;
    }

    const SFont& mFont;
    SColorF mColor = {1, 1, 1, 1};
    CColorEscape mByteColor{255};
    CColorEscape mOctalColor{7};
};

}  // namespace

/// Moves the text cursor as the flags ask, and returns the y of the first line.
static int sPlaceBlock(int flags, int width, int height) {
    if (flags & TEXT_UPWARDS) return *gTextY -= height;
    if (!(flags & TEXT_CENTER_BLOCK)) return *gTextY;
    *gTextX = (gRenderer->mWidth - *gTextX) / 2 - width / 2;
    return (gRenderer->mHeight - *gTextY) / 2 - height / 2;
}

static int sCenteredX(const char* line, const SFont& font) {
    CTextLines measured;
    measured.mfBreak(line, font, 0, gRenderer->mWidth);
    return gRenderer->mWidth / 2 - measured.mfWidest() / 2;
}

int CRender3D::mfWriteText(const char* text, int flags, int rightLimit, int flush) try {
    if (flush) mfFlushRenderList(0);

    // Not the storage of mfWrapText: the host may be writing a line that it got from there.
    CTextLines block;
    const SFont& font = mFonts[mCurFont];
    block.mfBreak(text, font, *gTextX, mWidth);
    if (block.mfLines().empty()) return 1;

    CPen pen(font);
    int y = sPlaceBlock(flags, block.mfWidest(), int(block.mfLines().size()) * font.mLineHeight);
    int endX = 0;
    for (const char* line : block.mfLines()) {
        if (flags & TEXT_CENTER_LINES) *gTextX = sCenteredX(line, font);
        endX = pen.mfWriteLine(line, *gTextX, y, rightLimit);
        if (rightLimit > 0) break;
        y += font.mLineHeight;
    }
    if (flush) mfFlushRenderList(0);

    if (!(flags & TEXT_UPWARDS)) *gTextY = y;
    *gTextX = endX;
    return 1;
} catch (...) {
    ReportAndRethrow("CRender3D::mfWriteText");
}

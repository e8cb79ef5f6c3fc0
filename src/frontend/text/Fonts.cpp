// A font is an effector whose texture holds the glyphs, and an ".ofs" file that says where they are.

#include "frontend/text/Fonts.h"

#include <cstdio>

#include "engine_link/Guard.h"
#include "engine_link/Refusal.h"
#include "engine_link/Services.h"
#include "foundation/ByteReader.h"
#include "foundation/File.h"
#include "foundation/Path.h"
#include "foundation/Text.h"
#include "lumra/Effector.h"
#include "lumra/Render3D.h"
#include "lumra/Texture.h"

// The position is the font number that mfSetFont takes.
static constexpr const char* kFontNames[NUM_FONTS] = {"Font_medium", "Font_large", "Font_Menu",
                                                      "Font_BoldMenu"};

// The file holds a 32-bit count, then four 16-bit numbers for each glyph. Both checks come before
// the first write, which is what leaves the font unchanged on failure.
bool ReadGlyphFile(ByteSpan file, SFont& font) {
    constexpr int kSpacing = 2;
    constexpr int kSpaceWidth = 4;

    CByteReader reader(file);
    const int count = reader.I32();
    if (count > MAX_GLYPHS) {
        gLog->mfMessage(LOG_WARNING, "Font '%s' has too many symbols (%d)\n", font.mName, count);
        return false;
    }
    if (!reader.Require(count, sizeof(SGlyph))) {
        gLog->mfMessage(LOG_WARNING, "Font '%s' has a damaged glyph file\n", font.mName);
        return false;
    }

    // A braced list is evaluated from left to right, so the four reads follow the file's order.
    // Function arguments would not promise that.
    for (SGlyph& glyph : std::span(font.mGlyphs, count))
        glyph = {reader.I16(), reader.I16(), reader.I16(), reader.I16()};
    font.mNumGlyphs = count;
    // The first glyph's height serves for the whole font, and text blocks are measured and
    // advanced by it.
    font.mLineHeight = font.mGlyphs[0].height;
    font.mSpacing = kSpacing;
    font.mSpaceWidth = kSpaceWidth;
    return true;
}

/// None when the file is missing or cannot be read; a refusal of the memory for it is thrown.
static CByteBuffer sLoadGlyphFile(const char* fontName) {
    char name[kMaxPath], path[kMaxPath];
    CopyText(name, fontName);
    PathDefaultExt(name, ".ofs");
    gFiles->mfMakePath(name, gSystemPath, path);

    const CFile file(path);
    if (!file) return {};
    const size_t size = size_t(FileLength(file.Get()));
    CByteBuffer content = CByteBuffer::Terminated(size);
    if (!content) ThrowMemoryRefused(size + 1, "malloc");
    // A short read counts as a file that cannot be read, so no partly filled buffer gets out.
    if (std::fread(content.Data(), 1, size, file.Get()) != size) return {};
    return content;
}

static void sMeasureTexture(SFont& font) {
    constexpr int kAssumedSize = 256;
    const STexPic* texture = font.mEffector->mfGetFirstTexture();
    // The inverses turn glyph positions in pixels into texture coordinates, 1/256 a pixel for the
    // assumed size. Testing for sizes above 0 also prevents a division by zero.
    const bool known = texture && texture->mSrcWidth > 0 && texture->mSrcHeight > 0;
    font.mInvWidth = 1.0f / float(known ? texture->mSrcWidth : kAssumedSize);
    font.mInvHeight = 1.0f / float(known ? texture->mSrcHeight : kAssumedSize);
}

namespace {

// Missing and Refused are kept apart because mfLoadFonts fails only if all fonts are Missing; a
// refused one still counts towards success.
enum class EFontLoad { Loaded, Missing, Refused };

}  // namespace

static EFontLoad sLoadFont(SFont& font, int index) {
    font = {};
    font.mIndex = index;
    CopyText(font.mName, kFontNames[index]);

    // The fixed words take 15 characters, so the extra 32 leave room beside the longest name.
    char operation[sizeof font.mName + 32];
    FormatText(operation, "loading font '%s'", font.mName);
    bool loaded = false;
    // The early returns inside leave loaded false but still count as having had memory, which
    // makes the font Missing and not Refused.
    const bool hadMemory = CatchRefusal(operation, [&] {
        SEffector* effector = gRenderer->mfEfForName(font.mName, LIGHTMAP_NONE, EET_Screen, 0);
        if (!effector || (effector->mFlags & EF_DEFAULT)) return;
        font.mEffector = effector;

        const CByteBuffer file = sLoadGlyphFile(font.mName);
        if (!file || !ReadGlyphFile(file.Bytes(), font)) return;
        sMeasureTexture(font);
        loaded = true;
    });
    if (hadMemory) return loaded ? EFontLoad::Loaded : EFontLoad::Missing;
    // Text in a font without memory draws nothing.
    font.mEffector = nullptr;
    return EFontLoad::Refused;
}

bool CRender3D::mfLoadFonts() try {
    // A font that the host has no memory for is no reason to give up the others; an open that counts the
    // refusal fails all the same.
    bool any = false;
    // The compound assignment does not short-circuit, so the later fonts are loaded even after one
    // has succeeded.
    for (int i = 0; i < NUM_FONTS; ++i) any |= sLoadFont(mFonts[i], i) != EFontLoad::Missing;
    return any;
} catch (...) {
    ReportAndRethrow("CRender3D::mfLoadFonts");
}

void CRender3D::mfForgetFontEffectors() {
    // Glyphs and metrics stay, so text can still be measured while nothing is drawn.
    for (SFont& font : mFonts) font.mEffector = nullptr;
}

void CRender3D::mfSetFont(int font) {
    // Bad numbers become 0 here, which lets the getters below index mFonts without a check.
    mCurFont = ValidFontIndex(font);
}

int CRender3D::mfGetFont() {
    return mCurFont;
}

SFont* CRender3D::mfGetFontInfo() {
    return &mFonts[mCurFont];
}

int CRender3D::mfGetCharWidth(int character) {
    return mFonts[mCurFont].mfGetGlyph(character).width;
}

int CRender3D::mfGetCharHeight(int character) {
    return mFonts[mCurFont].mfGetGlyph(character).height;
}

void CRender3D::mfGetCharSize(int character, int* width, int* height) {
    if (width) *width = mfGetCharWidth(character);
    if (height) *height = mfGetCharHeight(character);
}

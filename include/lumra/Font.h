#pragma once

#include "lumra/Abi.h"

struct SEffector;

inline constexpr int MAX_FONTS = 8;
inline constexpr int MAX_GLYPHS = 255;
/// The character of glyph 0.
inline constexpr int FIRST_GLYPH_CODE = 33;

/// A rectangle of the font's texture, in pixels of its picture as the picture's file has it.
struct SGlyph {
    int16_t x, y, width, height;
};

struct SFont {
    int mIndex;
    char mName[64];
    SEffector* mEffector;  ///< NULL when no script defines the font
    float mInvWidth;       ///< 1 / the texture's size
    float mInvHeight;
    int mLineHeight;  ///< the height of glyph 0
    int mSpacing;     ///< pixels after every glyph: 2
    int mNumGlyphs;
    int mSpaceWidth;  ///< the advance of a space in text: 4
    SGlyph mGlyphs[MAX_GLYPHS];

    /// A character without a glyph, the space too, gets glyph 0.
    const SGlyph& mfGetGlyph(int character) const {
        const int index = static_cast<uint8_t>(character) - FIRST_GLYPH_CODE;
        return mGlyphs[index >= 0 && index < mNumGlyphs ? index : 0];
    }
};
LUMRA_PIN_SIZE(SFont, 2136);

/// Flags of CRender3D::mfWriteText.
enum ETextFlag : int {
    TEXT_UPWARDS = 0x2,       ///< the block ends at the cursor, which moves up to its top
    TEXT_CENTER_BLOCK = 0x4,  ///< centred on the screen
    TEXT_CENTER_LINES = 0x8,  ///< each line centred on its own
};

#pragma once

#include "foundation/ByteBuffer.h"
#include "lumra/Font.h"

/// The fonts that are loaded; the table has room for more.
inline constexpr int NUM_FONTS = 4;

/// A font number from the host; any other than ours means the first.
constexpr int ValidFontIndex(int index) {
    return index >= 0 && index < NUM_FONTS ? index : 0;
}

/// Fills the font's glyphs and metrics. A damaged file is reported and changes nothing.
bool ReadGlyphFile(ByteSpan file, SFont& font);

#pragma once

// A small pixel typeface for the printable ASCII characters.

namespace content {

inline constexpr char kFirstGlyphChar = '!';
inline constexpr int kGlyphCount = 94;
inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 8;  ///< The last row lies below the baseline.

/// Whether pixel (x, y) of glyph 0..93 is set; false outside its box. Narrow glyphs stand at the left.
bool GlyphHasInk(int glyph, int x, int y);

}  // namespace content

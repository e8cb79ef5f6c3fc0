#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/ImageWriter.h"

namespace content {

struct SGlyphRect {
    int x, y, width, height;
};

/// Glyph i is the character 33 + i.
struct SFontFace {
    SImage picture;  ///< White throughout; the glyphs are in the alpha.
    std::vector<SGlyphRect> glyphs;
};

struct SFontStyle {
    int scale = 1;
    bool bold = false;
};

/// Draws the typeface of GlyphShapes.h. A glyph is as wide as its ink and 10 x scale high, with one blank
/// row (times the scale) above and below.
SFontFace DrawFont(const SFontStyle& style);

/// A glyph file (.ofs).
Bytes EncodeGlyphFile(std::span<const SGlyphRect> glyphs);

/// The effector block of a font whose picture is the texture `map`.
std::string FontEffector(std::string_view name, std::string_view map);

}  // namespace content

/*
 * Draws the glyphs into a grid of 16 cells a row and notes the rectangle of each. The picture, the
 * glyph file and the effector text belong together: the rectangles are in pixels of that picture.
 */
#include "content/FontWriter.h"

#include <bit>

#include "content/GlyphShapes.h"

namespace content {
namespace {

constexpr int kCellsPerRow = 16;
constexpr int kCellWidth = 8;
constexpr int kLineHeight = kGlyphHeight + 2;
constexpr uint32_t kPaper = PackPixel(255, 255, 255, 0);
constexpr uint32_t kInk = PackPixel(255, 255, 255, 255);

int sInkWidth(int glyph) {
    // Column 0 is not tested: a glyph without ink further right is 1 wide.
    for (int x = kGlyphWidth - 1; x > 0; --x) {
        for (int y = 0; y < kGlyphHeight; ++y) {
            if (GlyphHasInk(glyph, x, y)) return x + 1;
        }
    }
    return 1;
}

void sDrawGlyph(SImage& picture, int glyph, const SGlyphRect& rect, const SFontStyle& style) {
    for (int y = 0; y < rect.height; ++y) {
        // Rows -1 and 8, above and below the shape, have no ink and give the blank lines. At scale
        // 2, y = 1 is row -1 and y = 2 is row 0.
        const int row = y / style.scale - 1;
        for (int x = 0; x < rect.width; ++x) {
            // Bold repeats the ink one picture pixel to the right, whatever the scale; DrawFont
            // widens the rectangle by 1 for it.
            const bool smeared = style.bold && x > 0 && GlyphHasInk(glyph, (x - 1) / style.scale, row);
            if (smeared || GlyphHasInk(glyph, x / style.scale, row))
                picture.At(rect.x + x, rect.y + y) = kInk;
        }
    }
}

}  // namespace

SFontFace DrawFont(const SFontStyle& style) {
    // A square power of two, so that no loader resamples it.
    const int side = int(std::bit_ceil(unsigned(kCellsPerRow * kCellWidth * style.scale)));
    SFontFace face{SolidImage(side, side, kPaper), {}};
    for (int glyph = 0; glyph < kGlyphCount; ++glyph) {
        // The 1 leaves a blank column at the left of the cell. Glyph 17 at scale 2 starts at x =
        // 17, y = 20.
        const SGlyphRect rect{.x = glyph % kCellsPerRow * kCellWidth * style.scale + 1,
                              .y = glyph / kCellsPerRow * kLineHeight * style.scale,
                              .width = sInkWidth(glyph) * style.scale + (style.bold ? 1 : 0),
                              .height = kLineHeight * style.scale};
        sDrawGlyph(face.picture, glyph, rect, style);
        face.glyphs.push_back(rect);
    }
    return face;
}

Bytes EncodeGlyphFile(std::span<const SGlyphRect> glyphs) {
    CByteWriter out;
    out.I32(int(glyphs.size()));
    for (const SGlyphRect& glyph : glyphs) out.I16(glyph.x).I16(glyph.y).I16(glyph.width).I16(glyph.height);
    return out.Take();
}

std::string FontEffector(std::string_view name, std::string_view map) {
    return ".Effector '" + std::string(name) + R"('
{
    Params ( NoMipmaps Cull = None )
    Layer
    (
        Map = )" +
           std::string(map) + R"(
        Blend ( SRC_ALPHA ONE_MINUS_SRC_ALPHA )
        NoDepthTest
        rgbGen = FromClient
        AlphaGen = FromClient
    )
}
)";
}

}  // namespace content

/*
 * Draws the default textures and fonts in code and writes them as packs, glyph files and a script
 * into the host's folders. The textures are computed from each texel's position or filled with one
 * colour. A font's name ties its parts together: the picture in the pack, the effector in the
 * script and the glyph file all carry it.
 */
#include "content/BaseData.h"

#include <algorithm>
#include <cmath>

#include "content/FontWriter.h"
#include "content/TexturePackWriter.h"
#include "host/DataFolder.h"

namespace content {
namespace {

constexpr struct {
    const char* name;
    SFontStyle style;
} kFonts[] = {
    {"Font_medium", {.scale = 1}},
    {"Font_large", {.scale = 2}},
    {"Font_Menu", {.scale = 2}},
    {"Font_BoldMenu", {.scale = 2, .bold = true}},
};

SImage sNoTexture() {
    constexpr int kField = 32;
    return MakeImage(2 * kField, 2 * kField,
                     [](int x, int y) { return kNoTextureColors[(x / kField + y / kField) % 2]; });
}

/// Dravik loads the ramp that Ossel generates: along s the distance through the fog, along t the depth
/// below its surface.
SImage sFogRamp() {
    constexpr int kWidth = 256;
    constexpr int kHeight = 32;
    return MakeImage(kWidth, kHeight, [](int x, int y) {
        const double distance = double(x) / kWidth;
        // Row 0 clamps to depth 0 and row 31 to depth 1.
        const double depth = std::clamp((y - 0.5) / (kHeight - 2), 0.0, 1.0);
        const double step = std::floor(255 * std::min(1.0, 8 * distance * depth));
        // The step is cut to a whole number out of 255 before the root. In the last row, x = 8
        // gives 0.25, step 63 and an alpha of 126; from x = 32 on that row is opaque.
        return PackPixel(255, 255, 255, uint32_t(255 * std::sqrt(step / 255)));
    });
}

/// The spot of a dynamic light: white in the middle, and black well before the edge, which gets clamped.
SImage sLightDot() {
    constexpr int kSide = 64;
    constexpr double kCentre = (kSide - 1) / 2.0;
    constexpr double kRadius = kSide / 2.0 - 2;
    return MakeImage(kSide, kSide, [](int x, int y) {
        const double distance = std::hypot(x - kCentre, y - kCentre) / kRadius;
        // The middle of an edge is 31.5 texels from the centre, a distance of 1.05, so the clamp
        // makes the border black. Without it the square would brighten again outside the circle.
        const double falloff = std::max(0.0, 1 - distance * distance);
        const auto grey = uint32_t(std::lround(255 * falloff * falloff));
        return PackPixel(grey, grey, grey);
    });
}

void sWriteDefaultTextures(const std::string& folder) {
    constexpr int kWhiteSide = 8;
    CTexturePackWriter defaults;
    defaults.Add("notex", sNoTexture(), ETextureFormat::Rgb);
    defaults.Add("white", SolidImage(kWhiteSide, kWhiteSide, PackPixel(255, 255, 255)), ETextureFormat::Rgb);
    // The ramp is in alpha, so unlike its neighbours it is not added as Rgb.
    defaults.Add("fog", sFogRamp());
    host::SaveFile(folder + "/T00.ltx", defaults.Build());

    CTexturePackWriter lens;
    for (const char* name : {"dot_r", "dot_b"}) lens.Add(name, sLightDot(), ETextureFormat::Rgb);
    host::SaveFile(folder + "/Lens.ltx", lens.Build());
}

void sWriteFonts(const SBaseFolders& folders) {
    CTexturePackWriter pictures;
    std::string script = ".StartScript\nVersion = 1.0\n\n";
    for (const auto& font : kFonts) {
        const std::string name = font.name;
        const SFontFace face = DrawFont(font.style);
        pictures.Add(name, face.picture);
        // The prefix has to match the name of the pack written below, Fonts.ltx.
        script += FontEffector(name, "Fonts/" + name) + "\n";
        host::SaveFile(folders.system + "/" + name + ".ofs", EncodeGlyphFile(face.glyphs));
    }
    host::SaveFile(folders.textures + "/Fonts.ltx", pictures.Build());
    host::SaveFile(folders.effectors + "/Fonts.les", script + ".EndScript\n");
}

}  // namespace

void WriteBaseData(const SBaseFolders& folders) {
    sWriteDefaultTextures(folders.textures);
    sWriteFonts(folders);
}

}  // namespace content

/*
 * Paints the villa's window, textiles and grained surfaces by formula, pixel by pixel, and saves
 * them as one texture pack. The painters only return images; the public function picks their sizes
 * and colours and gives the names that surfaces use, so `rug` here is `Decor/rug` there.
 */
#include "content/TexturePackWriter.h"
#include "content/sample/Assets.h"
#include "content/sample/Paint.h"
#include "host/DataFolder.h"

namespace content::sample {
namespace {

constexpr int kSide = 128;

/// Six panes between two open, slatted shutters.
SImage sWindow() {
    constexpr int kShutter = 30, kStile = 4, kSlat = 6, kFrame = 5;
    return MakeImage(kSide, kSide, [](int x, int y) {
        const int fromSide = std::min(x, kSide - 1 - x), fromEnd = std::min(y, kSide - 1 - y);
        if (fromSide < kShutter) {
            // The smallest of three distances decides, so the stile runs round the whole shutter.
            // Inside it the shade climbs from 0.55 to 1.05 over six rows and drops back, which
            // reads as slats.
            const bool stile = std::min({fromSide, kShutter - 1 - fromSide, fromEnd}) < kStile;
            const float shade = stile ? 1 : 0.55f + 0.1f * (y % kSlat);
            return Pixel(Rgb(0x4F9088) * (shade + 0.07f * Noise(4 * x, y)));
        }
        const int inside = std::min(fromSide - kShutter, fromEnd);
        if (inside < kFrame) return Pixel(Rgb(0xF7EAD0));
        // Columns 62 to 65 and rows 42 and 84 make the six panes. Rows 0 and 126 match too, but
        // the frame has already claimed them.
        if (fromSide > kSide / 2 - 3 || y % 42 < 2) return Pixel(Rgb(0xC9B999));
        const Vec3 glass = Mix(Rgb(0x1C2433), Rgb(0x6888AC), Ramp(190, 20, x + y + 20 * Noise(x, y)));
        return Pixel(glass * Ramp(-2, kFrame + 8, inside));
    });
}

/// 1 on a lattice of diamonds' outlines, 0 between.
float sLattice(float x, float y, float repeats) {
    // Distance to the nearest whole number, 0 to 0.5. The two distances add up to 0.4 along a
    // diamond round each grid point.
    const auto zigzag = [&](float v) { return std::fabs(v * repeats - std::round(v * repeats)); };
    return Ramp(0.12f, 0.05f, std::fabs(zigzag(x) + zigzag(y) - 0.4f));
}

/// Woven cloth with a border and a medallion.
SImage sTapestry(int side, const Vec3& ground, const Vec3& border) {
    constexpr Vec3 kThread = Rgb(0xF0C878);
    return PaintCentred(side, [&](float x, float y) {
        const float out = std::max(std::fabs(x), std::fabs(y)), diamond = std::fabs(x) + std::fabs(y);
        const auto line = [](float distance) { return Ramp(0.03f, 0.01f, std::fabs(distance)); };
        const bool patterned = (out > 0.72f && out < 0.92f) || diamond < 0.42f;
        const float thread =
            std::max({line(out - 0.72f), line(out - 0.92f), line(diamond - 0.42f), line(diamond - 0.52f),
                      sLattice(x, y, 6.1f) * (patterned ? 0.8f : 0.14f)});
        // Coordinates stay near -1 to 1, so without the factor the casts would give almost every
        // pixel the same value.
        const float weave = 0.9f + 0.14f * Chance(int(x * 999), int(y * 999));
        return Pixel(Mix(patterned ? border : ground, kThread, thread) * weave);
    });
}

SImage sGrained(const Vec3& light, const Vec3& dark) {
    // The noise is stepped 20 times faster across than down, which stretches it into streaks along
    // y.
    return MakeImage(
        32, 32, [&](int x, int y) { return Pixel(Mix(light, dark, Ramp(-1, 1, Noise(40 * x, 2 * y)))); });
}

}  // namespace

void WriteDecorTextures() {
    CTexturePackWriter pack;
    pack.Add("window", sWindow(), ETextureFormat::Rgb);
    pack.Add("rug", sTapestry(2 * kSide, Rgb(0xA82A2A), Rgb(0x24385E)), ETextureFormat::Rgb);
    pack.Add("hanging", sTapestry(kSide, Rgb(0x2C5C7A), Rgb(0x8E2630)), ETextureFormat::Rgb);
    pack.Add("beech", sGrained(Rgb(0xF2C488), Rgb(0xC88C50)), ETextureFormat::Rgb);
    pack.Add("ebony", sGrained(Rgb(0x6A5048), Rgb(0x463430)), ETextureFormat::Rgb);
    pack.Add("lacquer", sGrained(Rgb(0x3C78D0), Rgb(0x2858A8)), ETextureFormat::Rgb);
    host::SaveFile("Textures/Decor.ltx", pack.Build());
}

}  // namespace content::sample

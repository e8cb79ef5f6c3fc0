/*
 * Paints the building textures texel by texel and saves them as one pack. Each painter hands
 * MakeImage a function that computes a colour from the texel's position alone, mixing a light and
 * a dark tone by noise and chance. Positions wrap or are offset so that the patterns carry on
 * across the image's edges. WriteBuildingTextures runs the painters with their sizes and colours,
 * and adds the results to the pack by name.
 */
#include "content/TexturePackWriter.h"
#include "content/sample/Assets.h"
#include "content/sample/Paint.h"
#include "host/DataFolder.h"

namespace content::sample {
namespace {

/// Stones in courses, each course shifted by half a stone. Sizes are texels, and divide the image's.
struct SMasonry {
    int width, height;
    Vec3 light, dark, mortar;
};

SImage sMasonry(const SMasonry& bond) {
    return MakeImage(kNoisePeriod, kNoisePeriod, [&](int x, int y) {
        // On course 1 of 64 wide stones, x = 40 shifts to 72, which is stone 1, 8 texels across.
        // The wrap gives a stone cut by the right edge the same number, and so the same colour,
        // where it goes on at the left.
        const int course = y / bond.height, shifted = (x + course * bond.width / 2) % kNoisePeriod;
        const int stone = shifted / bond.width, across = shifted % bond.width, down = y % bond.height;
        // Stone and course offset the noise, so that neighbours do not wear alike. Added to the
        // distances below, it makes the edges ragged.
        const float wear = Noise(2 * x + 37 * stone, 2 * y + 91 * course);
        const float toTopLeft = std::min(across, down) + wear;
        const float toBottomRight = std::min(bond.width - across, bond.height - down) + wear;

        // The stone looks lit from the top left: the edges there are brightened a little, and
        // those at the bottom right darkened twice as much.
        const float bevel = 0.07f * Ramp(4, 1, toTopLeft) - 0.14f * Ramp(5, 1, toBottomRight);
        const Vec3 face = Mix(bond.light, bond.dark, Chance(stone, course)) *
                          (0.97f + bevel + 0.06f * wear + 0.06f * Chance(x, y));
        // The nearest edge decides between mortar and stone, which keeps the joint just a texel or
        // two wide.
        return Pixel(Mix(bond.mortar, face, Ramp(-0.5f, 1.5f, std::min(toTopLeft, toBottomRight))));
    });
}

SImage sMottled(int side, const Vec3& light, const Vec3& dark) {
    // A smaller image takes larger steps, so that one whole period of the noise fits in it and the
    // stains meet at the edges. The side must divide the period.
    const int step = kNoisePeriod / side;
    return MakeImage(side, side, [&](int x, int y) {
        const float stain = Ramp(-1.2f, 1.4f, Noise(x * step, y * step));
        // The difference between two neighbouring samples is the slope of the noise, which reads
        // as light falling on a rough surface.
        const float relief = Noise(2 * x, 2 * y) - Noise(2 * x + 1, 2 * y + 2);
        return Pixel(Mix(light, dark, stain) * (0.98f + 0.07f * relief + 0.03f * Chance(x, y)));
    });
}

/// Rows of half pipes; each tile shades the top of the one below.
SImage sRoofTiles() {
    constexpr int kWidth = 16, kLength = 32;
    return MakeImage(128, 128, [](int x, int y) {
        // Across a pipe this runs from about -0.94 to 0.94, so the bulge is near 1 in the middle
        // and 0.12 at the rims.
        const float across = (x % kWidth + 0.5f) / (kWidth / 2) - 1, bulge = 1 - across * across;
        // The bulge pushes a tile's lower end down by up to 3 texels, which curves it. Adding a
        // whole length keeps the value positive at y = 0, and the % 4 below makes the fifth row
        // the first again, as the image is four tiles high.
        const int along = y + kLength - int(4 * bulge);
        const Vec3 clay = Mix(Rgb(0xE88A55), Rgb(0xB85638), Chance(x / kWidth, along / kLength % 4));
        const float overlap = 0.55f + 0.45f * Ramp(0, 7, along % kLength);
        return Pixel(clay *
                     ((0.5f + 0.55f * bulge + 0.08f * across + 0.06f * Noise(4 * x, 4 * y)) * overlap));
    });
}

SImage sPlanks() {
    constexpr int kWidth = 32;
    return MakeImage(128, 128, [](int x, int y) {
        const int plank = y / kWidth;
        // The noise runs 11 times faster down the image than along it, which draws it out into
        // streaks along the plank. The offset of 70 gives each plank its own grain.
        const float grain = 0.3f * Noise(2 * x + 70 * plank, 22 * y) + 0.5f * Chance(plank) + 0.25f;
        // The first row of texels of each plank is halved in brightness, as the gap.
        return Pixel(Mix(Rgb(0xB07A48), Rgb(0x6B4226), grain) * (y % kWidth ? 1 : 0.5f));
    });
}

/// Veined squares of two marbles, laid on the diagonal.
SImage sChequer() {
    constexpr int kSquare = 128;
    return MakeImage(kNoisePeriod, kNoisePeriod, [](int x, int y) {
        // The sum and the difference of x and y run along the diagonals. Adding the period keeps v
        // above 0, since division and % would round the wrong way below it.
        const int u = x + y, v = x - y + kNoisePeriod;
        const bool pale = (u / kSquare + v / kSquare) % 2;
        // Veins follow the lines where the noise passes through 0; the offset gives the pale
        // marble different ones.
        const float vein = Ramp(0.2f, 0, std::fabs(Noise(x + 90 * pale, y)));
        const Vec3 marble =
            pale ? Mix(Rgb(0xF4E8D2), Rgb(0xD8C6AC), vein) : Mix(Rgb(0x9C5540), Rgb(0xB4745C), vein);
        const bool joint = std::min(u % kSquare, v % kSquare) < 2;
        return Pixel(marble * ((joint ? 0.7f : 1) + 0.04f * Noise(2 * y, 2 * x)));
    });
}

}  // namespace

void WriteBuildingTextures() {
    const std::pair<const char*, SImage> images[] = {
        {"paving", sMasonry({64, 32, Rgb(0xF2DFC0), Rgb(0xD5B896), Rgb(0x9C8A6E)})},
        {"ashlar", sMasonry({64, 32, Rgb(0xF5DDB2), Rgb(0xD6B07E), Rgb(0xA88E68)})},
        {"brick", sMasonry({32, 16, Rgb(0xCF9068), Rgb(0x9C6048), Rgb(0x9A8C78)})},
        {"trim", sMasonry({32, 256, Rgb(0xFFF3DC), Rgb(0xE8D2B0), Rgb(0xB09C7C)})},
        {"plaster", sMottled(256, Rgb(0xFFDC9E), Rgb(0xEBAE6A))},
        {"limewash", sMottled(128, Rgb(0xFFF2DA), Rgb(0xE6CFA8))},
        {"clay", sMottled(64, Rgb(0xE08A58), Rgb(0xB45E3A))},
        {"iron", sMottled(32, Rgb(0x4A423C), Rgb(0x241F1C))},
        {"gold", sMottled(32, Rgb(0xFFD873), Rgb(0xB07C28))},
        {"roof", sRoofTiles()},
        {"planks", sPlanks()},
        {"chequer", sChequer()},
    };
    CTexturePackWriter pack;
    for (const auto& [name, image] : images) pack.Add(name, image, ETextureFormat::Rgb);
    host::SaveFile("Textures/Villa.ltx", pack.Build());
}

}  // namespace content::sample

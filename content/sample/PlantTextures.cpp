/*
 * Paints foliage and bark and saves them as one texture pack. Leaves are stamped one by one at
 * hashed places, and a shape function decides which places may grow one, so the same pictures come
 * out on each run. Bark comes straight from stretched noise instead.
 */
#include "content/TexturePackWriter.h"
#include "content/sample/Assets.h"
#include "content/sample/Paint.h"
#include "foundation/ScalarMath.h"
#include "host/DataFolder.h"

namespace content::sample {
namespace {

// Has to stay a power of two, as leaves wrap by masking with kSide - 1.
constexpr int kSide = 128;

struct SFoliage {
    int count;
    float leafLength;  ///< in texels
    Vec3 shaded, lit;
};

/// Paints one pointed leaf. It wraps round the image's edges.
void sPaintLeaf(SImage& image, int x, int y, float angle, float length, const Vec3& color) {
    // Scaled so that `along` runs from -1 to 1 between the leaf's tips: at length 13 a tip lies
    // 6.5 texels out.
    const float cosine = std::cos(angle) * 2 / length, sine = std::sin(angle) * 2 / length;
    const int reach = int(length / 2) + 1;
    for (int dy = -reach; dy <= reach; dy++) {
        for (int dx = -reach; dx <= reach; dx++) {
            const float along = dx * cosine + dy * sine, across = dy * cosine - dx * sine;
            // Two parabolas that meet at the tips, half as wide as the leaf is long. The darker
            // half suggests a fold along the middle.
            if (std::fabs(across) < 0.5f * (1 - along * along))
                image.At((x + dx) & (kSide - 1), (y + dy) & (kSide - 1)) =
                    Pixel(color * (across < 0 ? 1 : 0.85f));
        }
    }
}

/// Scatters leaves where `grows(x, y)`, for 0 to 1 from the top left. Those painted last lie on top, and
/// get the most light.
template <class Shape>
void sScatter(SImage& image, const SFoliage& foliage, Shape grows) {
    for (int leaf = 0; leaf < foliage.count; leaf++) {
        const auto chance = [&](int which) { return Chance(leaf + foliage.count, which); };
        const float x = chance(0), y = chance(1),
                    light = float(leaf) / foliage.count * (0.5f + 0.5f * chance(2));
        // Only the leaf's centre is tested, so its tips may reach past the shape. A refused place
        // is not drawn again, which makes `count` the number of tries.
        if (grows(x, y))
            sPaintLeaf(image, int(x * kSide), int(y * kSide), kPi * chance(3), foliage.leafLength,
                       Mix(foliage.shaded, foliage.lit, light));
    }
}

/// The gaps have the leaves' colour, which filtering mixes into their edges.
template <class Shape>
SImage sLeaves(const SFoliage& foliage, float gapAlpha, Shape grows) {
    SImage image = SolidImage(kSide, kSide, Pixel(foliage.shaded, gapAlpha));
    sScatter(image, foliage, grows);
    return image;
}

bool sEverywhere(float, float) {
    return true;
}

bool sInTuft(float x, float y) {
    return Length({x - 0.5f, y - 0.5f, 0}) < 0.4f + 0.08f * Noise(int(x * 512), int(y * 512));
}

/// Full at the top, and trailing off in strands.
bool sInCreeper(float x, float y) {
    const float side = 2 * x - 1;
    const float length = (1 - side * side) * (0.62f + 0.45f * Noise(int(x * 700), 40));
    // The margins keep leaves of 6 texels, which reach 3 from their centres, from wrapping to the
    // opposite edge. With noise at 0 the middle strand hangs down 0.62 of the image.
    return std::fabs(side) < 0.92f && y > 0.05f + 0.1f * side * side && y < std::min(length, 0.95f);
}

SImage sFloweringCreeper() {
    SImage image = sLeaves({2600, 6, Rgb(0x2C4A22), Rgb(0x8FB548)}, 0, sInCreeper);
    // Blossoms go on second to lie over the leaves, and the noise test leaves some patches green.
    sScatter(image, {1500, 4.5f, Rgb(0xB82868), Rgb(0xFF7AB0)},
             [](float x, float y) { return sInCreeper(x, y) && Noise(int(x * 600), int(y * 600)) > -0.1f; });
    return image;
}

SImage sBark() {
    return MakeImage(64, 64, [](int x, int y) {
        // Noise changes seven times faster across than down, which draws upright streaks. 64
        // texels span 7 periods across and 1 down, so the bark tiles.
        return Pixel(Mix(Rgb(0x4A3828), Rgb(0x8C7256), Ramp(-1, 1, Noise(28 * x, 4 * y))));
    });
}

}  // namespace

void WritePlantTextures() {
    CTexturePackWriter pack;
    pack.Add("tuft", sLeaves({330, 13, Rgb(0x2A4820), Rgb(0xB4CC58)}, 0, sInTuft));
    pack.Add("creeper", sFloweringCreeper());
    pack.Add("hedge", sLeaves({1300, 9, Rgb(0x24401E), Rgb(0x8CB04A)}, 1, sEverywhere), ETextureFormat::Rgb);
    pack.Add("cypress", sLeaves({2000, 7, Rgb(0x1E3820), Rgb(0x66884A)}, 1, sEverywhere),
             ETextureFormat::Rgb);
    pack.Add("bark", sBark(), ETextureFormat::Rgb);
    host::SaveFile("Textures/Plants.ltx", pack.Build());
}

}  // namespace content::sample

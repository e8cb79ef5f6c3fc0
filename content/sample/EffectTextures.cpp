#include "content/TexturePackWriter.h"
#include "content/sample/Assets.h"
#include "content/sample/Paint.h"
#include "host/DataFolder.h"

namespace content::sample {
namespace {

/// Procedures work on the indices of a paletted picture. `colorAt` takes 0 to 1.
template <class Function>
SIndexedImage sPaletted(int width, int height, Function colorAt) {
    SIndexedImage image{width, height, std::vector<uint8_t>(size_t(width * height))};
    for (int index = 0; index < 256; index++) image.palette.push_back(Pixel(colorAt(index / 255.0f)));
    return image;
}

/// Cold, and so black: the sparks paint their heat into it.
SIndexedImage sFlames() {
    return sPaletted(64, 64, [](float heat) {
        return Vec3(Ramp(0.08f, 0.42f, heat), 0.92f * Ramp(0.14f, 0.75f, heat), 0.7f * Ramp(0.4f, 1, heat));
    });
}

/// The pool's mosaic floor, which the waves refract.
SIndexedImage sMosaic() {
    constexpr int kSide = 128, kStone = 4;
    SIndexedImage image =
        sPaletted(kSide, kSide, [](float shade) { return Mix(Rgb(0x14688C), Rgb(0x6CD4D0), shade); });
    for (int y = 0; y < kSide; y++) {
        for (int x = 0; x < kSide; x++) {
            const float shade = 0.35f + 0.25f * Noise(4 * x, 4 * y) + 0.3f * Chance(x / kStone, y / kStone);
            image.indices[y * kSide + x] = uint8_t(255 * std::clamp(shade, 0.0f, 1.0f));
        }
    }
    return image;
}

/// A net of bright lines.
SImage sGlints() {
    return MakeImage(128, 128, [](int x, int y) {
        return Pixel(Vec3(0.3f, 0.34f, 0.32f) * Ramp(0.16f, 0, std::fabs(Noise(2 * x, 2 * y))));
    });
}

/// White, as bright as `profile` says for the distance from the middle, which is 1 at the edge.
template <class Function>
SImage sRound(int side, Function profile) {
    return PaintCentred(side, [&](float x, float y) {
        return Pixel(Vec3(1, 1, 1) * profile(Length({x, y, 0})));
    });
}

float sGlow(float distance) {
    return Ramp(1, 0.3f, distance) / (1 + 30 * distance * distance);
}

SImage sStar() {
    return PaintCentred(128, [](float x, float y) {
        const float distance = Length({x, y, 0});
        const float offRay = std::min({std::fabs(x), std::fabs(y), std::fabs(x + y), std::fabs(x - y)});
        const float rays = 0.3f * Ramp(0.04f, 0, offRay) * Ramp(0.9f, 0, distance);
        return Pixel(Vec3(1, 1, 1) * (1.6f * sGlow(distance) + rays));
    });
}

}  // namespace

void WriteEffectTextures() {
    const std::pair<const char*, SImage> images[] = {
        {"glints", sGlints()},
        {"glow", sRound(64, sGlow)},
        {"drop", sRound(16, [](float distance) { return Ramp(1, 0.1f, distance); })},
        {"ghost",
         sRound(64, [](float distance) { return Ramp(0.97f, 0.85f, distance) * (0.6f + 0.4f * distance); })},
        {"star", sStar()},
    };
    CTexturePackWriter pack;
    for (const auto& [name, image] : images) pack.Add(name, image, ETextureFormat::Rgb);
    pack.Add("flames", sFlames()).Add("mosaic", sMosaic());
    host::SaveFile("Textures/Effects.ltx", pack.Build());
}

}  // namespace content::sample

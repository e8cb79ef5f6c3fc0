#include <array>

#include "content/TexturePackWriter.h"
#include "content/sample/Assets.h"
#include "content/sample/Paint.h"
#include "content/sample/Plan.h"
#include "foundation/ScalarMath.h"
#include "host/DataFolder.h"

namespace content::sample {
namespace {

constexpr Vec3 kHorizonHaze = Rgb(0xFFE9C8), kHighHaze = Rgb(0xA8CCEE);

/// Heights are slopes from the eye: 0 is the horizon.
struct SRidge {
    float height, roughness;
    Vec3 color;
};

/// From the farthest to the nearest.
constexpr SRidge kRidges[] = {{0.075f, 0.05f, Rgb(0xB0BCD4)},
                              {0.035f, 0.04f, Rgb(0x92A8B8)},
                              {-0.005f, 0.035f, Rgb(0x84A08C)},
                              {-0.06f, 0.035f, Rgb(0x86A064)},
                              {-0.14f, 0.03f, Rgb(0x6C8C48)}};

/// What is the same all the way up one column of the sky box.
struct SBearing {
    explicit SBearing(Vec3 direction) : distance(Length(direction)) {
        direction.Normalize();
        sunward = Ramp(0.2f, 0.9f, Dot(direction, kToSun));
        const float along = (std::atan2(direction.y, direction.x) / kTwoPi + 1) * 3 * kNoisePeriod;
        for (size_t i = 0; i < crests.size(); i++) {
            const int x = int(along), y = 47 * int(i);
            crests[i] =
                kRidges[i].height + kRidges[i].roughness * Mix(Noise(x, y), Noise(x + 1, y), along - x);
        }
    }

    float distance;  ///< to the box's side, which is 1 in its middle
    float sunward;
    std::array<float, std::size(kRidges)> crests;
};

/// Hills, and above them a haze that thins out to let the sky's layers through.
uint32_t sLandscape(const SBearing& bearing, float slope, float woods) {
    constexpr float kSoftEdge = 0.003f, kValleyDepth = 0.07f, kHazeTop = 0.52f;
    if (slope > kHazeTop) return Pixel(kHighHaze, 0);
    Vec3 color = Mix(kHorizonHaze, kHighHaze, Ramp(0, 0.3f + 0.3f * bearing.sunward, slope));
    for (size_t i = 0; i < bearing.crests.size(); i++) {
        const float depth = bearing.crests[i] - slope;
        if (depth < -kSoftEdge) continue;
        const float mist = 0.22f * Ramp(0, kValleyDepth, depth) + 0.2f * bearing.sunward;
        const Vec3 hill = Mix(kRidges[i].color * (1 + 0.035f * i * woods), kHorizonHaze, mist);
        color = Mix(color, hill, Ramp(-kSoftEdge, kSoftEdge, depth));
    }
    return Pixel(color, Ramp(kHazeTop, 0.04f, slope) * 0.6f + Ramp(0.2f, 0.1f, slope) * 0.4f);
}

SImage sBoxSide(const Vec3& outward) {
    constexpr int kWidth = 512, kHeight = 256;
    // The renderer leaves a margin of each picture unused, and has the horizon a quarter of the way up.
    const auto place = [](int texel, int count) { return ((texel + 0.5f) / count - 0.0125f) / 0.975f; };
    const Vec3 right = Cross(outward, {0, 0, 1});
    std::vector<SBearing> bearings;
    for (int x = 0; x < kWidth; x++) bearings.emplace_back(outward + right * (2 * place(x, kWidth) - 1));
    return MakeImage(kWidth, kHeight, [&](int x, int y) {
        return sLandscape(bearings[x], (0.75f - place(y, kHeight)) / bearings[x].distance,
                          Noise(3 * x, 9 * y));
    });
}

SImage sClouds() {
    return MakeImage(kNoisePeriod, kNoisePeriod, [](int x, int y) {
        const float density = Noise(x, y);
        return Pixel(Mix(Rgb(0xFFFAF0), Rgb(0xD4D4E4), Ramp(0.35f, 1.1f, density)),
                     Ramp(0.05f, 0.6f, density));
    });
}

}  // namespace

void WriteSkyTextures() {
    CTexturePackWriter pack;
    pack.Add("hills_rt", sBoxSide({1, 0, 0})).Add("hills_lf", sBoxSide({-1, 0, 0}));
    pack.Add("hills_bk", sBoxSide({0, 1, 0})).Add("hills_ft", sBoxSide({0, -1, 0}));
    pack.Add("hills_up", SolidImage(8, 8, Pixel(kHighHaze)));
    pack.Add("hills_dn", SolidImage(8, 8, Pixel(std::end(kRidges)[-1].color)));
    pack.Add("clouds", sClouds());
    host::SaveFile("Textures/Sky.ltx", pack.Build());
}

}  // namespace content::sample

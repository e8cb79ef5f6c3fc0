/*
 * Rebuilds the part of a lightmap page that a surface's light styles cover. The rectangle around
 * all styles is found first, then the page's static light is copied into a float buffer, each
 * style's tinted texels are added to it, and the sums are packed into 32-bit texels. Both buffers
 * are shared by all calls, so a patch must be used up before the next call and two calls must not
 * overlap.
 */
#include "pipeline/textures/LightStyleImage.h"

#include <algorithm>
#include <utility>

#include "effectors/World.h"
#include "engine_link/Services.h"
#include "foundation/ScalarMath.h"
#include "foundation/images/Pixel.h"
#include "lumra/Render3D.h"

namespace {

constexpr int kPageTexels = LIGHTMAP_SIZE * LIGHTMAP_SIZE;

Vec3 gStyleAccum[kPageTexels];
uint32_t gStyleImage[kPageTexels];

Vec3 sToFloats(const uint8_t* texel) {
    return {float(texel[0]), float(texel[1]), float(texel[2])};
}

// The bounds start inside out, so a surface without styles gives a negative width, which the
// caller rejects. Styles at x 4 with width 8 and x 10 with width 6 give left 4, right 16 and width
// 12.
SLightmapPatch sCoveredRectangle(const SWorldSurface& surface) {
    int left = LIGHTMAP_SIZE, top = LIGHTMAP_SIZE, right = 0, bottom = 0;
    for (const SLightStyleRect& style : surface.mfLightStyles()) {
        left = std::min(left, style.mX);
        top = std::min(top, style.mY);
        right = std::max(right, style.mX + style.mWidth);
        bottom = std::max(bottom, style.mY + style.mHeight);
    }
    return {left, top, right - left, bottom - top, gStyleImage};
}

void sCopyStaticLight(const SLightmapPatch& patch, const uint8_t* page) {
    Vec3* sum = gStyleAccum;
    for (int y = patch.y; y < patch.y + patch.height; ++y) {
        // Reading steps by the page's pitch, while the sums are packed at the patch's own width;
        // sAddStyle relies on that packing.
        const uint8_t* texel = page + (y * LIGHTMAP_SIZE + patch.x) * kPixelChannels;
        for (int x = 0; x < patch.width; ++x, texel += kPixelChannels) *sum++ = sToFloats(texel);
    }
}

void sAddStyle(const SLightmapPatch& patch, const SLightStyleRect& style) {
    Vec3 color = style.mColor;
    if (color.x == 0 && color.y == 0 && color.z == 0) return;
    // The level's texels are in the device's colour order; the host's colours are not.
    if (gSwapRB) std::swap(color.x, color.z);

    const uint8_t* texel = style.mData;
    for (int y = 0; y < style.mHeight; ++y) {
        // The patch encloses every style, so neither offset is negative. In a patch at (4, 2) of
        // width 12, a style at (10, 3) starts at sum 1 * 12 + 6 = 18.
        Vec3* sum = gStyleAccum + (style.mY - patch.y + y) * patch.width + (style.mX - patch.x);
        for (int x = 0; x < style.mWidth; ++x, texel += 3)
            sum[x] = sum[x] + Vec3{texel[0] * color.x, texel[1] * color.y, texel[2] * color.z};
    }
}

uint32_t sToTexel(const Vec3& sum) {
    constexpr float kLimit = 1 << 23;  // times 255, still an int
    const auto whole = [&](int channel) { return uint32_t(ClampF(sum[channel], 0, kLimit)); };
    const uint32_t r = whole(0), g = whole(1), b = whole(2);
    const uint32_t peak = std::max({r, g, b});
    // One factor for all channels keeps their ratio: (510, 255, 0) becomes (255, 127, 0).
    return peak <= 255 ? PackPixel(r, g, b) : PackPixel(r * 255 / peak, g * 255 / peak, b * 255 / peak);
}

}  // namespace

std::optional<SLightmapPatch> BuildLightStylePatch(int page, const SWorldSurface& surface) {
    if (!gWorld || page < 0 || page >= gWorld->mNumLightmaps) return std::nullopt;
    const SLightmapPatch patch = sCoveredRectangle(surface);
    if (patch.width <= 0 || patch.height <= 0) return std::nullopt;

    gRenderer->mfLog("Update %d LightStyles for %d LM (%d x %d)\n", surface.mNumLightStyles, page,
                     patch.width, patch.height);
    sCopyStaticLight(patch, gWorld->mfLightmap(page));
    for (const SLightStyleRect& style : surface.mfLightStyles()) sAddStyle(patch, style);
    std::transform(gStyleAccum, gStyleAccum + patch.width * patch.height, gStyleImage, sToTexel);
    return patch;
}

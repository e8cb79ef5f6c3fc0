/*
 * Turns height differences towards the right and lower neighbours into unit normals packed as
 * texels.
 */
#include "pipeline/textures/Normals.h"

#include <algorithm>

#include "foundation/images/Pixel.h"

/// How much a difference in height tilts the normal.
constexpr float kHeightScale = 4.0f;

// Components must lie in -1..1, which maps to 1..255 with 0 at 128.
uint32_t PackNormal(const Vec3& components, float length) {
    const auto pack = [](float component) { return uint32_t(127 * component + 128); };
    return PackPixel(pack(components.x), pack(components.y), pack(components.z),
                     uint32_t(255 * std::min(length, 1.0f)));
}

uint32_t NormalOfHeights(const uint8_t* heights, int width, int height, int x, int y) {
    const auto heightAt = [&](int column, int row) {
        return heights[row % height * width + column % width] * (1 / 255.0f);
    };
    const float dx = (heightAt(x, y) - heightAt(x + 1, y)) * kHeightScale;
    const float dy = (heightAt(x, y) - heightAt(x, y + 1)) * kHeightScale;
    // Level ground has dx = dy = 0 and gives the bytes 255, 128, 128 with alpha 255.
    return PackNormal(Vec3{1, -dx, dy} * (1 / std::sqrt(dx * dx + dy * dy + 1)), 1);
}

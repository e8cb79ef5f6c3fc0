/*
 * Works out the direct light that reaches a point. Arriving collects a ray for each light that is
 * neither out of range nor shadowed, and both the surface shading and the grid sampling add up
 * those rays. Walls cast shadows through the room graph's Trace, blocks through IsBlocked. The
 * baker holds references, and the function from Light captures the baker, so all of these must
 * outlive that function.
 */
#include "content/level/LightBaker.h"

namespace content {
namespace {

/// Samples are taken this far off a surface, which must not shade itself.
constexpr float kLift = 1.0f;
/// The share of a light that a surface gets however it is turned; it stands in for bounced light.
constexpr float kWrap = 0.25f;

}  // namespace

bool CLightBaker::IsBlocked(const Vec3& from, const Vec3& direction, float distance) const {
    return std::ranges::any_of(mBlocks, [&](const SBox& block) {
        // A sample under a block is lit as if the block were not there, or its dark would bleed out.
        if (block.Contains(from)) return false;
        // This narrows the part of the ray inside the block one axis at a time. A block from x =
        // 10 to 20, seen from x = 0 along +x, gives enter 10 and leave 20. On an axis without
        // movement the tiny slope yields huge values: of opposite signs inside the slab, which
        // changes nothing, or of the same sign outside it, which rules out a hit.
        float enter = 0, leave = distance;
        for (int axis = 0; axis < 3; axis++) {
            const float slope = direction[axis] ? direction[axis] : 1e-9f;
            const float low = (block.mins[axis] - from[axis]) / slope,
                        high = (block.maxs[axis] - from[axis]) / slope;
            enter = std::max(enter, std::min(low, high));
            leave = std::min(leave, std::max(low, high));
        }
        return enter < leave;
    });
}

std::vector<CLightBaker::SRay> CLightBaker::Arriving(const Vec3& point, int style) const {
    std::vector<SRay> rays;
    for (const SPointLight& light : mLights.points) {
        Vec3 direction = light.origin - point;
        const float distance = Length(direction);
        // Normalize makes the direction unit length, so that the distances compared below are
        // world units.
        if (light.style != style || distance >= light.radius || !direction.Normalize()) continue;
        const auto wall = mRooms.Trace(point, direction);
        // A wall up to kLift nearer than the light does not shadow it, which lets a light sit
        // right at a wall.
        if (!wall || wall->distance < distance - kLift || IsBlocked(point, direction, distance)) continue;
        // The light fades with the square of the nearness: halfway to the radius, a quarter of the
        // colour is left.
        const float nearness = 1 - distance / light.radius;
        rays.push_back({direction, light.color * (nearness * nearness)});
    }
    if (mLights.sun && style == kNoStyle) {
        Vec3 direction = mLights.sun->direction;
        direction.Normalize();
        const auto wall = mRooms.Trace(point, direction);
        // The sun counts when the ray's first wall is sky; blocks are tested up to that wall.
        if (wall && (wall->skin->flags & SLevelFile::kSkyFlag) &&
            !IsBlocked(point, direction, wall->distance))
            rays.push_back({direction, mLights.sun->color});
    }
    return rays;
}

LightFunction CLightBaker::Light(int style) const {
    return [this, style](const Vec3& point, const Vec3& normal) {
        Vec3 sum = style == kNoStyle ? mLights.ambient : Vec3(0, 0, 0);
        for (const SRay& ray : Arriving(point + normal * kLift, style))
            sum += ray.color * (kWrap + (1 - kWrap) * std::max(0.0f, Dot(ray.direction, normal)));
        return sum;
    };
}

// The grown box is a generous test: a light of radius 100 that is 90 away on both x and y counts,
// although its distance is about 127. Each style is listed once.
std::vector<int> CLightBaker::StylesNear(const SBox& box) const {
    std::vector<int> styles;
    for (const SPointLight& light : mLights.points)
        if (light.style != kNoStyle && box.Grown(light.radius).Contains(light.origin) &&
            !std::ranges::count(styles, light.style))
            styles.push_back(light.style);
    return styles;
}

SGridLight CLightBaker::GridLight(const Vec3& point) const {
    SGridLight light{mLights.ambient, {0, 0, 0}, {0, 0, 0}};
    for (const SRay& ray : Arriving(point, kNoStyle)) {
        light.ambient += ray.color * kWrap;
        light.directed += ray.color * (1 - kWrap);
        // Brighter rays pull the direction harder. The sum is not unit length; sGridPoint takes
        // just angles from it.
        light.direction += ray.direction * Length(ray.color);
    }
    return light;
}

}  // namespace content

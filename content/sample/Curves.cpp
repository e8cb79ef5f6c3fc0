/*
 * Builds lathes, vaults and arches as grids of quadratic Bezier control points. Circles come from
 * sCirclePoint, and the arch parts are bands that sAddBand draws out from a half circle. The order
 * of points decides which side is the front, so directions and the choice of starting arch matter.
 * AddArch joins two faces and an underside.
 */
#include "content/sample/Curves.h"

#include "foundation/ScalarMath.h"

namespace content::sample {
namespace {

constexpr Vec3 kUp{0, 0, 1};
constexpr int kCurvesPerTurn = 8;
// A curve needs two points plus the one it shares with the next: 17 for a whole turn, 9 for half.
// AddPatch needs these odd counts.
constexpr int kTurnPoints = 2 * kCurvesPerTurn + 1, kArchPoints = kCurvesPerTurn + 1;
const SSkin kArchStones("Villa/trim", 96);

/// A control point of the unit circle that starts at `first` and turns towards `second`.
Vec3 sCirclePoint(int index, const Vec3& first, const Vec3& second) {
    constexpr float kStep = kPi / kCurvesPerTurn;
    // Points are 22.5 degrees apart, and the odd ones are pushed out to 1.082 times the radius.
    // The modulo makes point 16 equal point 0, so a full turn closes without a gap.
    const float angle = index % (2 * kCurvesPerTurn) * kStep;
    // Every other point is where the tangents of its neighbours meet.
    return (first * std::cos(angle) + second * std::sin(angle)) * (index % 2 ? 1 / std::cos(kStep) : 1);
}

// Right as seen by someone looking at the wall: for one that faces -x this is -y.
Vec3 sRightOf(const SArch& arch) {
    return Cross(kUp, arch.facing);
}

/// A patch that runs straight from each point of the arch to `farEnd(point)`.
template <class Function>
SShape& sAddBand(CShapes& shapes, const SSkin& skin, const SArch& arch, Function farEnd) {
    std::vector<Vec3> points;
    // The middle row lies halfway, which makes the quadratic curve between the ends a straight
    // line.
    for (float share : {0.0f, 0.5f, 1.0f}) {
        for (int i = 0; i < kArchPoints; i++) {
            const Vec3 point = arch.centre + sCirclePoint(i, -sRightOf(arch), kUp) * arch.radius;
            points.push_back(point + (farEnd(point) - point) * share);
        }
    }
    return shapes.AddPatch(skin, kArchPoints, points);
}

}  // namespace

void AddLathe(CShapes& shapes, const char* effector, const Vec3& base,
              const std::vector<SProfilePoint>& profile, int repeats) {
    std::vector<Vec3> points;
    for (const auto& [radius, height] : profile)
        for (int i = 0; i < kTurnPoints; i++)
            points.push_back(base + sCirclePoint(i, {0, 1, 0}, {-1, 0, 0}) * radius + kUp * height);

    // The widest profile point, control points included, sets the tile length, so the texture is
    // about as large upwards as it is round there. The profile must not be empty.
    const float girth = kTwoPi * std::ranges::max(profile, {}, &SProfilePoint::radius).radius;
    SShape& shape = shapes.AddPatch({effector, girth / repeats}, kTurnPoints, points);
    // Going by column gives whole repeats at the seam: with one repeat, point 16 gets 1. This
    // relies on the vertices keeping the order of the points.
    for (size_t i = 0; i < points.size(); i++)
        shape.vertices[i].texture.s = float(i % kTurnPoints * repeats) / (kTurnPoints - 1);
}

void AddVault(CShapes& shapes, const SSkin& skin, const SArch& arch, float depth) {
    // The band starts at the rear and comes forward, which turns its front down into the opening.
    // Started at the face, it would be seen from above.
    const SArch rear{arch.centre - arch.facing * depth, arch.facing, arch.radius};
    sAddBand(shapes, skin, rear, [&](const Vec3& point) { return point + arch.facing * depth; });
}

// The wall's tile length must not be 0, as the texture coordinates are divided by it.
void AddArchFace(CShapes& shapes, const SSkin& wall, const SArch& arch, float top) {
    constexpr float kRingWidth = 7.5f, kRingRelief = 0.5f;
    SShape& face =
        sAddBand(shapes, wall, arch, [&](const Vec3& point) { return Vec3(point.x, point.y, top); });
    // As on the walls beside it.
    for (auto& vertex : face.vertices)
        vertex.texture = {Dot(vertex.position, sRightOf(arch)) / wall.tile, -vertex.position.z / wall.tile};

    // The ring stands half a unit proud of the wall and reaches half a unit into the opening. For
    // a radius of 40 it covers 39.5 to 47.
    const SArch ring{arch.centre + arch.facing * kRingRelief, arch.facing, arch.radius - kRingRelief};
    sAddBand(shapes, kArchStones, ring,
             [&](const Vec3& point) { return point + (point - ring.centre) * (kRingWidth / ring.radius); });
}

void AddArch(CShapes& shapes, const SSkin& front, const SSkin& back, const SArch& arch, float depth,
             float top) {
    // The rear face is the same arch moved back and turned round, so its left and right swap as
    // well.
    AddArchFace(shapes, front, arch, top);
    AddArchFace(shapes, back, {arch.centre - arch.facing * depth, -arch.facing, arch.radius}, top);
    AddVault(shapes, kArchStones, arch, depth);
}

}  // namespace content::sample

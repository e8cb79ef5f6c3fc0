#include "content/sample/Daylight.h"

#include "content/sample/Paint.h"
#include "content/sample/Plan.h"

namespace content::sample {
namespace {

constexpr SBox kShadowCasters{{-400, -320, -64}, {704, 672, 448}};
constexpr Vec3 kSunColor{0.62f, 0.5f, 0.3f};

bool sIsIndoors(const Vec3& point) {
    // The margins of 1 decide for points right on a wall: the yard's face counts as outdoors, the
    // hall's ceiling and west wall as indoors. The cellar is included, as x has no upper limit.
    return point.y > kYard.maxs.y + 1 && point.z < kHall.maxs.z + 1 && point.x > kHall.mins.x - 1;
}

Vec3 sAmbient(const Vec3& point, const Vec3& normal) {
    constexpr Vec3 kSky{0.44f, 0.48f, 0.62f}, kSunlitGround{0.66f, 0.58f, 0.52f};
    constexpr Vec3 kUnderArcade{0.62f, 0.5f, 0.42f}, kThroughDoor{0.3f, 0.27f, 0.24f};
    constexpr Vec3 kInHall{0.36f, 0.31f, 0.31f}, kInCellar{0.26f, 0.34f, 0.46f};
    constexpr Vec3 kDoor{0, kHall.mins.y, 48};

    if (sIsIndoors(point)) {
        const Vec3 hall = kInHall + kThroughDoor * Ramp(280, 0, Length(point - kDoor));
        // The change to the cellar's colour is spread over the passage and the first 64 units
        // beyond, so no edge shows.
        return Mix(hall, kInCellar, Ramp(kHall.maxs.x, kCellar.mins.x + 64, point.x));
    }
    // A floor gets pure sky colour, a wall half of each, and an underside the light from the
    // ground.
    const Vec3 open = Mix(kSunlitGround, kSky, 0.5f + 0.5f * normal.z);
    return point.z > kYard.maxs.z ? open : Mix(open, kUnderArcade, Ramp(-16, 48, point.y - kArcadeFront));
}

/// A Fibonacci spiral.
std::vector<Vec3> sSphereDirections(int count) {
    constexpr float kGoldenAngle = 2.39996f;
    std::vector<Vec3> directions;
    for (int i = 0; i < count; i++) {
        // Equal steps in z cover equal areas of a sphere. For 32 directions z runs from -0.969 to
        // 0.969 in steps of 0.0625.
        const float z = (2 * i + 1.0f) / count - 1, radius = std::sqrt(1 - z * z);
        directions.emplace_back(radius * std::cos(i * kGoldenAngle), radius * std::sin(i * kGoldenAngle), z);
    }
    return directions;
}

}  // namespace

CDaylight::CDaylight(const CShapes& world) : mGrid(kShadowCasters), mDirections(sSphereDirections(32)) {
    // Shapes without a lightmap, such as the sheet of mist, cast no shadow.
    for (const SShape& shape : world.Shapes())
        if (shape.lightmapped) mGrid.AddShape(shape);
    AddTreeCrown();
}

/// The renderer grows the tree, so only its rough shape is known here.
void CDaylight::AddTreeCrown() {
    constexpr float kTrunkHeight = 90, kCrownHeight = 140;
    constexpr Vec3 kCrownSize{90, 90, 50};
    for (float z = 0; z < kTrunkHeight; z += CShadowGrid::kCell)
        for (const Vec3& round : mDirections) mGrid.AddPoint(kTree + Vec3(0, 0, z) + round * 4);
    for (int tuft = 0; tuft < 260; tuft++) {
        Vec3 place(2 * Chance(tuft, 0) - 1, 2 * Chance(tuft, 1) - 1, 2 * Chance(tuft, 2) - 1);
        // Tufts outside the unit ball are dropped, which is roughly half of them. Scaling has to
        // come after this test, to turn the ball into a flattened crown.
        if (Length(place) > 1) continue;
        for (int axis = 0; axis < 3; axis++) place[axis] *= kCrownSize[axis];
        for (const Vec3& round : mDirections)
            mGrid.AddPoint(kTree + Vec3(0, 0, kCrownHeight) + place + round * 6);
    }
}

float CDaylight::Sunshine(const Vec3& point) const {
    constexpr float kReach = 720;
    constexpr Vec3 kSpread[] = {{2, 1, 0}, {-2, -1, 0}, {1, -1, 2}, {-1, 1, -1}};
    // Rays would slip out between the cells of its vault.
    if (kCellar.Grown(CShadowGrid::kCell).Contains(point)) return 0;
    float seen = 0;
    // A ray counts only if it is clear over the whole reach. Four of them from slightly different
    // places give steps of a quarter, which softens the shadow's edge.
    for (const Vec3& offset : kSpread) seen += mGrid.Clearance(point + offset, kToSun, kReach) == 1;
    return seen / std::size(kSpread);
}

float CDaylight::Openness(const Vec3& point, const Vec3& normal) const {
    constexpr float kReach = 56;
    float open = 0, total = 0;
    for (const Vec3& direction : mDirections) {
        // Directions count by their cosine to the normal and those behind the surface not at all.
        // The normal must not be zero, or the total stays 0 and is divided by.
        const float weight = Dot(direction, normal);
        if (weight <= 0) continue;
        open += weight * mGrid.Clearance(point, direction, kReach);
        total += weight;
    }
    return open / total;
}

Vec3 CDaylight::OnSurface(const Vec3& point, const Vec3& normal) const {
    // The surface is in the grid itself, so rays start three quarters of a cell in front of it,
    // lest it shade itself. The ambient colour is still taken at the point.
    const Vec3 lifted = point + normal * (CShadowGrid::kCell * 0.75f);
    const Vec3 ambient = sAmbient(point, normal) * Mix(0.35f, 1.0f, Openness(lifted, normal));
    // A surface turned away from the sun skips the rays and the root of a negative number. A
    // cosine of 0.25 counts as 0.5.
    const float facing = Dot(normal, kToSun);
    // Lightmaps are not gamma corrected; the root does that for the sun's cosine.
    return facing > 0 ? ambient + kSunColor * (1.25f * std::sqrt(facing) * Sunshine(lifted)) : ambient;
}

SGridLight CDaylight::InAir(const Vec3& point) const {
    // There is no surface in the air, so a level normal stands in, which mixes sky and ground
    // equally.
    const Vec3 ambient = sAmbient(point, {1, 0, 0});
    // The grid holds no light styles, so the fires are stood in for.
    if (sIsIndoors(point)) return {ambient, {0.75f, 0.55f, 0.32f}, {0.6f, 0.2f, 0.77f}};
    // Sunshine is tested 32 above the point, and 0.3 of the sun's colour remains in full shade.
    return {ambient, kSunColor * Mix(0.3f, 1.1f, Sunshine(point + Vec3(0, 0, 32))), kToSun};
}

}  // namespace content::sample

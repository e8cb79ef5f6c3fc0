#include "content/sample/Curves.h"
#include "content/sample/Plan.h"
#include "content/sample/Villa.h"

namespace content::sample {
namespace {

constexpr Vec3 kWest{-1, 0, 0};
constexpr float kAxis = (kCellar.mins.y + kCellar.maxs.y) / 2, kRadius = kCellar.maxs.y - kAxis;
constexpr float kSpring = kCellar.maxs.z - kRadius - 4;

void sAddStairs(CLevelBuilder& level) {
    constexpr float kHalfDoor = 40, kDoorSpring = 68, kDoorTop = 116, kRise = 8, kTread = 16;
    level.AddRoom({{kHall.maxs.x, kAxis - kHalfDoor, 0}, {kCellar.mins.x, kAxis + kHalfDoor, kDoorTop}}, kLimewash);
    AddArch(level, kAshlar, kBrick, {{kHall.maxs.x, kAxis, kDoorSpring}, kWest, kHalfDoor},
            kCellar.mins.x - kHall.maxs.x, kDoorTop);
    for (float x = kCellar.mins.x, top = 0; top > kCellar.mins.z; x += kTread, top -= kRise)
        level.AddBlock(kPaving, {{x, kAxis - kHalfDoor, kCellar.mins.z}, {x + kTread, kAxis + kHalfDoor, top}});
}

/// An arch across the vault, on two piers.
void sAddRib(CLevelBuilder& level, float x) {
    constexpr float kDepth = 16, kReach = 16;
    AddArch(level, kAshlar, kAshlar, {{x, kAxis, kSpring}, kWest, kRadius - kReach}, kDepth, kCellar.maxs.z);
    for (float y : {kCellar.mins.y, kCellar.maxs.y - kReach})
        level.AddBlock(kAshlar, {{x, y, kCellar.mins.z}, {x + kDepth, y + kReach, kCellar.maxs.z}});
}

void sAddMist(CLevelBuilder& level) {
    constexpr float kTop = -6;
    SBox mist = kCellar;
    mist.maxs.z = kTop;
    level.AddQuad("Sample/Mist", BoxSide(mist, kCeiling, false)).lightmapped = false;
    level.AddFog("Sample/Mist", mist.Grown(0.5f));
}

}  // namespace

void AddCellar(CLevelBuilder& level) {
    level.AddRoom(kCellar, kBrick, kPaving, {});
    AddVault(level, kBrick, {{kCellar.mins.x, kAxis, kSpring}, kWest, kRadius}, kCellar.Size().x);
    sAddStairs(level);
    for (float x : {336, 448, 560}) sAddRib(level, x);
    sAddMist(level);

    const Vec3 urn(kCellar.maxs.x - 48, kAxis, kCellar.mins.z);
    level.AddBlock(kLimewash, {urn - Vec3(20, 20, 0), urn + Vec3(20, 20, 52)});
    AddLathe(level, "Villa/gold", urn + Vec3(0, 0, 52), {{10, 0}, {2, 4}, {8, 10}, {26, 30}, {9, 40}, {5, 46}, {12, 50}});
    for (float x : {400, 604}) level.lights.points.push_back({{x, kAxis, 60}, {0.3f, 0.55f, 0.7f}, 220, 0});
}

}  // namespace content::sample

/*
 * Builds the cellar: two stacked rooms under a vault, the stairs down from the hall, three ribs,
 * and an urn between two braziers. Positions derive from the plan's boxes and the constants below,
 * so the parts move together when the plan changes. Rib piers and the urn's plinth pass through
 * the mist's top and go through sAddCutBlock.
 */
#include "content/sample/Curves.h"
#include "content/sample/Plan.h"
#include "content/sample/Villa.h"

namespace content::sample {
namespace {

constexpr Vec3 kWest{-1, 0, 0};
// The radius is half the cellar's width, so the vault spans from wall to wall.
constexpr float kAxis = (kCellar.mins.y + kCellar.maxs.y) / 2, kRadius = kCellar.maxs.y - kAxis;
// The arch starts here and its crown ends 4 below the ceiling.
constexpr float kSpring = kCellar.maxs.z - kRadius - 4;
constexpr float kMistTop = -8;

/// A surface that reaches into fog gets a little of it all over, so all are cut at the mist's top.
void sAddCutBlock(CLevelBuilder& level, const SSkin& skin, const SBox& box) {
    // The box must reach both below and above kMistTop, or one of the halves turns inside out.
    SBox below = box, above = box;
    below.maxs.z = above.mins.z = kMistTop;
    level.AddBlock(skin, below);
    level.AddBlock(skin, above);
}

void sAddStairs(CLevelBuilder& level) {
    constexpr float kHalfDoor = 40, kDoorSpring = 68, kDoorTop = 116, kRise = 8, kTread = 16;
    // The passage fills the gap between hall and cellar. Its arch has its crown at 68 + 40 = 108,
    // and the arch's faces close the wall from there to 116.
    level.AddRoom({{kHall.maxs.x, kAxis - kHalfDoor, 0}, {kCellar.mins.x, kAxis + kHalfDoor, kDoorTop}},
                  kLimewash);
    AddArch(level, kAshlar, kBrick, {{kHall.maxs.x, kAxis, kDoorSpring}, kWest, kHalfDoor},
            kCellar.mins.x - kHall.maxs.x, kDoorTop);
    // The first step is level with the passage floor at 0, and each next one is 8 lower and 16
    // further in. No step is made at floor height.
    for (float x = kCellar.mins.x, top = 0; top > kCellar.mins.z; x += kTread, top -= kRise)
        level.AddBlock(kPaving,
                       {{x, kAxis - kHalfDoor, kCellar.mins.z}, {x + kTread, kAxis + kHalfDoor, top}});
}

/// An arch across the vault, on two piers.
void sAddRib(CLevelBuilder& level, float x) {
    constexpr float kDepth = 16, kReach = 16;
    // The arch is narrower by a pier's depth on each side, so its ends meet the piers' inner
    // faces.
    AddArch(level, kAshlar, kAshlar, {{x, kAxis, kSpring}, kWest, kRadius - kReach}, kDepth, kCellar.maxs.z);
    for (float y : {kCellar.mins.y, kCellar.maxs.y - kReach})
        sAddCutBlock(level, kAshlar, {{x, y, kCellar.mins.z}, {x + kDepth, y + kReach, kCellar.maxs.z}});
}

/// Two rooms, of which the mist fills the lower.
void sAddRooms(CLevelBuilder& level) {
    SBox mist = kCellar, air = kCellar;
    mist.maxs.z = air.mins.z = kMistTop;
    // The lower room has no ceiling and the upper no floor, which leaves them open to each other.
    level.AddRoom(mist, kBrick, kPaving, {});
    level.AddRoom(air, kBrick, {}, {});
    level.AddFog("Sample/Mist", mist);
    // ReachOf lifts an upward quad by 0.25. From -8.5 that ends at -8.25, inside the mist; from -8
    // it would end above it.
    mist.maxs.z -= 0.5f;
    level.AddQuad("Sample/Mist", BoxSide(mist, kCeiling, false)).lightmapped = false;
}

}  // namespace

void AddCellar(CLevelBuilder& level) {
    sAddRooms(level);
    AddVault(level, kBrick, {{kCellar.mins.x, kAxis, kSpring}, kWest, kRadius}, kCellar.Size().x);
    sAddStairs(level);
    for (float x : {336, 448, 560}) sAddRib(level, x);

    const Vec3 urn(kCellar.maxs.x - 48, kAxis, kCellar.mins.z);
    level.AddBlock(kAshlar, {urn - Vec3(32, 64, 0), urn + Vec3(48, 64, 24)});
    sAddCutBlock(level, kLimewash, {urn + Vec3(-20, -20, 24), urn + Vec3(20, 20, 52)});
    // Points 1, 3, 5 and 7 of the profile lie on the urn, the others pull it. Halfway up the belly
    // the radius is 8 / 4 + 26 / 2 + 9 / 4 = 17.25, not 26.
    AddLathe(level, "Villa/gold", urn + Vec3(0, 0, 52),
             {{10, 0}, {2, 4}, {8, 10}, {26, 30}, {9, 40}, {5, 46}, {12, 50}});
    AddBrazier(level, urn + Vec3(-12, 46, 24));
    AddBrazier(level, urn + Vec3(-12, -46, 24));
}

}  // namespace content::sample

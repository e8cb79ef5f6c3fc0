/*
 * Builds what is seen of the house from the yard: the open-air rooms, the arcade with its roof,
 * the upper storey, the west wing and the tower with its belfry. The width of the yard is divided
 * into equal bays, and the arcade and the upper windows both count along them, so they stay in
 * line when the plan changes. Windows, roofs and columns come from small helpers that the larger
 * parts share.
 */
#include "content/sample/Curves.h"
#include "content/sample/Plan.h"
#include "content/sample/Villa.h"

namespace content::sample {
namespace {

constexpr Vec3 kUp{0, 0, 1}, kSouth{0, -1, 0}, kEast{1, 0, 0};
constexpr float kWest = kYard.mins.x, kBack = kYard.maxs.y, kWidth = kYard.maxs.x - kYard.mins.x;
constexpr float kStorey = kYard.maxs.z;
constexpr int kBays = 7;
constexpr float kBay = kWidth / kBays;
const SSkin kRoof("Villa/roof", 72);

void sAddRooms(CLevelBuilder& level) {
    const SSkin sky = Sky("Sample/Sky");
    // The yard gets an empty skin for its ceiling and the box above it an empty one for its floor.
    // They meet at kStorey and so form one open space. The yard's south and east sides keep the
    // sky; the other two become house walls.
    SRoom& yard = level.AddRoom(kYard, sky, kPaving, {});
    yard.skins[kMinX] = yard.skins[kMaxY] = kPlaster;
    level.AddRoom({{-640, -640, kStorey}, {640, kBack, 512}}, sky, {}, sky);
}

void sAddWindow(CLevelBuilder& level, const Vec3& centre, const Vec3& facing) {
    constexpr float kSize = 48;
    // `facing` must have length 1: it also serves as the offset that lifts the picture 1 unit off
    // the wall.
    level.AddQuad("Decor/window", QuadFacing(centre + facing, facing, kSize, kSize));
    // The sill is 32 wide, a little more than the picture's middle part between the shutters,
    // which takes up 68 of 128 pixels, or about 25 units.
    const Vec3 halfSill = Cross(kUp, facing) * 16, bottom = centre - kUp * (kSize / 2);
    SBox sill;
    sill.Add(bottom - halfSill);
    sill.Add(bottom + halfSill + facing * 4 - kUp * 4);
    level.AddBlock(kTrim, sill);
}

/// A slope that rises from the edge `eaves`, with boards below it.
void sAddRoof(CLevelBuilder& level, const Vec3& eaves, const Vec3& along, const Vec3& slope) {
    const Vec3 thickness = kUp * 4, under = eaves - thickness;
    // A quad faces along the cross product of its two edges, so `along` times `slope` has to point
    // upwards: east with a slope to the north, north with a slope to the west. Swapped edges would
    // turn the tiles to face down.
    level.AddQuad(kRoof, {eaves, along, slope});
    level.AddQuad(kRoof, {under, along, thickness});
    // Starts from the far end and runs backwards, which turns this copy of the slope to face
    // downwards.
    level.AddQuad(kPlanks, {under + along, -along, slope});
}

void sAddColumn(CLevelBuilder& level, const Vec3& foot, float height) {
    constexpr float kSlab = 6;
    const Vec3 half(10, 10, 0);
    const float top = height - kSlab;
    level.AddBlock(kLimewash, {foot - half, foot + half + kUp * kSlab});
    level.AddBlock(kLimewash, {foot - half + kUp * top, foot + half + kUp * height});
    // Each of the three profiles starts at the radius and height where the one before ended, so
    // the shaft has no steps. Change such a pair of points together.
    AddLathe(level, "Villa/limewash", foot, {{8, kSlab}, {11, kSlab + 3}, {7, kSlab + 5}});
    AddLathe(level, "Villa/limewash", foot, {{7, kSlab + 5}, {7.5f, top / 2}, {5.5f, top - 9}});
    AddLathe(level, "Villa/limewash", foot, {{5.5f, top - 9}, {6, top - 3}, {10, top}});
}

void sAddArcade(CLevelBuilder& level) {
    constexpr float kSpring = 84, kFrieze = 128, kEaves = 8, kPier = 16, kRear = kArcadeFront + kPier;
    // Seven bays need eight columns, so the last pass adds its column and pier and leaves before
    // the arch.
    for (int i = 0; i <= kBays; i++) {
        const float x = kWest + i * kBay;
        sAddColumn(level, {x, kArcadeFront + kPier / 2, 0}, kSpring);
        level.AddBlock(kPlaster, {{x - kPier / 2, kArcadeFront, kSpring}, {x + kPier / 2, kRear, kFrieze}});
        if (i == kBays) break;
        // The arch spans the gap between two piers. Its crown, kSpring plus half that gap, must
        // stay below the frieze at 128, which limits a bay to 104 units.
        const SArch arch{{x + kBay / 2, kArcadeFront, kSpring}, kSouth, (kBay - kPier) / 2};
        AddArch(level, kPlaster, kPlaster, arch, kPier, kFrieze);
        // Picks bays 1 and 5. Bay 3 is odd as well, but it is the middle one and is left free.
        if (i % 2 == 1 && i != kBays / 2) sAddWindow(level, {arch.centre.x, kBack, 68}, kSouth);
    }
    level.AddBlock(kLimewash, {{kWest, kArcadeFront - 1, kFrieze}, {kYard.maxs.x, kRear, kStorey - 2}});
    level.AddWall(kPlanks, BoxSide({{kWest, kRear, 0}, kYard.maxs - kUp * 4}, kCeiling, true));
    // The depth of the slope makes up for the overhang, so the roof ends exactly at the back wall,
    // at kStorey + 60. The upper wall must begin no higher than that, or a gap would open between
    // them.
    sAddRoof(level, {kWest, kArcadeFront - kEaves, kStorey - 2}, kEast * kWidth,
             {0, kBack - kArcadeFront + kEaves, 62});
}

void sAddUpperStorey(CLevelBuilder& level) {
    constexpr float kSill = 200, kEaves = 288;
    level.AddWall(kPlaster, {{kWest, kBack, kSill}, kEast * kWidth, kUp * (kEaves - kSill)});
    for (int i = 0; i < kBays; i++) sAddWindow(level, {kWest + (i + 0.5f) * kBay, kBack, 244}, kSouth);
    sAddRoof(level, {kWest, kBack - 16, kEaves - 6}, kEast * kWidth, {0, 160, 90});
}

void sAddWestWing(CLevelBuilder& level) {
    for (float y : {-176, -64, 48}) sAddWindow(level, {kWest, y, 76}, kEast);
    level.AddBlock(kAshlar, {{kWest - 4, kYard.mins.y, 0}, {kWest + 4, kArcadeFront, 24}});
    sAddRoof(level, {kWest + 12, kYard.mins.y, kStorey - 4}, {0, kBack - kYard.mins.y, 0}, {-110, 0, 62});
}

/// Four corner piers with open arches between them, under a tiled cap.
void sAddBelfry(CLevelBuilder& level, const SBox& box) {
    constexpr float kPier = 28;
    const Vec3 centre = box.Centre();
    // Half the width in x is used in y as well, so the box has to be square in plan.
    const float half = box.Size().x / 2, spring = box.mins.z + 36;
    for (int side = kMinX; side <= kMaxY; side++) {
        // Adding the direction a quarter turn on gives a corner: east (1, 0) and north (0, 1) make
        // (1, 1). Four sides thus give four different corners.
        const Vec3 out = OutwardNormal(side), diagonal = out + Cross(kUp, out);
        SBox pier;
        pier.Add(Vec3(centre.x, centre.y, box.mins.z) + diagonal * half);
        pier.Add(Vec3(centre.x, centre.y, box.maxs.z) + diagonal * (half - kPier));
        level.AddBlock(kAshlar, pier);
        // With the tower's box, 112 wide and 80 high, the opening is 28 to each side and the crown
        // is 36 + 28 = 64 above the floor.
        const SArch arch{Vec3(centre.x, centre.y, spring) + out * half, out, half - kPier};
        AddArch(level, kAshlar, kAshlar, arch, kPier, box.maxs.z);
    }

    const Vec3 top(centre.x, centre.y, box.maxs.z), eaves(half + 8, half + 8, 0);
    level.AddBlock(kTrim, {top - eaves, top + eaves + kUp * 8});
    AddLathe(level, "Villa/roof", top + kUp * 8, {{half + 6, 0}, {half * 0.9f, 50}, {4, 62}}, 5);
    // Starts 2 units below the roof's tip and is wider there, 5 against 4, so it covers the open
    // end.
    AddLathe(level, "Villa/gold", top + kUp * 68, {{5, 0}, {8, 8}, {2, 12}, {1, 20}, {0.2f, 30}});
}

void sAddTower(CLevelBuilder& level) {
    constexpr SBox kShaft{{kYard.maxs.x, 176, -96}, {kYard.maxs.x + 112, kBack, 300}};
    const Vec3 ledge(4, 4, 0), corner(kShaft.mins.x, kShaft.mins.y, kShaft.maxs.z);
    level.AddBlock(kAshlar, kShaft);
    level.AddBlock(kTrim, {corner - ledge, kShaft.maxs + ledge + kUp * 8});
    // The ledge takes up the first 8 units above the shaft, so the belfry stands on it, from 308
    // to 388.
    sAddBelfry(level, {corner + kUp * 8, kShaft.maxs + kUp * 88});
    sAddWindow(level, {kShaft.Centre().x, kShaft.mins.y, 220}, kSouth);
}

}  // namespace

void AddHouseFronts(CLevelBuilder& level) {
    sAddRooms(level);
    sAddArcade(level);
    sAddUpperStorey(level);
    sAddWestWing(level);
    sAddTower(level);
}

}  // namespace content::sample

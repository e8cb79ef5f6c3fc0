/*
 * Builds the hall behind the yard: its room and doorway, the fireplace, a framed mirror, the
 * braziers, a rug and hangings. Most positions are measured from the hall's walls, so they follow
 * the plan, while a few along the west wall and the floor are fixed numbers. A fire is made of
 * three things that must be moved together: flame quads, a corona effect and a flickering point
 * light.
 */
#include "content/sample/Curves.h"
#include "content/sample/Plan.h"
#include "content/sample/Villa.h"

namespace content::sample {
namespace {

constexpr Vec3 kUp{0, 0, 1}, kSouth{0, -1, 0}, kEast{1, 0, 0};
constexpr float kNorthWall = kHall.maxs.y;
const SSkin kChequer("Villa/chequer", 96), kGold("Villa/gold", 32), kIron("Villa/iron", 32);

void sAddRooms(CLevelBuilder& level) {
    constexpr float kHalfDoor = 32, kSpring = 76, kTop = 116;
    level.AddRoom(kHall, kAshlar, kChequer, kPlanks);
    level.AddRoom({{-kHalfDoor, kYard.maxs.y, 0}, {kHalfDoor, kHall.mins.y, kTop}}, kLimewash);
    // The arch fills the top of the passage. Its crown is at 76 + 32 = 108, which has to stay
    // below the passage's ceiling at 116.
    AddArch(level, kPlaster, kAshlar, {{0, kYard.maxs.y, kSpring}, kSouth, kHalfDoor},
            kHall.mins.y - kYard.maxs.y, kTop);
    // Beams at x = -168, -56, 56 and 168, hanging 16 below the ceiling.
    for (float x = -168; x <= 168; x += 112)
        level.AddBlock(kPlanks,
                       {{x - 8, kHall.mins.y, kHall.maxs.z - 16}, {x + 8, kNorthWall, kHall.maxs.z}});
}

/// Two crossed sheets of flame, standing on `foot`.
void sAddFlames(CLevelBuilder& level, const Vec3& foot, float width, float height) {
    // Each sheet is turned about 27 degrees from due south, one to either side, so both show their
    // face to someone standing in front. Their effector has no lightmap layer, hence the flag.
    for (const Vec3& facing : {Vec3(1, -2, 0), Vec3(-1, -2, 0)})
        level.AddQuad("Sample/Fire", QuadFacing(foot + kUp * (height / 2), facing, width, height))
            .lightmapped = false;
}

void sAddFireplace(CLevelBuilder& level) {
    constexpr float kFront = kNorthWall - 36, kOpening = 36, kSide = 56, kSpring = 32, kMantel = 80;
    level.AddBlock(kLimewash, {{-kSide - 8, kFront - 16, 0}, {kSide + 8, kNorthWall, 4}});
    level.AddBlock(kBrick, {{-kSide, kFront, 4}, {-kOpening, kNorthWall, kMantel}});
    level.AddBlock(kBrick, {{kOpening, kFront, 4}, {kSide, kNorthWall, kMantel}});
    // The arch springs at 32 and is 36 in radius, so its crown at 68 leaves 12 units of brick
    // below the mantel.
    const SArch arch{{0, kFront, kSpring}, kSouth, kOpening};
    AddArchFace(level, kBrick, arch, kMantel);
    AddVault(level, kBrick, arch, kNorthWall - kFront);
    // Lies 1 unit in front of the hall's own wall, which would otherwise share its plane and
    // flicker through.
    level.AddWall(kIron, QuadFacing({0, kNorthWall - 1, kMantel / 2}, kSouth, 2 * kOpening, kMantel));
    level.AddBlock(kLimewash, {{-kSide - 4, kFront - 8, kMantel}, {kSide + 4, kNorthWall, kMantel + 8}});
    level.AddBlock(kPlaster, {{-44, kFront + 8, kMantel + 8}, {44, kNorthWall, kHall.maxs.z}});

    level.AddBlock({"Plants/bark", 32}, {{-22, kFront + 4, 4}, {22, kFront + 10, 10}});
    // Turned as they are, sheets 68 wide reach about 30 to each side and 15 to front and back.
    // That fits the opening of 36 each way and the depth of 36; wider flames would cut into the
    // brick.
    sAddFlames(level, {0, kFront + 18, 8}, 68, 52);
    level.AddEffect("Sample/Corona", {0, kFront + 2, 22}, {0.5f, 0.25f, 0.08f});
    // The light stands 28 units out in the room, because from inside the hearth it could not reach
    // the front of the chimney piece.
    level.lights.points.push_back({{0, kFront - 28, 44}, {1.2f, 0.78f, 0.38f}, 420, kHearthFlicker});
}

void sAddMirror(CLevelBuilder& level) {
    constexpr float kWall = kHall.mins.x, kFrame = 6;
    constexpr SBox kGlass{{kWall, 420, 16}, {kWall + 2, 560, 120}};
    level.AddQuad("Sample/Mirror", BoxSide(kGlass, kMaxX, false)).lightmapped = false;
    // One bar for each edge of the glass. The uprights use the grown box and take the corners, z
    // 10 to 126; the rails keep the glass's own width, y 420 to 560, and fit between them without
    // overlap. `side ^ 1` is the opposite side, so each bar runs from the frame's outer edge to
    // the glass.
    for (int side = kMinY; side <= kCeiling; side++) {
        SBox bar = kGlass.Grown(side < kFloor ? kFrame : 0);
        bar.mins.x = kWall;
        bar.maxs.x = kWall + 4;
        bar.Side(side) = kGlass.Grown(kFrame).Side(side);
        bar.Side(side ^ 1) = kGlass.Side(side);
        level.AddBlock(kGold, bar);
    }
}

}  // namespace

void AddBrazier(CLevelBuilder& level, const Vec3& foot) {
    constexpr float kHeight = 56;
    AddLathe(level, "Villa/iron", foot, {{10, 0}, {1, 2}, {1.5f, 16}, {2.5f, 30}, {1.5f, kHeight - 8}});
    // The bowl begins 8 below its origin with radius 1.5, exactly where the iron stem ends.
    AddLathe(level, "Villa/gold", foot + kUp * kHeight, {{1.5f, -8}, {9, -7}, {10, 0}, {5, -1}, {0.1f, -1}});
    sAddFlames(level, foot + kUp * kHeight, 26, 28);
    level.AddEffect("Sample/Corona", foot + kUp * (kHeight + 8), {0.6f, 0.36f, 0.14f});
    level.lights.points.push_back({foot + kUp * (kHeight + 16), {0.8f, 0.58f, 0.3f}, 240, kTorchFlicker});
}

void AddHall(CLevelBuilder& level) {
    sAddRooms(level);
    sAddFireplace(level);
    sAddMirror(level);
    // Raised half a unit so that it does not share a plane with the floor; the hangings stand 1
    // unit off their walls for the same reason.
    level.AddQuad("Decor/rug", QuadFacing({0, 456, 0.5f}, kUp, 136, 200));
    for (float side : {-1, 1}) {
        AddBrazier(level, {side * 176, kNorthWall - 32, 0});
        level.AddQuad("Decor/hanging", QuadFacing({side * 112, kNorthWall - 1, 92}, kSouth, 56, 88));
    }
    AddBrazier(level, {176, 368, 0});
    level.AddQuad("Decor/hanging", QuadFacing({kHall.mins.x + 1, 360, 92}, kEast, 56, 88));
}

}  // namespace content::sample

/*
 * Furnishes the yard and its surroundings: fountain, parapet, tree, creepers, potted shrubs and
 * cypresses. Round things are lathe profiles, lists of radius and height measured from a foot
 * point, and flat ones are blocks or quads. AddGarden places them all, partly from the shared plan
 * and partly from coordinates given here that have to agree with the house fronts.
 */
#include "content/sample/Curves.h"
#include "content/sample/Plan.h"
#include "content/sample/Villa.h"
#include "foundation/ScalarMath.h"

namespace content::sample {
namespace {

constexpr Vec3 kUp{0, 0, 1};
constexpr const char* kMarble = "Villa/limewash";

/// A level disc that shows its texture once.
void sAddWater(CLevelBuilder& level, const Vec3& centre, float radius) {
    constexpr int kCorners = 24;
    std::vector<SLevelFile::SVertex> vertices;
    std::vector<int> indices;
    for (int i = 0; i < kCorners; i++) {
        const Vec3 out(std::cos(i * kTwoPi / kCorners), -std::sin(i * kTwoPi / kCorners), 0);
        // `out` has length 1, so the texture coordinates run from 0 to 1 and the disc cuts the
        // largest circle out of the picture, whatever the radius. The minus on the sine makes the
        // corners run clockwise as seen from above.
        vertices.push_back({centre + out * radius, {0.5f + out.x / 2, 0.5f + out.y / 2}});
        // A fan round corner 0: from the third corner on, each new one closes a triangle with the
        // one before, 22 in all.
        if (i >= 2) indices.insert(indices.end(), {0, i - 1, i});
    }
    level.AddMesh("Sample/Water", vertices, indices);
}

void sAddFountain(CLevelBuilder& level) {
    AddLathe(level, "Villa/trim", kFountain, {{86, 0}, {86, 2}, {86, 4}}, 4);
    AddLathe(level, "Villa/trim", kFountain, {{86, 4}, {80, 4}, {74, 4}}, 4);
    AddLathe(level, "Villa/ashlar", kFountain, {{75, 4}, {71, 9}, {75, 16}}, 4);
    AddLathe(level, "Villa/trim", kFountain, {{75, 16}, {79, 20}, {73, 20}, {64, 21}, {66, 12}}, 3);
    // The radius of 68 reaches past the rim's inner end at 66, so the edge of the water is hidden
    // in the stone. The upper bowl does the same with 24.5 against 23.
    sAddWater(level, kFountain + kUp * 15, 68);

    AddLathe(level, kMarble, kFountain, {{14, 14}, {6, 18}, {8, 24}, {11, 30}, {5, 37}});
    AddLathe(level, kMarble, kFountain, {{5, 37}, {22, 37}, {27, 47}, {27, 50}, {23, 47}});
    sAddWater(level, kFountain + kUp * 47.5f, 24.5f);
    // The stem starts just below the upper water at 47.5 and takes its tip from the plan's spout
    // height.
    AddLathe(level, kMarble, kFountain, {{5, 47}, {2, 51}, {4, 55}, {6, 59}, {1, kFountainSpout.z}});
}

void sAddParapet(CLevelBuilder& level) {
    constexpr float kHeight = 28, kThickness = 12;
    const Vec3 &low = kYard.mins, &high = kYard.maxs, lip(2, 2, 0);
    // The first wall stops 16 short of the east edge and the second begins 12 short of it. Their
    // caps stand out by 2 on each side and so meet exactly, at high.x - 14. The second wall ends
    // at y = 176, level with the tower's south face.
    for (const SBox& wall : {SBox{low, {high.x - kThickness - 4, low.y + kThickness, kHeight}},
                             SBox{{high.x - kThickness, low.y, 0}, {high.x, 176, kHeight}}}) {
        level.AddBlock(kAshlar, wall);
        level.AddBlock(kTrim, {wall.mins - lip + kUp * kHeight, wall.maxs + lip + kUp * 4});
    }
}

void sAddPottedShrub(CLevelBuilder& level, const Vec3& foot) {
    AddLathe(level, "Villa/clay", foot, {{7, 0}, {13, 10}, {11, 17}, {15, 21}, {8, 20}});
    // The shrub starts at height 19, below the pot's rim at 21, so no gap shows between them.
    AddLathe(level, "Plants/hedge", foot + kUp * 19, {{5, 0}, {15, 2}, {15, 13}, {14, 26}, {0.1f, 27}}, 2);
}

void sAddCypress(CLevelBuilder& level, const Vec3& foot, float height) {
    const float radius = height / 12;
    AddLathe(level, "Plants/cypress", foot,
             {{radius / 2, 0},
              {radius * 1.1f, height * 0.1f},
              {radius, height * 0.4f},
              {radius * 0.85f, height * 0.75f},
              {0.5f, height}},
             2);
}

void sAddTree(CLevelBuilder& level) {
    AddLathe(level, "Villa/trim", kTree, {{40, 0}, {42, 10}, {34, 8}}, 2);
    AddLathe(level, "Plants/hedge", kTree, {{35, 7}, {28, 18}, {1, 14}}, 4);
    level.AddEffect("Sample/Tree", kTree);
}

void sAddCreepers(CLevelBuilder& level) {
    constexpr Vec3 kSouth{0, -1, 0};
    for (float x : {-240, -48, 144})
        level.AddQuad("Sample/Creeper", QuadFacing({x, kArcadeFront - 3, 108}, kSouth, 84, 76));
    // Spans y from 76 to 180, just clear of the west wing's last window, which ends at 72.
    level.AddQuad("Sample/Creeper", QuadFacing({kYard.mins.x + 2, 128, 92}, {1, 0, 0}, 104, 104));
}

}  // namespace

void AddGarden(CLevelBuilder& level) {
    sAddFountain(level);
    sAddParapet(level);
    sAddTree(level);
    sAddCreepers(level);
    for (float x : {-240, -144, 144, 240}) sAddPottedShrub(level, {x, kArcadeFront - 24, 0});
    for (const Vec3& top :
         {Vec3(430, 90, 230), Vec3(500, 30, 190), Vec3(-170, -400, 200), Vec3(-250, -350, 230)})
        sAddCypress(level, {top.x, top.y, -96}, top.z + 96);
}

}  // namespace content::sample

/*
 * Assembles a small level in a builder, compiles it and then sets the objects on the compiled
 * file. The order in which surfaces are added matters, because EMixedSurface numbers them by it.
 */
#include "tests/support/MixedLevel.h"

content::SLevelFile MixedLevel() {
    using namespace content;
    CLevelBuilder level;
    level.AddRoom({{0, 0, 0}, {256, 256, 128}}, "wall", "floor", Sky("day"));
    // The rooms meet at x = 256, over 96 to 160 in y and 0 to 96 in z.
    level.AddRoom({{256, 96, 0}, {320, 160, 96}}, "wall");

    level.AddQuad("flag", QuadFacing({200, 60, 80}, {-1, 0, 0}, 32, 32));
    std::vector<Vec3> arch;
    // Three rows of three control points, one row to a height.
    for (float z : {40.0f, 60.0f, 80.0f})
        arch.insert(arch.end(), {{200, 220, z}, {120, 190, z}, {200, 160, z}});
    level.AddPatch("arch", 3, arch);
    level.AddMesh("rock", {{{180, 140, 40}}, {{180, 128, 60}}, {{180, 116, 40}}}, {0, 1, 2});
    level.AddEffect("lamp", {150, 128, 100});
    level.AddEffect("oak", {220, 128, 0});
    level.AddQuad("mist", QuadFacing({128, 128, 15}, {0, 0, 1}, 256, 256)).fineCells = 2;
    level.AddSubModel().AddQuad("door", QuadFacing({250, 128, 48}, {-1, 0, 0}, 64, 96));

    level.AddFog("mist", {{0, 0, 0}, {256, 256, 16}});
    level.AddSoundVolume("cave", {{256, 96, 0}, {320, 160, 96}});
    level.lights.ambient = {0.25f, 0.25f, 0.25f};
    level.lights.points.push_back({{128, 128, 64}, {1, 0.5f, 0}, 200, 3});
    level.lightmapTexelSize = 128;
    level.fogCells = 0;

    SLevelFile file = level.Compile();
    file.objects = ToBytes("the host's own");
    return file;
}

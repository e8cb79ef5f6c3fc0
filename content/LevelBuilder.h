#pragma once

#include "content/level/Lighting.h"

namespace content {

/// Builds a level from boxes: its tree, visibility rows, lightmaps, light styles and light grid.
///
///     CLevelBuilder level;
///     level.AddRoom({{0, 0, 0}, {512, 512, 256}}, "brick", "tiles", Sky("day"));
///     level.AddRoom({{512, 192, 0}, {544, 320, 128}}, "brick");  // a doorway
///     level.AddRoom({{544, 0, 0}, {800, 512, 192}}, "plaster");
///     level.AddQuad("poster", QuadFacing({799, 256, 96}, {-1, 0, 0}, 64, 64));
///     level.lights.ambient = {0.2f, 0.2f, 0.2f};
///     level.lights.points.push_back({{256, 256, 128}, {2, 1.6f, 1}, 600});
///     host::SaveFile("Levels/house.llv", level.Build());
///
/// Surfaces are numbered in this order: the world's shapes as they were added, the rooms' walls, the
/// sub-models' shapes. A shape that lies in no room is never seen; a level without rooms is one open space.
class CLevelBuilder : public CShapes {
public:
    /// Rooms are clusters 0, 1, 2... The reference stays valid.
    SRoom& AddRoom(const SBox& box, const SSkin& walls, const SSkin& floor, const SSkin& ceiling);
    /// Without a skin, the room has no walls to be seen.
    SRoom& AddRoom(const SBox& box, const SSkin& skin = {}) { return AddRoom(box, skin, skin, skin); }

    /// A surface is fogged by the first volume that it reaches into. The fog's own top is a quad that
    /// you add, just inside the box.
    void AddFog(const std::string& effector, const SBox& box) { mFogs.push_back({effector, box}); }
    /// A brush that takes its sound environment from the effector.
    void AddSoundVolume(const std::string& effector, const SBox& box) {
        mSoundVolumes.push_back({effector, box});
    }
    /// The shapes of brush model "*1", "*2"... The file's record gives the host its box and surface range.
    CShapes& AddSubModel() { return mSubModels.emplace_back(); }

    /// The world's shapes and the rooms' walls: all that a light function of your own has to reckon with.
    CShapes WithWalls() const;

    SLevelFile Compile() const;
    Bytes Build() const { return Compile().Build(); }

    /// Baked into lightmaps and the light grid. A level with no light of any kind gets neither.
    SLights lights;
    LightFunction light;     ///< for the lightmaps, in place of `lights`
    GridFunction gridLight;  ///< for the light grid, in place of `lights`
    float lightmapTexelSize = 16;
    int fogCells = 8;  ///< SShape::fineCells of the quads in fog that have no count of their own

private:
    struct SVolume {
        std::string effector;
        SBox box;
    };

    std::deque<SRoom> RoomsOrOpenSpace() const;
    void WriteBrushes(SLevelFile& file) const;
    int FogAround(const SBox& reach) const;

    std::deque<SRoom> mRooms;
    std::deque<CShapes> mSubModels;
    std::vector<SVolume> mFogs, mSoundVolumes;
};

}  // namespace content

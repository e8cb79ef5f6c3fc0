/*
 * Turns boxes, shapes and lights into the tables of a level file. Compile leaves the builder as it
 * is and writes in a fixed order: brushes and tree first, then the world's surfaces, then those of
 * the sub-models, whose ranges start where the world's ends.
 */
#include "content/LevelBuilder.h"

#include "content/level/RoomTree.h"
#include "content/level/SurfaceWriter.h"

namespace content {

SRoom& CLevelBuilder::AddRoom(const SBox& box, const SSkin& walls, const SSkin& floor, const SSkin& ceiling) {
    SRoom& room = mRooms.emplace_back();
    room.box = box;
    room.skins = {walls, walls, walls, walls, floor, ceiling};
    // The cluster is the room's index in mRooms, a deque, so growth leaves earlier references
    // valid.
    room.cluster = int(mRooms.size()) - 1;
    return room;
}

std::deque<SRoom> CLevelBuilder::RoomsOrOpenSpace() const {
    constexpr float kMargin = 1024;
    if (!mRooms.empty()) return mRooms;
    SRoom space;
    space.box.Add(Vec3(0, 0, 0));
    for (const SShape& shape : Shapes()) space.box.Add(shape.Bounds());
    space.box = space.box.Grown(kMargin);
    return {space};
}

void CLevelBuilder::WriteBrushes(SLevelFile& file) const {
    for (const SVolume& fog : mFogs) file.fogs.push_back({fog.effector, file.AddBoxBrush(fog.box, 0)});
    for (const SVolume& volume : mSoundVolumes)
        file.AddBoxBrush(volume.box, SLevelFile::kSoundEnvironment, file.FindTexInfo(volume.effector));
    for (const SBox& block : Blocks()) file.AddBoxBrush(block, SLevelFile::kSolid);
}

// The result indexes file.fogs too, since WriteBrushes adds the fogs in the order of mFogs; -1
// means no fog.
int CLevelBuilder::FogAround(const SBox& reach) const {
    const auto fog =
        std::ranges::find_if(mFogs, [&](const SVolume& volume) { return volume.box.Touches(reach); });
    return fog == mFogs.end() ? -1 : int(fog - mFogs.begin());
}

CShapes CLevelBuilder::WithWalls() const {
    CShapes world = *this;
    // Takes mRooms itself, so the open space of a level without rooms gets no walls.
    CRoomGraph(mRooms).AddWalls(world);
    return world;
}

SLevelFile CLevelBuilder::Compile() const {
    const std::deque<SRoom> rooms = RoomsOrOpenSpace();
    const CRoomGraph graph(rooms);
    const CLightBaker baker(lights, graph, Blocks());

    SLevelFile file;
    WriteBrushes(file);
    BuildRoomTree(file, rooms);
    file.clusters = graph.Visibility();

    const CShapes world = WithWalls();
    // A light function of your own wins; with none and dark lights, the empty function is passed
    // on.
    CSurfaceWriter surfaces(file, baker, light || lights.IsDark() ? light : baker.Light(kNoStyle),
                            lightmapTexelSize, fogCells);
    std::vector<SBox> reach;
    // reach[i] belongs to shape i of the world, in the order in which the surfaces are written.
    for (const SShape& shape : world.Shapes())
        surfaces.Write(shape, FogAround(reach.emplace_back(ReachOf(shape))));
    FillLeaves(file, reach);

    // Has to precede the sub-models, as it counts the surfaces written so far.
    file.subModels.emplace_back().numSurfaces = int(file.surfaces.size());
    for (const SRoom& room : rooms) file.subModels[0].box.Add(room.box);
    for (const CShapes& shapes : mSubModels) {
        SLevelFile::SSubModel& model = file.subModels.emplace_back();
        model.firstSurface = int(file.surfaces.size());
        // Counts shapes, which relies on Write adding one surface for each.
        model.numSurfaces = int(shapes.Shapes().size());
        for (const SShape& shape : shapes.Shapes()) {
            surfaces.Write(shape, -1);
            model.box.Add(shape.Bounds());
        }
    }

    if (gridLight)
        WriteLightGrid(file, graph, gridLight);
    else if (!lights.IsDark())
        WriteLightGrid(file, graph, [&](const Vec3& point) { return baker.GridLight(point); });
    return file;
}

}  // namespace content

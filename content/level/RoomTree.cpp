/*
 * Builds the tree that divides space into rooms and solid. BuildRoomTree cuts the box around all
 * rooms along wall planes until no wall crosses a cell, and each such cell becomes a leaf.
 * FillLeaves then drops surfaces and brushes down the finished tree to find the leaves they meet.
 * It starts at node 0, so the tree must be built first, into a file without nodes, and the brushes
 * must be complete by then.
 */
#include "content/level/RoomTree.h"

#include <climits>

namespace content {
namespace {

using Rooms = std::vector<const SRoom*>;

// The margin puts the outermost walls strictly inside the root cell, so that they are cut too and
// leave solid leaves around the rooms.
constexpr float kOuterWallThickness = 64;
constexpr size_t kCutsTriedPerAxis = 9;
/// Cutting a room in two is as bad as this much imbalance.
constexpr int kSplitCost = 4;

struct SCut {
    int axis = -1;
    float at = 0;
};

// A room on one side shifts the balance by one; a room that is cut cancels out there and pays
// kSplitCost instead. Three rooms in front, one behind and one cut cost |3 - 1| + 4 = 6.
int sCost(const Rooms& rooms, SCut cut) {
    int balance = 0, split = 0;
    for (const SRoom* room : rooms) {
        const bool front = room->box.maxs[cut.axis] > cut.at, back = room->box.mins[cut.axis] < cut.at;
        balance += front - back;
        split += front && back;
    }
    return std::abs(balance) + kSplitCost * split;
}

/// No cut (axis -1) when no wall passes through the cell.
SCut sChooseCut(const Rooms& rooms, const SBox& cell) {
    SCut best;
    int leastCost = INT_MAX;
    for (int axis = 0; axis < 3; axis++) {
        // Walls on the cell's border are left out. Each cut therefore makes both halves smaller
        // than the cell, and the recursion ends.
        std::vector<float> walls;
        for (const SRoom* room : rooms)
            for (float wall : {room->box.mins[axis], room->box.maxs[axis]})
                if (wall > cell.mins[axis] && wall < cell.maxs[axis]) walls.push_back(wall);
        std::ranges::sort(walls);

        // Spreads at most kCutsTriedPerAxis tries over the sorted walls: 8 walls are all tried,
        // while 20 give step 3 and the tries 1, 4, 7, 10, 13, 16 and 19.
        const size_t step = walls.size() / kCutsTriedPerAxis + 1;
        for (size_t i = step / 2; i < walls.size(); i += step) {
            const int cost = sCost(rooms, {axis, walls[i]});
            if (cost < leastCost) leastCost = cost, best = {axis, walls[i]};
        }
    }
    return best;
}

int sAddLeaf(SLevelFile& file, const SRoom* room, const SBox& cell) {
    SLevelFile::SLeaf& leaf = file.leaves.emplace_back();
    leaf.box = cell;
    leaf.contents = room ? room->contents : SLevelFile::kSolid;
    if (room) {
        leaf.cluster = room->cluster;
        leaf.area = room->area;
    } else {
        file.AddBoxBrush(cell, SLevelFile::kSolid);
    }
    // Leaf 0 is returned as -1, leaf 1 as -2, so that leaves can't be confused with node numbers,
    // which start at 0.
    return -int(file.leaves.size());
}

/// Returns the child number of the cell.
int sBuildCell(SLevelFile& file, Rooms rooms, const SBox& cell) {
    // The list is passed by value, so thinning it here leaves the caller's list whole for the
    // other child.
    std::erase_if(rooms, [&](const SRoom* room) { return !room->box.Overlaps(cell); });
    const SCut cut = sChooseCut(rooms, cell);
    // With no wall inside the cell, a room that overlaps it fills it. Rooms don't overlap, so at
    // most one is left.
    if (cut.axis < 0) return sAddLeaf(file, rooms.empty() ? nullptr : rooms[0], cell);

    const int node = int(file.nodes.size());
    file.nodes.push_back({file.FindPlane(OutwardNormal(cut.axis * 2 + 1), cut.at), {}, cell});
    for (int child = 0; child < 2; child++) {
        SBox half = cell;
        // Child 0 gets the part above the cut, by raising its lower side; child 1 gets the part
        // below.
        half.Side(cut.axis * 2 + child) = cut.at;
        const int number = sBuildCell(file, rooms, half);
        // The child is built before nodes is indexed, because the recursion appends to that vector
        // and can move its elements.
        file.nodes[node].children[child] = number;
    }
    return node;
}

/// Appends `item` to the list of each leaf that `box` meets.
void sSink(const SLevelFile& file, int cell, const SBox& box, int item,
           std::vector<std::vector<int>>& lists) {
    if (cell < 0) return lists[-cell - 1].push_back(item);
    const SLevelFile::SNode& node = file.nodes[cell];
    const SLevelFile::SPlane& plane = file.planes[node.plane];
    // Both tests include equality, so a flat surface lying in the plane goes down both sides. The
    // plane's type serves as an axis index, which requires axial planes.
    if (box.maxs[plane.type] >= plane.dist) sSink(file, node.children[0], box, item, lists);
    if (box.mins[plane.type] <= plane.dist) sSink(file, node.children[1], box, item, lists);
}

SBox sBrushBox(const SLevelFile& file, const SLevelFile::SBrush& brush) {
    SBox box;
    for (int side = 0; side < kNumSides; side++) {
        const float dist = file.planes[file.brushSides[brush.firstSide + side].plane].dist;
        // Even sides face the negative direction, so their plane distance is the negated
        // coordinate: a lower side at -32 has distance 32. The brush's first sides must be in the
        // order of the box's side numbers.
        box.Side(side) = side % 2 ? dist : -dist;
    }
    return box;
}

}  // namespace

void BuildRoomTree(SLevelFile& file, const std::deque<SRoom>& rooms) {
    Rooms all;
    SBox world;
    for (const SRoom& room : rooms) {
        all.push_back(&room);
        world.Add(room.box);
    }
    sBuildCell(file, all, world.Grown(kOuterWallThickness));
}

void FillLeaves(SLevelFile& file, const std::vector<SBox>& reach) {
    std::vector<std::vector<int>> faces(file.leaves.size()), brushes(file.leaves.size());
    for (size_t surface = 0; surface < reach.size(); surface++)
        sSink(file, 0, reach[surface], int(surface), faces);
    // The brush is shrunk a little; otherwise the inclusive tests in sSink would also list it in
    // leaves it merely touches.
    for (size_t brush = 0; brush < file.brushes.size(); brush++)
        sSink(file, 0, sBrushBox(file, file.brushes[brush]).Grown(-0.25f), int(brush), brushes);

    for (size_t i = 0; i < file.leaves.size(); i++) {
        SLevelFile::SLeaf& leaf = file.leaves[i];
        // A leaf without a cluster draws nothing and drops its faces, but it keeps its brushes.
        if (leaf.cluster < 0) faces[i].clear();
        leaf.firstFace = int(file.leafFaces.size());
        leaf.numFaces = int(faces[i].size());
        file.leafFaces.insert(file.leafFaces.end(), faces[i].begin(), faces[i].end());
        leaf.firstBrush = int(file.leafBrushes.size());
        leaf.numBrushes = int(brushes[i].size());
        file.leafBrushes.insert(file.leafBrushes.end(), brushes[i].begin(), brushes[i].end());
    }
}

}  // namespace content

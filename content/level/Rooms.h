#pragma once

#include <optional>

#include "content/level/Shapes.h"

namespace content {

/// A box of empty space, and one cluster. Where two rooms touch there is no wall, so a doorway, a window
/// or a corridor is just a small room between two others. Rooms must not overlap.
struct SRoom {
    SBox box;
    std::array<SSkin, kNumSides> skins;  ///< by ESide
    int cluster = 0;
    int area = 0;
    int contents = 0;
    LightFunction light;                 ///< for its walls, in place of the level's light
    std::vector<SShape::SStyle> styles;  ///< for its walls
    std::vector<int> hidden;             ///< clusters to leave out of its row although they can be seen
};

/// How rooms join up, and what follows from that.
class CRoomGraph {
public:
    /// Where a ray meets its first wall.
    struct SHit {
        float distance;
        const SSkin* skin;
    };

    /// Throws std::invalid_argument when two rooms overlap.
    explicit CRoomGraph(const std::deque<SRoom>& rooms);

    /// Adds each room's walls, less the openings.
    void AddWalls(CShapes& shapes) const;
    std::vector<SLevelFile::SCluster> Visibility() const;
    /// Nothing when `from` is in no room.
    std::optional<SHit> Trace(const Vec3& from, const Vec3& direction) const;

private:
    struct SOpening {
        int side;
        SBox rectangle;
        int neighbour;
    };

    void Flood(int start, const Vec3& signs, std::vector<int>& reached) const;

    const std::deque<SRoom>& mRooms;
    std::vector<std::vector<SOpening>> mOpenings;
};

}  // namespace content

/*
 * Finds where rooms touch and derives walls, visibility and ray hits from that. The constructor
 * records each shared rectangle as an opening; AddWalls cuts the openings out of the walls, while
 * Flood and Trace pass through them into the neighbour. A room's cluster is used as its index in
 * the deque, so clusters must number the rooms in order from 0. The graph refers to the deque,
 * which must outlive it unchanged.
 */
#include "content/level/Rooms.h"

#include <set>
#include <stdexcept>

namespace content {
namespace {

/// A rectangle on a side, made a box again so that it can overlap others.
SBox sThickened(SBox rectangle, int side) {
    rectangle.mins[side / 2] -= 1;
    rectangle.maxs[side / 2] += 1;
    return rectangle;
}

// Cuts the hole out of each piece by slicing off what sticks out on each side. From a piece 100
// wide with a hole from 40 to 60, the strips 0 to 40 and 60 to 100 go first at full height, then
// the parts below and above the hole. What is left of the piece lies within the hole and is
// dropped.
std::vector<SBox> sSubtract(const std::vector<SBox>& pieces, const SBox& hole, int wallSide) {
    std::vector<SBox> rest;
    for (SBox piece : pieces) {
        if (!sThickened(piece, wallSide).Overlaps(sThickened(hole, wallSide))) {
            rest.push_back(piece);
            continue;
        }
        for (int side = 0; side < kNumSides; side++) {
            if (side % 2 ? piece.Side(side) <= hole.Side(side) : piece.Side(side) >= hole.Side(side))
                continue;
            // The copy keeps the part beyond the hole's edge, and the next line trims that part
            // off the piece, so the strips don't overlap. side ^ 1 is the opposite side.
            rest.emplace_back(piece).Side(side ^ 1) = hole.Side(side);
            piece.Side(side) = hole.Side(side);
        }
    }
    return rest;
}

SBox sMirrored(const SBox& box, const Vec3& signs) {
    SBox mirrored;
    // Adding both corners sorts them again: with sign -1, x from 10 to 20 becomes -20 to -10.
    for (const Vec3& p : {box.mins, box.maxs})
        mirrored.Add(Vec3(p.x * signs.x, p.y * signs.y, p.z * signs.z));
    return mirrored;
}

void sSortUnique(std::vector<int>& numbers) {
    std::ranges::sort(numbers);
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
}

}  // namespace

CRoomGraph::CRoomGraph(const std::deque<SRoom>& rooms) : mRooms(rooms), mOpenings(rooms.size()) {
    // Each pair is visited in both orders, so each of the two rooms gets its own record of the
    // opening.
    for (const SRoom& room : rooms) {
        for (const SRoom& other : rooms) {
            if (&room == &other || !room.box.Touches(other.box)) continue;
            if (room.box.Overlaps(other.box)) throw std::invalid_argument("two rooms overlap");
            const SBox contact = room.box.Intersection(other.box);
            // Thickening gives the flat contact a depth, so its shortest edge is above 0 just when
            // the contact has an area. Rooms that meet at an edge or a corner get no opening.
            for (int side = 0; side < kNumSides; side++)
                if (room.box.Side(side) == other.box.Side(side ^ 1) &&
                    sThickened(contact, side).ShortestEdge() > 0)
                    mOpenings[room.cluster].push_back({side, contact, other.cluster});
        }
    }
}

void CRoomGraph::AddWalls(CShapes& shapes) const {
    for (const SRoom& room : mRooms) {
        for (int side = 0; side < kNumSides; side++) {
            // A side whose skin has no effector gets no wall at all.
            if (room.skins[side].effector.empty()) continue;
            std::vector<SBox> pieces{room.box};
            // Moving the opposite side onto this one flattens the room's box into the wall's
            // rectangle.
            pieces[0].Side(side ^ 1) = room.box.Side(side);
            for (const SOpening& opening : mOpenings[room.cluster])
                if (opening.side == side) pieces = sSubtract(pieces, opening.rectangle, side);

            for (const SBox& piece : pieces) {
                SShape& wall = shapes.AddWall(room.skins[side], BoxSide(piece, side, true));
                wall.light = room.light;
                wall.styles = room.styles;
            }
        }
    }
}

/// A line of sight never turns back on any axis. So, with space mirrored until it runs towards +x, +y
/// and +z, all that it can reach after an opening lies beyond that opening's lowest corner. This finds
/// every room that can be seen, and some more.
void CRoomGraph::Flood(int start, const Vec3& signs, std::vector<int>& reached) const {
    // For each room reached, this holds the mirrored box that sight may occupy; the start room
    // counts whole.
    std::map<int, SBox> reach{{start, sMirrored(mRooms[start].box, signs)}};
    for (std::set<int> pending{start}; !pending.empty();) {
        const int room = pending.extract(pending.begin()).value();
        for (const SOpening& opening : mOpenings[room]) {
            const SBox passed = reach[room].Intersection(sMirrored(opening.rectangle, signs));
            // Openings that face against the octant are skipped. An opening is flat, so a shortest
            // edge of 0 is normal, and a negative one means that sight misses it.
            if (Dot(OutwardNormal(opening.side), signs) < 0 || passed.ShortestEdge() < 0) continue;

            SBox& known = reach[opening.neighbour];
            // A room is queued again when a new opening widens its known box, since more may be
            // seen from there. If the corner is already inside, nothing new follows, and so the
            // loop ends.
            if (known.Contains(passed.mins)) continue;
            known.Add(SBox{passed.mins, sMirrored(mRooms[opening.neighbour].box, signs).maxs});
            pending.insert(opening.neighbour);
        }
    }
    for (const auto& [room, box] : reach) reached.push_back(room);
}

std::vector<SLevelFile::SCluster> CRoomGraph::Visibility() const {
    std::vector<SLevelFile::SCluster> clusters(mRooms.size());
    for (const SRoom& room : mRooms) {
        std::vector<int>& visible = clusters[room.cluster].visible;
        // The eight sign combinations cover every direction of sight. A room found in several
        // octants is listed several times until the sort below.
        for (int octant = 0; octant < 8; octant++)
            Flood(room.cluster, Vec3(octant & 1 ? 1 : -1, octant & 2 ? 1 : -1, octant & 4 ? 1 : -1), visible);
        sSortUnique(visible);
        for (int hidden : room.hidden) std::erase(visible, hidden);
    }
    // Sound carries round one corner.
    for (auto& cluster : clusters) {
        // Collects what each visible cluster sees: if 0 sees 1 and 1 sees 2, then 0 hears 2. The
        // hidden clusters are already gone from these rows, so they affect hearing too.
        for (int seen : cluster.visible)
            cluster.audible.insert(cluster.audible.end(), clusters[seen].visible.begin(),
                                   clusters[seen].visible.end());
        sSortUnique(cluster.audible);
    }
    return clusters;
}

// Walks from room to room until the ray leaves through a side without an opening. The distance is
// in multiples of the direction's length, so it is a world distance for a unit direction. The
// direction must not be zero.
std::optional<CRoomGraph::SHit> CRoomGraph::Trace(const Vec3& from, const Vec3& direction) const {
    auto room =
        std::ranges::find_if(mRooms, [&](const SRoom& candidate) { return candidate.box.Contains(from); });
    if (room == mRooms.end()) return std::nullopt;

    for (;;) {
        int exitSide = 0;
        float distance = INFINITY;
        for (int axis = 0; axis < 3; axis++) {
            // Of the two sides on an axis, the ray can leave just through the one it moves
            // towards.
            const int side = axis * 2 + (direction[axis] > 0);
            const float toSide =
                direction[axis] ? (room->box.Side(side) - from[axis]) / direction[axis] : INFINITY;
            if (toSide < distance) distance = toSide, exitSide = side;
        }
        // Distances are measured from the start of the ray and not from the current room, so the
        // last one needs no summing.
        const Vec3 exit = from + direction * distance;
        const auto& openings = mOpenings[room->cluster];
        const auto opening = std::ranges::find_if(openings, [&](const SOpening& candidate) {
            // The thickened rectangle forgives rounding of the exit point across the wall's plane.
            return candidate.side == exitSide && sThickened(candidate.rectangle, exitSide).Contains(exit);
        });
        if (opening == openings.end()) return SHit{distance, &room->skins[exitSide]};
        room = mRooms.begin() + opening->neighbour;
    }
}

}  // namespace content

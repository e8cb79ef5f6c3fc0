/*
 * Adds bones, boxes and tubes to a skeletal model and joins neighbouring bones at their seams.
 * Shapes append vertices and primitives to a bone that already exists. Stitching compares the
 * vertices present at that moment, so it comes after the shapes of both bones.
 */
#include <numbers>

#include "content/SkeletalFile.h"

namespace content {

static Vec3 sUnit(Vec3 v) {
    v.Normalize();
    return v;
}

int SSkeletalFile::AddBone(const std::string& name, int parent, const Vec3& position, const Vec3& angles) {
    SBone& bone = bones.emplace_back();
    bone.name = name;
    bone.parent = parent;
    bone.position = position;
    bone.angles = angles;
    return int(bones.size()) - 1;
}

void SSkeletalFile::AddBox(int boneNumber, const SBox& box) {
    constexpr STexCoord kTexCoords[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SBone& bone = bones[boneNumber];
    for (int side = 0; side < kNumSides; side++) {
        SPrimitive fan{SPrimitive::kFan, {}};
        for (int k = 0; k < 4; k++) {
            // The size before the push is the new vertex's number. Corners are not shared between
            // sides, because each copy carries the flat normal of its own side.
            fan.corners.push_back({int(bone.vertices.size()), kTexCoords[k]});
            bone.vertices.push_back({box.Corner(kSideCorners[side][k]), OutwardNormal(side)});
        }
        bone.primitives.push_back(fan);
    }
}

void SSkeletalFile::AddTube(int boneNumber, const std::vector<SRing>& rings, int sides) {
    SBone& bone = bones[boneNumber];
    const int first = int(bone.vertices.size());
    const int last = int(rings.size()) - 1;
    const float length = Length(rings[last].centre - rings[0].centre);
    // Needs first and last rings with different centres; the distance between them also divides
    // the texture coordinate below.
    const Vec3 axis = sUnit(rings[last].centre - rings[0].centre);
    // The helper vector changes when the tube runs nearly along y, as the cross product would
    // otherwise approach zero. For an upright tube, `across` is (1, 0, 0).
    const Vec3 across = sUnit(Cross(std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, 1), axis));
    const auto along = [&](int ring) { return Dot(rings[ring].centre - rings[0].centre, axis); };

    for (int ring = 0; ring <= last; ring++) {
        const int before = std::max(ring - 1, 0), after = std::min(ring + 1, last);
        // The slope is measured between the neighbouring rings, or on one side only at the ends.
        // With equal radii the normal points straight out; where the tube narrows it tilts towards
        // the last ring.
        const float rise = along(after) - along(before),
                    widening = rings[after].radius - rings[before].radius;
        for (int i = 0; i < sides; i++) {
            const float angle = 2 * std::numbers::pi_v<float> * i / sides;
            const Vec3 out = across * std::cos(angle) + Cross(axis, across) * std::sin(angle);
            bone.vertices.push_back(
                {rings[ring].centre + out * rings[ring].radius, sUnit(out * rise - axis * widening)});
        }
    }

    for (int ring = 0; ring < last; ring++) {
        SPrimitive strip{SPrimitive::kStrip, {}};
        // The extra step closes the tube: it reuses the first vertices through the remainder but
        // gives them s = 1 instead of 0. Twelve sides make 26 corners and 24 triangles.
        for (int i = 0; i <= sides; i++)
            for (int end : {ring, ring + 1})
                strip.corners.push_back(
                    {first + end * sides + i % sides, {float(i) / sides, along(end) / length}});
        bone.primitives.push_back(strip);
    }
}

void SSkeletalFile::Stitch(int child, ESeam seam) {
    constexpr float kSamePoint = 1e-3f;
    const SBone& bone = bones[child];
    const SBone& parent = bones[bone.parent];

    SJointSide parentSide{bone.parent, false, {}}, childSide{child, true, {}};
    for (int own = 0; own < int(bone.vertices.size()); own++) {
        const auto twin = std::ranges::find_if(parent.vertices, [&](const SVertex& vertex) {
            // The bone's position lies in its parent's space, so adding it makes the two
            // comparable: with the bone at z 40, its vertex at z 0 meets the parent's at z 40.
            return Length(bone.position + bone.vertices[own].position - vertex.position) < kSamePoint;
        });
        if (twin == parent.vertices.end()) continue;
        const int other = int(twin - parent.vertices.begin());
        if (seam == ESeam::Shared) sharedVertices.push_back({{bone.parent, other}, {child, own}});
        // Both go half way, and so meet.
        parentSide.weights.push_back({other, 0.5f});
        childSide.weights.push_back({own, 0.5f});
    }
    // The joint is added even if no vertices coincided, with empty weight lists. A shared seam
    // adds one point per pair instead and no joint.
    if (seam == ESeam::Weighted) joints.push_back({parentSide, childSide});
}

}  // namespace content

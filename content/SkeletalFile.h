#pragma once

// An animated figure is three files. A pole that bends in the middle:
//
//     SSkeletalFile pole;
//     pole.effector = "Wood";
//     const int foot = pole.AddBone("foot", kNoParent, {0, 0, 0});
//     const int top = pole.AddBone("top", foot, {0, 0, 40});
//     pole.AddTube(foot, {{{0, 0, 0}, 6}, {{0, 0, 40}, 5}});
//     pole.AddTube(top, {{{0, 0, 0}, 5}, {{0, 0, 36}, 4}, {{0, 0, 40}, 0}});
//     pole.Stitch(top);
//
//     SAnimationFile moves;
//     moves.AddAction("sway", 0.5f).Turn("top", {{0, 0, -30}, {0, 0, 30}, {0, 0, -30}});
//
//     host::SaveFile("Models/pole.lmd", pole.Build());
//     host::SaveFile("Models/pole.lma", moves.Build());
//     host::SaveFile("Models/pole.txt", "FileAnim = pole");
//
// The host plays it with model->mfStartAction(&object.mAnimState, "sway", ACF_LOOP, 0, 2, -1, -1, nullptr,
// nullptr, time, 0), and calls model->mfUpdateAnim(&object.mAnimState, &object, time) before each frame.

#include <array>

#include "content/Box.h"
#include "content/Members.h"

namespace content {

inline constexpr int kNoParent = -1;

/// A skeletal model file (docs/file-formats.md). Everything here is as it will be drawn: x forward, y left,
/// z up, and angles as pitch, yaw and roll in degrees. Nothing is checked, so a test can write a damaged one.
struct SSkeletalFile {
    struct SVertex {
        Vec3 position, normal;  ///< in the bone's space
        bool edge = false;      ///< left alone by the deforms of an effector with NoDeformEdges
    };
    struct SCorner {
        int vertex;  ///< among the bone's
        STexCoord st;
    };
    /// The first triangle is clockwise from the front. Written both as faces and as a render command.
    struct SPrimitive {
        enum EShape { kStrip, kFan } shape;
        std::vector<SCorner> corners;
    };
    struct SBone {
        std::string name;
        int parent = kNoParent;  ///< only bone 0 has none
        Vec3 position{};         ///< in the parent's space
        Vec3 angles{};           ///< roll, then yaw (within 90 degrees), then pitch, each about its own axes
        int orderCode = 4 | 8;   ///< the order of `angles`; and apply the position
        uint32_t flags = 0;
        std::vector<SVertex> vertices;
        std::vector<SPrimitive> primitives;
        std::vector<std::string> effectors;  ///< the first replaces the model's; zone bytes choose the others
    };

    struct SWeight {
        int vertex;
        float weight;  ///< how far the vertex follows the other bone
    };
    struct SJointSide {
        int bone;
        bool isChild;
        std::vector<SWeight> weights;
    };
    struct SBoneVertex {
        int bone, vertex;
    };

    /// The size of a bone record. The shortest has no room for the bones' effectors.
    enum class ELayout { Plain = 284, WithEffectors = 292, Wide = 324 };
    enum class ESeam { Weighted, Shared };

    /// A cross-section of a tube; a radius of 0 closes it.
    struct SRing {
        Vec3 centre;
        float radius;
    };

    /// Returns the bone's number.
    int AddBone(const std::string& name, int parent, const Vec3& position, const Vec3& angles = {});
    /// With the whole texture on each side.
    void AddBox(int bone, const SBox& box);
    /// A smooth tube through rings that stand square to the line from the first to the last. The texture
    /// goes once round it, and from the first ring to the last.
    void AddTube(int bone, const std::vector<SRing>& rings, int sides = 12);
    /// Keeps together the vertices of a bone and its parent that coincide at rest, such as equal end rings
    /// of two tubes that run the same way. The bone's rest angles must be 0.
    void Stitch(int child, ESeam seam = ESeam::Weighted);

    Members ToMembers() const;
    Bytes Build() const { return PackMembers(ToMembers()); }

    std::string effector;  ///< empty for the default
    float scale = 1;
    ELayout layout = ELayout::WithEffectors;
    std::vector<SBone> bones;
    std::vector<std::array<SJointSide, 2>> joints;
    std::vector<std::vector<SBoneVertex>> sharedVertices;  ///< up to four to a point
};

}  // namespace content

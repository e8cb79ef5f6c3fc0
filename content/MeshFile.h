#pragma once

#include <array>

#include "content/Box.h"
#include "content/Members.h"

namespace content {

/// A keyframe mesh file (docs/file-formats.md). Nothing is checked, so a test can write a damaged one.
struct SMeshFile {
    struct SFrame {
        Vec3 scale, translate;
        std::vector<std::array<uint8_t, 3>> vertices;
    };
    /// Clockwise from the front.
    struct STriangle {
        std::array<int, 3> vertices, texCoords;
    };

    /// Packs positions into bytes. The corners of their bounding box stay exact.
    void AddFrame(const std::vector<Vec3>& positions);

    Members ToMembers() const;
    Bytes Build() const { return PackMembers(ToMembers()); }

    int version = 8;
    std::vector<SFrame> frames;
    std::vector<std::array<int, 2>> texCoords;  ///< whole repeats of the texture
    std::vector<STriangle> triangles;
    std::vector<std::string> skins;
};

/// A box of eight vertices with the whole texture on each side.
SMeshFile BoxMesh(const SBox& box, const std::string& skin);

}  // namespace content

/*
 * Builds keyframe meshes and lays them out as named container members. Each frame stores its
 * vertices as bytes relative to its own bounding box, with the scale and offset that restore them.
 * The header is derived from the tables when the members are made, so the fields can be changed
 * until then.
 */
#include "content/MeshFile.h"

namespace content {

void SMeshFile::AddFrame(const std::vector<Vec3>& positions) {
    SBox bounds;
    for (const Vec3& position : positions) bounds.Add(position);

    SFrame frame{bounds.Size() * (1.0f / 255), bounds.mins, {}};
    for (const Vec3& position : positions) {
        auto& packed = frame.vertices.emplace_back();
        // The box's low side packs to 0 and its high side to 255; for an extent of 0 to 51 the
        // scale is 0.2, and 10 packs to 50. A flat axis has scale 0, so it skips the division and
        // keeps the 0 it was created with.
        for (int axis = 0; axis < 3; axis++)
            if (frame.scale[axis] > 0)
                packed[axis] = uint8_t(std::lround((position - bounds.mins)[axis] / frame.scale[axis]));
    }
    frames.push_back(frame);
}

Members SMeshFile::ToMembers() const {
    using Out = CByteWriter;
    const int numVertices = frames.empty() ? 0 : int(frames[0].vertices.size());

    std::array<int, 17> header{};
    header[1] = version;
    // Bytes in a frame: 24 for two vectors, 16 for the name and 4 per vertex, so 72 for a box. The
    // count comes from the first frame, so the others need as many vertices.
    header[4] = 40 + 4 * numVertices;
    header[6] = numVertices;
    header[7] = int(texCoords.size());
    header[8] = int(triangles.size());
    header[10] = int(frames.size());

    Members members;
    members["LMMHeader"] = WriteRecords(header, [](Out& out, int word) { out.I32(word); });
    members["LMMSt"] = WriteRecords(texCoords, [](Out& out, const auto& st) { out.I16(st[0]).I16(st[1]); });
    members["LMMTris"] = WriteRecords(triangles, [](Out& out, const STriangle& triangle) {
        for (int vertex : triangle.vertices) out.I16(vertex);
        for (int texCoord : triangle.texCoords) out.I16(texCoord);
    });
    members["LMMFrames"] = WriteRecords(frames, [](Out& out, const SFrame& frame) {
        out.Vector(frame.scale).Vector(frame.translate).Text("frame", 16);
        for (const auto& vertex : frame.vertices) out.Raw(vertex).U8(0);
    });
    members["LMMSkins"] = WriteRecords(skins, [](Out& out, const std::string& skin) { out.Text(skin, 64); });
    return members;
}

SMeshFile BoxMesh(const SBox& box, const std::string& skin) {
    std::vector<Vec3> corners;
    for (int i = 0; i < 8; i++) corners.push_back(box.Corner(i));

    SMeshFile mesh;
    mesh.AddFrame(corners);
    mesh.texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& side : kSideCorners) {
        // Corners were added in Corner() order, so a corner's number is also its vertex number.
        // The two triangles share the diagonal from 0 to 2.
        mesh.triangles.push_back({{side[0], side[1], side[2]}, {0, 1, 2}});
        mesh.triangles.push_back({{side[0], side[2], side[3]}, {0, 2, 3}});
    }
    mesh.skins = {skin};
    return mesh;
}

}  // namespace content

/*
 * Holds a level as tables that refer to each other by index, and turns them into the named members
 * of the file. FindTexInfo, FindPlane and AddBoxBrush fill tables and return positions, so entries
 * must keep their places afterwards. ToMembers writes the tables record by record; the order and
 * width of the fields are the file's layout.
 */
#include "content/LevelFile.h"

namespace content {
namespace {

// Rounds outwards, so the whole-number box encloses the real one: 0.5 to 10.2 becomes 0 to 11.
void sWriteIntBox(CByteWriter& out, const SBox& box) {
    for (int axis = 0; axis < 3; axis++) out.I32(int(std::floor(box.mins[axis])));
    for (int axis = 0; axis < 3; axis++) out.I32(int(std::ceil(box.maxs[axis])));
}

void sWriteSurface(CByteWriter& out, const SLevelFile::SSurface& surface) {
    out.I32(surface.texInfo).I32(surface.fog).I32(surface.drawType);
    for (const auto& range : {surface.geometry, surface.fineGeometry})
        out.I32(range.firstVertex).I32(range.numVertices).I32(range.firstIndex).I32(range.numIndices);
    out.I32(surface.lightmap).Zeros(16);
    out.Vector(surface.origin).Vector(surface.mins).Vector(surface.maxs).Vector(surface.normal);
    out.I32(surface.numStyles).I32(surface.firstStyle).I32(surface.keepTexCoords).I32(surface.plane);
    out.I32(surface.width).I32(surface.height);
}

void sWriteVertex(CByteWriter& out, const SLevelFile::SVertex& vertex) {
    out.Vector(vertex.position).F32(vertex.texture.s).F32(vertex.texture.t);
    out.F32(vertex.lightmap.s).F32(vertex.lightmap.t).Vector(vertex.normal);
    out.U8(vertex.color.r).U8(vertex.color.g).U8(vertex.color.b).U8(vertex.color.a);
}

void sWriteLeaf(CByteWriter& out, const SLevelFile::SLeaf& leaf) {
    sWriteIntBox(out.I32(leaf.cluster).I32(leaf.area), leaf.box);
    out.I32(leaf.firstFace).I32(leaf.numFaces).I16(leaf.firstBrush).I16(leaf.numBrushes).I32(leaf.contents);
}

/// One bit a cluster; a run of zero bytes becomes a zero and a count.
void sWriteVisRow(CByteWriter& out, const std::vector<int>& clusters, size_t numClusters) {
    // Rounded up to whole bytes: 12 clusters take 2, and cluster 10 is bit 2 of byte 1. The at()
    // below throws for a number beyond the row's bytes.
    Bytes row((numClusters + 7) / 8);
    for (int cluster : clusters) row.at(cluster / 8) |= 1 << cluster % 8;
    for (size_t i = 0; i < row.size();) {
        out.U8(row[i]);
        const size_t start = i++;
        // A zero byte is followed by the length of its run, itself included: 5 0 0 0 9 becomes 5 0
        // 3 9. The count is one byte, so a run longer than 255 goes on as a new pair.
        if (row[start] != 0) continue;
        while (i < row.size() && row[i] == 0 && i - start < 255) i++;
        out.U8(uint32_t(i - start));
    }
}

Bytes sWriteVisibility(const std::vector<SLevelFile::SCluster>& clusters) {
    // Without clusters the member is empty, not a count of 0.
    if (clusters.empty()) return {};
    CByteWriter out;
    // Leaves room for two offsets a cluster, visible then audible, which the loop patches as it
    // reaches each row. They count from the start of the member: with 2 clusters, the first row is
    // at 4 + 16 = 20.
    out.I32(int(clusters.size())).Zeros(clusters.size() * 8);
    size_t offsetField = 4;
    for (const auto& cluster : clusters) {
        for (const auto* row : {&cluster.visible, &cluster.audible}) {
            out.PatchU32(offsetField, uint32_t(out.Size()));
            offsetField += 4;
            sWriteVisRow(out, *row, clusters.size());
        }
    }
    return out.Take();
}

}  // namespace

Members SLevelFile::ToMembers() const {
    using Out = CByteWriter;
    const auto writeInt = [](Out& out, int value) { out.I32(value); };

    Members members;
    members["SHeader"] = Out().Text("LBSP").I32(version).Take();
    // The name field is 36 bytes in version 50 and 64 otherwise, so the record size depends on the
    // version.
    members["STexInfo"] = WriteRecords(texInfos, [this](Out& out, const STexInfo& info) {
        out.Floats(info.s).Floats(info.t).I32(info.flags).I32(0).Text(info.name, version == 50 ? 36 : 64);
    });
    members["SLighting"] = lighting;
    members["SLStyles"] = WriteRecords(styleRects, [](Out& out, const SStyleRect& rect) {
        out.I32(rect.style).I32(rect.x).I32(rect.y).I32(rect.width).I32(rect.height).I32(rect.offset);
    });
    members["SLStyleData"] = styleData;
    members["SPlanes"] = WriteRecords(planes, [](Out& out, const SPlane& plane) {
        out.Vector(plane.normal).F32(plane.dist).I32(plane.type);
    });
    members["SBrushSides"] = WriteRecords(
        brushSides, [](Out& out, const SBrushSide& side) { out.I32(side.plane).I32(side.texInfo); });
    members["SBrushes"] = WriteRecords(brushes, [](Out& out, const SBrush& brush) {
        out.I32(brush.firstSide).I32(brush.numSides).I32(brush.contents);
    });
    members["SFog"] =
        WriteRecords(fogs, [](Out& out, const SFog& fog) { out.Text(fog.name, 64).I32(fog.brush).I32(0); });
    members["SSurfaces"] = WriteRecords(surfaces, sWriteSurface);
    members["SIndexes"] = WriteRecords(indices, writeInt);
    members["SVertexes"] = WriteRecords(vertices, sWriteVertex);
    members["SLeafFaces"] = WriteRecords(leafFaces, writeInt);
    members["SModels"] = WriteRecords(subModels, [](Out& out, const SSubModel& model) {
        out.Vector(model.box.mins).Vector(model.box.maxs).Vector(model.origin);
        out.I32(model.headNode).I32(model.firstSurface).I32(model.numSurfaces).Zeros(8);
    });
    members["SLeafBrushes"] = WriteRecords(leafBrushes, writeInt);
    members["SLeafs"] = WriteRecords(leaves, sWriteLeaf);
    members["SNodes"] = WriteRecords(nodes, [](Out& out, const SNode& node) {
        sWriteIntBox(out.I32(node.plane).I32(node.children[0]).I32(node.children[1]), node.box);
    });
    members["SVisibility"] = sWriteVisibility(clusters);
    members["SGridPoints"] = WriteRecords(gridPoints, [](Out& out, const auto& point) { out.Raw(point); });
    members["SObjects"] = objects;
    return members;
}

int SLevelFile::FindTexInfo(const std::string& name, int flags) {
    // The flags count as well: one name with two sets of flags gets two records.
    for (size_t i = 0; i < texInfos.size(); i++)
        if (texInfos[i].name == name && texInfos[i].flags == flags) return int(i);
    texInfos.push_back({name, flags});
    return int(texInfos.size()) - 1;
}

int SLevelFile::FindPlane(const Vec3& normal, float dist) {
    // The number offered is the position that a new plane would take; for a known plane
    // try_emplace keeps the old one. Floats are matched exactly, so nearly equal planes stay
    // separate.
    const auto [entry, isNew] =
        mPlaneNumbers.try_emplace({normal.x, normal.y, normal.z, dist}, int(planes.size()));
    // Types 0 to 2 are normals along a positive axis; others, such as (-1, 0, 0), get 3.
    if (isNew)
        planes.push_back({normal, dist, normal.x == 1 ? 0 : normal.y == 1 ? 1 : normal.z == 1 ? 2 : 3});
    return entry->second;
}

int SLevelFile::AddBoxBrush(const SBox& box, int contents, int texInfo) {
    // The first side is noted before the sides are added. Brushes may share planes, but each has
    // its own consecutive side records.
    brushes.push_back({int(brushSides.size()), kNumSides, contents});
    // Even sides face down their axis, so their distance along the normal is negated: a box from
    // 10 to 30 gets -10 and 30.
    for (int side = 0; side < kNumSides; side++)
        brushSides.push_back(
            {FindPlane(OutwardNormal(side), side % 2 ? box.Side(side) : -box.Side(side)), texInfo});
    return int(brushes.size()) - 1;
}

}  // namespace content

/*
 * Converts a skeletal model into the tables of its file. A writer serves one conversion: each bone
 * appends its vertices, faces, commands, links and effectors to tables shared by all bones, then a
 * record of where its entries start and how many there are. Joints follow and fill the weight
 * table in the same way. The info member holds the totals, so it is made after everything else has
 * been counted.
 */
#include "content/SkeletalFile.h"

#include <numbers>

// The file holds every position and normal negated, and t upside down.

namespace content {
namespace {

using SBone = SSkeletalFile::SBone;
using SPrimitive = SSkeletalFile::SPrimitive;
using ELayout = SSkeletalFile::ELayout;

/// The records of one member, and how many they are.
struct STable {
    // Counts the record before it is written, so the caller must write exactly one record to the
    // returned stream. For commands a record is a single 16-bit word, and counts and positions
    // there are in words.
    CByteWriter& Add() {
        count++;
        return out;
    }

    CByteWriter out;
    int count = 0;
};

/// Where a bone's records begin in each table; likewise how many there are.
struct SPositions {
    int vertex, face, command, parent, child, effector;
};

/// Rows of a turn about x, then y, then z. The file takes those for minus pitch, yaw and minus roll.
void sWriteBindMatrix(CByteWriter& out, const SBone& bone) {
    const Vec3 radians =
        Vec3(-bone.angles.x, bone.angles.y, -bone.angles.z) * (std::numbers::pi_v<float> / 180);
    for (Vec3 row : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)}) {
        for (int axis = 0; axis < 3; axis++) {
            const float c = std::cos(radians[axis]), s = std::sin(radians[axis]);
            const float u = row[(axis + 1) % 3], v = row[(axis + 2) % 3];
            row[(axis + 1) % 3] = u * c - v * s;
            row[(axis + 2) % 3] = u * s + v * c;
        }
        out.Vector(row).F32(0);
    }
    out.Vector(-bone.position).F32(1);
}

class CSkeletalWriter {
public:
    explicit CSkeletalWriter(const SSkeletalFile& file) : mFile(file) {}

    Members Write();

private:
    // Taken before and after a bone is written, two of these give the start and, by subtraction,
    // the count of its records in each table.
    SPositions Positions() const {
        return {mVertices.count, mFaces.count,    mCommands.count,
                mParents.count,  mChildren.count, mEffectors.count};
    }
    void WriteBone(int number);
    void WritePrimitive(const SPrimitive& primitive, int firstVertex);
    void WriteBoneRecord(const SBone& bone, const SPositions& first, const SPositions& end);
    void WriteJoint(const std::array<SSkeletalFile::SJointSide, 2>& sides);
    Bytes Info() const;

    const SSkeletalFile& mFile;
    STable mVertices, mBones, mFaces, mChildren, mParents, mWeights, mJoints, mCommands, mEffectors;
    std::vector<std::pair<float, float>> mTexCoords;
    std::vector<std::string> mEffectorNames;
};

void CSkeletalWriter::WritePrimitive(const SPrimitive& primitive, int firstVertex) {
    const bool isStrip = primitive.shape == SPrimitive::kStrip;
    const int count = int(primitive.corners.size());
    // Corners number vertices within their bone, while faces and commands need positions in the
    // shared table, hence the added offset.
    const auto vertex = [&](int k) { return firstVertex + primitive.corners[k].vertex; };
    const auto texCoord = [&](int k) {
        return IndexIn(mTexCoords, {primitive.corners[k].st.s, primitive.corners[k].st.t});
    };

    // The sign tells the shapes apart: a strip of 26 corners starts with 26, a fan of 4 with -4.
    mCommands.Add().I16(isStrip ? count : -count);
    for (int k = 0; k < count; k++) {
        mCommands.Add().I16(texCoord(k));
        mCommands.Add().I16(vertex(k));
    }

    for (int k = 2; k < count; k++) {
        std::array corners{isStrip ? k - 2 : 0, k - 1, k};
        // Every second triangle of a strip runs the other way round, so swapping two corners keeps
        // the facing. Four corners give (0, 1, 2) and (2, 1, 3); as a fan they give (0, 1, 2) and
        // (0, 2, 3). Fewer than three corners give no face.
        if (isStrip && k % 2) std::swap(corners[0], corners[1]);
        CByteWriter& out = mFaces.Add();
        for (int corner : corners) out.U16(vertex(corner));
        for (int corner : corners) out.U16(texCoord(corner));
        out.Zeros(4);
    }
}

void CSkeletalWriter::WriteBone(int number) {
    const SBone& bone = mFile.bones[number];
    // This must come before the first Add(), or the bone's start would lie past its own records.
    const SPositions first = Positions();
    for (const SSkeletalFile::SVertex& vertex : bone.vertices)
        mVertices.Add().Vector(-vertex.position).Vector(-vertex.normal).Zeros(12).U32(vertex.edge ? 0x20 : 0);
    for (const SPrimitive& primitive : bone.primitives) WritePrimitive(primitive, first.vertex);
    // The 0 ends the bone's command list and is part of its count, so a bone without primitives
    // still has one word.
    mCommands.Add().I16(0);

    if (bone.parent != kNoParent) mParents.Add().I16(bone.parent);
    // Children are found by scanning all bones, so their numbers come out in ascending order
    // wherever they stand in the list.
    for (int child = 0; child < int(mFile.bones.size()); child++)
        if (mFile.bones[child].parent == number) mChildren.Add().I16(child);
    if (mFile.layout != ELayout::Plain)
        for (const std::string& name : bone.effectors) mEffectors.Add().U8(IndexIn(mEffectorNames, name));
    WriteBoneRecord(bone, first, Positions());
}

void CSkeletalWriter::WriteBoneRecord(const SBone& bone, const SPositions& first, const SPositions& end) {
    const bool wide = mFile.layout == ELayout::Wide;
    SBox box;
    // Negation swaps the low and high ends, so the box is built from negated positions: 2 to 5
    // becomes -5 to -2. Negating the finished corners would leave mins above maxs.
    for (const SSkeletalFile::SVertex& vertex : bone.vertices) box.Add(-vertex.position);

    CByteWriter& out = mBones.Add();
    const size_t start = out.Size();
    // Pads with zeros up to an offset within this record; `start` is needed because all bones
    // share one stream. The subtraction is unsigned, so calls must go in ascending order of
    // offset.
    const auto at = [&](size_t offset, size_t wideOffset) -> CByteWriter& {
        return out.Zeros(start + (wide ? wideOffset : offset) - out.Size());
    };
    out.Text(bone.name, 64);
    at(112, 112).Vector(box.mins).Vector(box.maxs);
    at(188, 188).U32(bone.flags);
    at(192, 196).I16(end.face - first.face);
    at(194, 204).I16(first.face);
    at(196, 212).I16(end.parent - first.parent).I16(first.parent);
    at(200, 216).I16(end.child - first.child).I16(first.child);
    // Here the start comes before the count, unlike the pairs above.
    at(204, 220).I16(first.vertex).I16(end.vertex - first.vertex);
    at(208, 224).I16(end.command - first.command);
    at(212, 232).I32(first.command);
    at(216, 248).I32(bone.orderCode);
    sWriteBindMatrix(at(220, 252), bone);
    // The matrix takes 64 bytes and so ends a plain record at 284. The two effector numbers bring
    // the others to 292 and 324, the values of ELayout.
    if (mFile.layout != ELayout::Plain) at(284, 316).I32(end.effector - first.effector).I32(first.effector);
}

void CSkeletalWriter::WriteJoint(const std::array<SSkeletalFile::SJointSide, 2>& sides) {
    CByteWriter& out = mJoints.Add().Zeros(12).U8(sides[0].bone).U8(sides[1].bone);
    for (const auto& side : sides) {
        // Each side's start is written before its weights are added. If both sides of the first
        // joint have 12 weights, the starts are 0 and 12.
        out.I16(mWeights.count);
        for (const auto& weight : side.weights) mWeights.Add().I16(weight.vertex).Zeros(2).F32(weight.weight);
    }
    for (const auto& side : sides) out.I16(int(side.weights.size()));
    out.Zeros(2).I32(sides[0].isChild).I32(sides[1].isChild);
}

Bytes CSkeletalWriter::Info() const {
    CByteWriter out;
    out.Zeros(64).I32(1).I16(mVertices.count).I16(int(mTexCoords.size())).I16(mBones.count).I16(mFaces.count);
    out.I16(mChildren.count).I16(mParents.count).I16(mWeights.count).Zeros(2);
    out.I16(mJoints.count).I16(int(mFile.sharedVertices.size())).I32(mCommands.count);
    out.Text(mFile.effector, 64).I16(0).Zeros(2).F32(mFile.scale);
    if (mFile.layout != ELayout::Plain) out.I16(mEffectors.count).I16(int(mEffectorNames.size()));
    return out.Take();
}

// May run only once per writer, since the tables and their counts are never reset.
Members CSkeletalWriter::Write() {
    // This entry also shifts the others by one, so the first child of bone 0 is at position 1.
    mChildren.Add().I16(0);  // Names the root.
    for (int bone = 0; bone < int(mFile.bones.size()); bone++) WriteBone(bone);
    for (const auto& joint : mFile.joints) WriteJoint(joint);

    // The true count is written before the list is padded to four with zero entries, which keeps
    // each record at 14 bytes. Vertex numbers stay relative to their bones, unlike those in faces
    // and commands.
    const auto writeDepend = [](CByteWriter& out, std::vector<SSkeletalFile::SBoneVertex> point) {
        out.I16(int(point.size()));
        point.resize(4);
        for (const auto& each : point) out.I16(each.vertex);
        for (const auto& each : point) out.U8(each.bone);
    };
    return {
        {"MModelInfo", Info()},
        {"MVertexes", mVertices.out.Take()},
        {"MTexCoords",
         WriteRecords(mTexCoords, [](CByteWriter& out, auto st) { out.F32(st.first).F32(1 - st.second); })},
        {"MBones", mBones.out.Take()},
        {"MBoneEffectors", mEffectors.out.Take()},
        {"MNameEffectors",
         WriteRecords(mEffectorNames, [](CByteWriter& out, auto name) { out.Text(name, 64); })},
        {"MFaces", mFaces.out.Take()},
        {"MChilds", mChildren.out.Take()},
        {"MParents", mParents.out.Take()},
        {"MWeights", mWeights.out.Take()},
        {"MJoints", mJoints.out.Take()},
        {"MRendCmds", mCommands.out.Take()},
        {"MDepends", WriteRecords(mFile.sharedVertices, writeDepend)},
    };
}

}  // namespace

Members SSkeletalFile::ToMembers() const {
    return CSkeletalWriter(*this).Write();
}

}  // namespace content

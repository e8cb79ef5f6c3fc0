/*
 * Opens the members of a skeletal model file and holds their sizes against the counts in the info
 * record. mfOpen reads those counts first, picks the bone layout by the size of the bone member,
 * sets up the other tables, and decodes the bones last, because their slices are checked against
 * those tables. Bones and a few info fields are decoded here; the tables that are kept stay raw
 * for later readers such as ReadJoints. A false result comes with a logged message and can leave
 * the struct partly filled.
 */
#include "models/skeletal/MotionFile.h"

#include "engine_link/Services.h"
#include "foundation/resources/ResFile.h"
#include "models/ModelMember.h"

namespace {

constexpr size_t kShortInfoSize = 164;
constexpr size_t kLongInfoSize = 168;  // Adds the bones' own effectors.
constexpr int kVersion = 1;

struct SCounts {
    int mVerts, mSt, mBones, mFaces, mChildren, mParents, mWeights, mJoints, mDepends, mCommands;
    int mBoneEffectors, mEffectorNames;
    bool mIsLongForm;
};

/// Where the fields stand that move between the three kinds of bone record.
struct SBoneLayout {
    int mSize;
    // Byte offsets from the start of the record. Fields that are not listed stand at an offset
    // common to all layouts or directly follow the field read before them.
    int mNumFaces, mFirstFace, mNumChildren, mFirstCommand, mOrderCode;
    bool mHasEffectors;
};
// The order code, the 64 bytes of matrix and, where present, two 32-bit effector fields end each
// record: 216 + 4 + 64 = 284, with effectors 292, and for the wide one 248 + 4 + 64 + 8 = 324.
constexpr SBoneLayout kPlainBone{284, 192, 194, 200, 212, 216, false};
constexpr SBoneLayout kBoneWithEffectors{292, 192, 194, 200, 212, 216, true};
constexpr SBoneLayout kWideBone{324, 196, 204, 216, 232, 248, true};

bool sReadInfo(ByteSpan bytes, SMotionFile& file, SCounts& counts) {
    constexpr int kVersionOffset = 64;
    CByteReader in(bytes);
    // The length alone tells the two forms apart, and any other length is refused before a field
    // is read.
    counts.mIsLongForm = in.Size() == kLongInfoSize;
    if (!counts.mIsLongForm && in.Size() != kShortInfoSize) return false;
    in.Seek(kVersionOffset);
    if (in.I32() != kVersion) return false;

    // The order of this list is the order of the fields in the file.
    for (int* count : {&counts.mVerts, &counts.mSt, &counts.mBones, &counts.mFaces, &counts.mChildren,
                       &counts.mParents, &counts.mWeights})
        *count = in.I16();
    // Seven 16-bit counts from byte 68 end at 82, so this brings the reader to the joint count at
    // 84.
    in.Skip(sizeof(int16_t));
    counts.mJoints = in.I16();
    counts.mDepends = in.I16();
    counts.mCommands = in.I32();
    in.Text(file.mEffectorName);
    file.mRootChild = in.I16();
    in.Skip(sizeof(int16_t));
    file.mScale = in.FiniteF32();
    if (counts.mIsLongForm) {
        counts.mBoneEffectors = in.I16();
        counts.mEffectorNames = in.I16();
    }
    return in.Ok();
}

/// NULL when the member's size fits none.
const SBoneLayout* sChooseLayout(ByteSpan bones, const SCounts& counts) {
    if (!counts.mIsLongForm)
        return CRecordTable(bones, kPlainBone.mSize).Num() == counts.mBones ? &kPlainBone : nullptr;
    // The bone count decides between the two sizes: 10 bones take 2920 bytes with the first layout
    // and 3240 with the wide one. An empty member with a count of 0 fits the first.
    for (const SBoneLayout* layout : {&kBoneWithEffectors, &kWideBone})
        if (int64_t(bones.size()) == counts.mBones * layout->mSize) return layout;
    return nullptr;
}

bool sReadBone(CByteReader in, const SBoneLayout& layout, SFileBone& bone) {
    constexpr int kBoxOffset = 112, kFlagsOffset = 188;
    // Moves the shared reader and hands it back, so a plain read from `in` carries on behind the
    // last field read through `at`.
    const auto at = [&in](int offset) -> CByteReader& {
        in.Seek(offset);
        return in;
    };

    in.Text(bone.mName);
    bone.mOffset = in.FiniteVector();
    // Any box will do: that of a bone without vertices may never have been set.
    bone.mMins = at(kBoxOffset).Vector();
    bone.mMaxs = in.Vector();
    bone.mFlags = at(kFlagsOffset).U32();
    bone.mFaces.mCount = at(layout.mNumFaces).I16();
    bone.mFaces.mFirst = at(layout.mFirstFace).I16();
    bone.mChildren.mCount = at(layout.mNumChildren).I16();
    bone.mChildren.mFirst = in.I16();
    // Vertices are stored with the first index ahead of the count, the reverse of the children
    // just above.
    bone.mVerts.mFirst = in.I16();
    bone.mVerts.mCount = in.I16();
    bone.mCommands.mCount = in.I16();
    bone.mCommands.mFirst = at(layout.mFirstCommand).I32();
    bone.mOrderCode = at(layout.mOrderCode).U32();
    for (float& element : bone.mBindMatrix) element = in.FiniteF32();
    if (layout.mHasEffectors) {
        bone.mEffectors.mCount = in.I32();
        bone.mEffectors.mFirst = in.I32();
    }
    return in.Ok();
}

// Checks the ranges alone; what the records inside them hold is left to their readers.
bool sSlicesFit(const SMotionFile& file, const SFileBone& bone) {
    return file.mFaces.Holds(bone.mFaces) && file.mChildren.Holds(bone.mChildren) &&
           file.mVerts.Holds(bone.mVerts) && file.mCommands.Holds(bone.mCommands) &&
           file.mBoneEffectors.Holds(bone.mEffectors);
}

}  // namespace

bool SMotionFile::mfOpen(CResFile& container, const char* modelName) {
    // The pointer is kept, not the text, so the name must live as long as this struct.
    // mfReportDamage prints it.
    mModelName = modelName;
    // Zeroed because the short form does not set the two effector counts.
    SCounts counts{};
    if (!sReadInfo(LoadMember(container, "MModelInfo"), *this, counts)) {
        gLog->mfMessage(LOG_WARNING, "Incorrect LMD file <%s>", modelName);
        return false;
    }

    const auto wrongSize = [&](const char* kind) {
        gLog->mfMessage(LOG_WARNING, "Incorrect size of %s in file <%s>\n", kind, modelName);
        return false;
    };
    const auto load = [&](CRecordTable& table, const char* member, int recordSize, int count,
                          const char* kind) {
        table = {LoadMember(container, member), recordSize};
        // wrongSize returns false, so a mismatch is logged and passed on in one expression, and
        // the chains of calls below stop at the first bad member.
        return table.Num() == count || wrongSize(kind);
    };

    if (!load(mVerts, "MVertexes", 40, counts.mVerts, "Vertexes") ||
        !load(mSt, "MTexCoords", 8, counts.mSt, "TexCoords"))
        return false;
    const ByteSpan boneBytes = LoadMember(container, "MBones");
    const SBoneLayout* layout = sChooseLayout(boneBytes, counts);
    if (!layout) return wrongSize("Bones");
    if (counts.mIsLongForm &&
        (!load(mBoneEffectors, "MBoneEffectors", 1, counts.mBoneEffectors, "Bone Effectors") ||
         !load(mEffectorNames, "MNameEffectors", 64, counts.mEffectorNames, "Bone Effector Names")))
        return false;
    // Loaded for the check of its size, then dropped.
    CRecordTable parents;  // The child lists say it all.
    if (!load(mFaces, "MFaces", 16, counts.mFaces, "Faces") ||
        !load(mChildren, "MChilds", 2, counts.mChildren, "Childs") ||
        !load(parents, "MParents", 2, counts.mParents, "Parents") ||
        !load(mWeights, "MWeights", 8, counts.mWeights, "Weights") ||
        !load(mJoints, "MJoints", 32, counts.mJoints, "Joints") ||
        !load(mCommands, "MRendCmds", 2, counts.mCommands, "RendCmds") ||
        !load(mDepends, "MDepends", 14, counts.mDepends, "Depends"))
        return false;

    const CRecordTable bones(boneBytes, layout->mSize);
    mBones.resize(bones.Num());
    for (int i = 0; i < bones.Num(); i++)
        if (!sReadBone(bones[i], *layout, mBones[i]) || !sSlicesFit(*this, mBones[i]))
            return mfReportDamage("Bones");
    return true;
}

bool SMotionFile::mfReportDamage(const char* kind) const {
    gLog->mfMessage(LOG_WARNING, "Incorrect %s in file <%s>\n", kind, mModelName);
    return false;
}

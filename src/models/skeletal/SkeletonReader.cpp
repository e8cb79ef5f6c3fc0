/*
 * Turns the file's records into the model's vertices, bones and walk order. ReadSkeleton settles
 * the scale first, because positions, boxes and rest poses are all multiplied by it. The bones
 * must exist before they are linked, since linking checks child numbers against them and writes
 * their parents. The first damaged record ends the work with false and leaves the model partly
 * filled.
 */
#include <algorithm>

#include "engine_link/HostAllocator.h"

#include "effectors/EffectorStore.h"
#include "foundation/Matrix.h"
#include "foundation/ScalarMath.h"
#include "lumra/Render3D.h"
#include "models/skeletal/MotionFile.h"
#include "models/skeletal/MotionModel.h"
#include "models/skeletal/MotionReader.h"

// The file holds every position and normal negated, and t upside down.

namespace {

constexpr uint32_t kEdgeVertex = 0x20;
constexpr uint32_t kBoneOutsideModelBox = 0x1;
constexpr uint32_t kBoneHidden = 0x10;
constexpr uint32_t kRotationOrderMask = 0x7;
constexpr uint32_t kAppliesPosition = 0x8;

SEffector* sLoadDefaultEffector(const char* name) {
    if (!name[0]) return gModelDefaultEffector;
    SEffector* effector = gRenderer->mfEfForName(name, LIGHTMAP_NONE, EET_MotionModel, 0);
    // The renderer's general default is swapped for the one meant for models.
    return effector == gDefaultEffector ? gModelDefaultEffector : effector;
}

bool sReadVertices(const SMotionFile& file, CRModelMotion& model) {
    constexpr int kFlagsOffset = 36;
    model.mVerts.Resize(file.mVerts.Num());
    for (int i = 0; i < model.mVerts.Num(); i++) {
        CByteReader in = file.mVerts[i];
        const Vec3 position = in.FiniteVector();
        const Vec3 normal = in.Vector();
        in.Seek(kFlagsOffset);
        // A vertex is stored before its reads are checked; a failed read then ends the whole load,
        // so the entry is not used.
        model.mVerts[i] = {-position * model.mScale, -normal, (in.U32() & kEdgeVertex) != 0, 0};
        if (!in.Ok()) return file.mfReportDamage("Vertexes");
    }

    model.mSt.Resize(file.mSt.Num());
    for (int i = 0; i < model.mSt.Num(); i++) {
        CByteReader in = file.mSt[i];
        // Braces evaluate from left to right, so s is read before t. A stored t of 0.25 becomes
        // 0.75.
        model.mSt[i] = {in.F32(), 1.0f - in.F32()};
    }
    return true;
}

void sSetBox(SMBone& bone, const SFileBone& record, float scale) {
    // Compared with the box before scaling, so the limit is in the file's units.
    constexpr float kMaxRadius = 8192;
    bone.mCenter = (record.mMins + record.mMaxs) * (-0.5f * scale);

    Vec3 reach;
    for (int axis = 0; axis < 3; axis++) {
        const float first = record.mMins[axis], second = record.mMaxs[axis];
        // Takes the corner value farther from zero on each axis, so the length of reach is the
        // distance to the farthest corner.
        reach[axis] = std::abs(first) > std::abs(second) ? first : second;
        // Negation swaps the two ends, hence the new sorting: 2 and 6 at scale 1 become -6 and -2.
        bone.mMins[axis] = std::min(-first * scale, -second * scale);
        bone.mMaxs[axis] = std::max(-first * scale, -second * scale);
    }
    // A bone without vertices comes with a huge box that is inside out.
    if (!(Length(reach) <= kMaxRadius)) bone.mMins = bone.mMaxs = {0, 0, 0};
}

void sSetRestPose(SMBone& bone, const SFileBone& record, float scale) {
    Vec3 position, radians;
    DecomposeMatrix(record.mBindMatrix, &position, nullptr, nullptr, &radians);
    bone.mPosition = -(position + record.mOffset) * scale;
    bone.mAngles = {-RadiansToDegrees(radians.x), RadiansToDegrees(radians.y), -RadiansToDegrees(radians.z)};
    // The low three bits are the order and the next is a switch: code 0xA gives order 2 with the
    // position applied.
    bone.mRotationOrder = record.mOrderCode & kRotationOrderMask;
    bone.mAppliesPosition = record.mOrderCode & kAppliesPosition;
    // Whatever the order code says, the rest frame is the bind matrix.
    bone.mRest.mfMove(bone.mPosition);
    bone.mRest.mfTurn(bone.mAngles, ERO_XZY);
}

bool sReadEffectors(const SMotionFile& file, const SSlice& slice, SMBone& bone) {
    // Relies on mNumVerts, which sReadBones must set before it calls this.
    const int type = bone.mNumVerts > 0 ? EET_MotionModel : EET_Model;
    for (int i = 0; i < slice.mCount; i++) {
        // Two steps lead to a name: the slice picks a byte, and that byte is the number of the
        // name.
        CByteReader in = file.mEffectorNames[file.mBoneEffectors[slice.mFirst + i].U8()];
        char name[sizeof(SEffector::mName)];
        in.Text(name);
        if (!in.Ok()) return file.mfReportDamage("Bone Effectors");
        bone.mEffectors.Add(gRenderer->mfEfForName(name, LIGHTMAP_NONE, type, 0));
    }
    bone.mEffectors.Shrink();
    return true;
}

bool sReadBones(const SMotionFile& file, CRModelMotion& model) {
    model.mBones.Resize(int(file.mBones.size()));
    for (int i = 0; i < model.mBones.Num(); i++) {
        const SFileBone& record = file.mBones[i];
        SMBone& bone = model.mBones[i];
        bone.mNumber = i;
        std::ranges::copy(record.mName, bone.mName);
        bone.mInModelBox = !(record.mFlags & kBoneOutsideModelBox);
        bone.mHidden = record.mFlags & kBoneHidden;
        bone.mNumVerts = record.mVerts.mCount;
        // Without vertices the file's first index is dropped, so nothing out of range is kept.
        bone.mFirstVert = bone.mNumVerts > 0 ? record.mVerts.mFirst : 0;
        sSetBox(bone, record, model.mScale);
        sSetRestPose(bone, record, model.mScale);
        // Bones from MAX_BONES on are kept, but their effector lists stay empty.
        if (i < MAX_BONES && !sReadEffectors(file, record.mEffectors, bone)) return false;
    }
    return true;
}

/// Walks down from the root, breadth first. Meeting a bone twice, as in a cycle, is damage.
bool sLinkBones(const SMotionFile& file, CRModelMotion& model) {
    // The array is both the queue of the walk and its result. If bone 0 has children 1 and 2, and
    // 1 has child 3, it becomes 0, 1, 2, 3, with parents before their children.
    TArray<int>& order = model.mWalkOrder;
    TLoadVector<bool> met(size_t(model.mBones.Num()));
    const auto link = [&](int parent, int childEntry) {
        CByteReader in = file.mChildren[childEntry];
        const int child = in.I16();
        if (!in.Ok() || !model.mBones.IsValidIndex(child) || met[child]) return file.mfReportDamage("Childs");
        met[child] = true;
        model.mBones[child].mParent = parent;
        order.Add(child);
        return true;
    };

    if (!link(kNoBone, file.mRootChild)) return false;
    // Goes by index because link appends to the array meanwhile. As met admits a bone only once,
    // the walk must end.
    for (int next = 0; next < order.Num(); next++) {
        const SSlice children = file.mBones[order[next]].mChildren;
        for (int i = 0; i < children.mCount; i++)
            if (!link(order[next], children.mFirst + i)) return false;
    }
    // What no link leads to hangs from the model's origin.
    for (int bone = 0; bone < model.mBones.Num(); bone++)
        if (!met[bone]) order.Add(bone);
    order.Shrink();
    return true;
}

}  // namespace

bool ReadSkeleton(const SMotionFile& file, CRModelMotion& model) {
    // A scale of 0 would shrink the model to a point, so it counts as 1.
    model.mScale = file.mScale == 0 ? 1.0f : file.mScale;
    model.mEffector = sLoadDefaultEffector(file.mEffectorName);
    return sReadVertices(file, model) && sReadBones(file, model) && sLinkBones(file, model);
}

/*
 * Turns the weight, joint and depend records of an opened motion file into skin links and shared
 * vertices on the model's bones. ReadJoints decodes the weights first, because the check of a
 * joint looks its weights up in the model. A joint or depend record is then read into a local
 * struct, checked against the bones and tables, and added to the bones it names if it passes. A
 * record that fails is left out while the rest still load, and a damaged table is reported once.
 * The model's bones, with their vertex counts and first vertices, must be in place beforehand.
 */
#include <algorithm>
#include <utility>

#include "engine_link/Services.h"
#include "models/skeletal/MotionFile.h"
#include "models/skeletal/MotionModel.h"
#include "models/skeletal/MotionReader.h"

namespace {

// Joints from this number on are not read, and a file that has them is reported as damaged.
constexpr int kMaxJoints = 1024;
// One more than a shared vertex can list as others, since a record also names the vertex itself.
constexpr int kMaxSharers = SMSharedVert::kMaxOthers + 1;

struct SMJoint {
    struct SSide {
        int mBone;
        SSlice mWeights;
        bool mIsChild;
    };
    SSide mSides[2];
};

/// Vertices of several bones that are one point.
struct SMDepend {
    int mCount;
    int mVerts[kMaxSharers];
    int mBones[kMaxSharers];
};

// A record stores each field for both sides before the next field: bones at bytes 12 and 13, first
// weights at 14 and 16, counts at 18 and 20, flags at 24 and 28. That is why there is one loop per
// field; a single loop over the sides would read the wrong bytes.
SMJoint sReadJoint(CByteReader in) {
    constexpr int kUnusedBytes = 12, kFlagsOffset = 24;
    constexpr uint32_t kChildSide = 0x1;
    SMJoint joint;
    in.Skip(kUnusedBytes);
    for (SMJoint::SSide& side : joint.mSides) side.mBone = in.U8();
    for (SMJoint::SSide& side : joint.mSides) side.mWeights.mFirst = in.I16();
    for (SMJoint::SSide& side : joint.mSides) side.mWeights.mCount = in.I16();
    in.Seek(kFlagsOffset);
    for (SMJoint::SSide& side : joint.mSides) side.mIsChild = in.U32() & kChildSide;
    return joint;
}

// Both arrays are read in full whatever the count, because the bones stand behind all of the
// vertex slots. Entries from mCount on are neither checked nor used.
SMDepend sReadDepend(CByteReader in) {
    SMDepend depend;
    depend.mCount = in.I16();
    for (int& vertex : depend.mVerts) vertex = in.I16();
    for (int& bone : depend.mBones) bone = in.U8();
    return depend;
}

// Nothing is checked here. A weight is looked at when a joint refers to it, in sIsSound.
void sReadWeights(const SMotionFile& file, CRModelMotion& model) {
    model.mWeights.Resize(file.mWeights.Num());
    for (int i = 0; i < model.mWeights.Num(); i++) {
        CByteReader in = file.mWeights[i];
        model.mWeights[i].mVertex = in.I16();
        in.Skip(sizeof(int16_t));
        model.mWeights[i].mWeight = in.F32();
    }
}

// The bone number and the slice are tested first, as the loop indexes with them. The model's
// weights are as many as the file's, so a slice that the file's table holds also fits the model's
// array. A weight's vertex counts from the first vertex of its own bone.
bool sIsSound(const SMJoint::SSide& side, const SMotionFile& file, const CRModelMotion& model) {
    if (!model.mBones.IsValidIndex(side.mBone) || !file.mWeights.Holds(side.mWeights)) return false;
    for (int i = 0; i < side.mWeights.mCount; i++) {
        const SMWeight& weight = model.mWeights[side.mWeights.mFirst + i];
        if (!IsIndex(weight.mVertex, model.mBones[side.mBone].mNumVerts) || !std::isfinite(weight.mWeight))
            return false;
    }
    return true;
}

// The count is tested before it bounds the loop over the fixed arrays. A count of 0 passes and
// later adds nothing.
bool sIsSound(const SMDepend& depend, const CRModelMotion& model) {
    if (depend.mCount < 0 || depend.mCount > kMaxSharers) return false;
    for (int i = 0; i < depend.mCount; i++)
        if (!model.mBones.IsValidIndex(depend.mBones[i]) ||
            !IsIndex(depend.mVerts[i], model.mBones[depend.mBones[i]].mNumVerts))
            return false;
    return true;
}

/// A joint is between one parent and one other bone, its child. Says what is wrong with any other.
bool sJoinsParentAndChild(const SMJoint& joint, int number, const CRModelMotion& model) {
    const auto& [a, b] = joint.mSides;
    // The names are looked up ahead of the tests, so both bone numbers must already have passed
    // sIsSound.
    const char* nameA = model.mBones[a.mBone].mName;
    const char* nameB = model.mBones[b.mBone].mName;
    if (a.mIsChild == b.mIsChild) {
        gLog->mfMessage(LOG_SKELETON,
                        a.mIsChild ? "Joint %d ('%s'<->'%s') has two childs (model: %s)\n"
                                   : "Joint %d ('%s'<->'%s') is empty (model: %s)\n",
                        number, nameA, nameB, model.mName);
        return false;
    }
    if (a.mBone == b.mBone) {
        gLog->mfMessage(LOG_SKELETON, "Joint %d has two the same bones '%s' (model: %s)\n", number, nameA,
                        model.mName);
        return false;
    }
    return true;
}

void sAddSkinLinks(const SMJoint& joint, CRModelMotion& model) {
    // Allows one message per joint. A bone that shows nothing does not use it up, so the other
    // side can still be reported.
    bool reported = false;
    for (int i = 0; i < 2; i++) {
        const SMJoint::SSide& side = joint.mSides[i];
        SMBone& bone = model.mBones[side.mBone];
        const SMBone& other = model.mBones[joint.mSides[1 - i].mBone];
        if (side.mWeights.mCount > 0) {
            bone.mSkinLinks.Add({side.mIsChild, other.mNumber, side.mWeights.mFirst, side.mWeights.mCount});
        } else if (bone.mfShowsAnything() && !std::exchange(reported, true)) {
            gLog->mfMessage(LOG_SKELETON,
                            side.mIsChild
                                ? "Child '%s' hasn't weighted vertexes with parent '%s' (model: %s)\n"
                                : "Parent '%s' hasn't weighted vertexes with child '%s' (model: %s)\n",
                            bone.mName, other.mName, model.mName);
        }
    }
}

// Gives each bone in the record its own view of the point. If bone 2 names vertex 5, and bone 7,
// whose vertices start at 100, names vertex 3, then bone 2 gets shared vertex 5 with the other {7,
// 103}.
void sAddSharedVerts(const SMDepend& depend, CRModelMotion& model) {
    for (int own = 0; own < depend.mCount; own++) {
        // A bone that is named twice shares only the first of its vertices.
        if (std::count(depend.mBones, depend.mBones + own, depend.mBones[own]) > 0) continue;
        // The bone's own vertex stays relative to the bone, while the others are stored as indexes
        // into the vertices of the whole model.
        SMSharedVert shared{depend.mVerts[own]};
        for (int i = 0; i < depend.mCount; i++) {
            const SMBone& other = model.mBones[depend.mBones[i]];
            if (i != own)
                shared.mOthers[shared.mNumOthers++] = {other.mNumber, other.mFirstVert + depend.mVerts[i]};
        }
        model.mBones[depend.mBones[own]].mSharedVerts.Add(shared);
    }
}

/// These two return false when they left a record out.
bool sReadWeightedJoints(const SMotionFile& file, CRModelMotion& model) {
    bool allSound = file.mJoints.Num() <= kMaxJoints;
    for (int i = 0; i < std::min(file.mJoints.Num(), kMaxJoints); i++) {
        const SMJoint joint = sReadJoint(file.mJoints[i]);
        // Soundness comes first, since the two calls below index with the bone numbers. A joint
        // turned down by sJoinsParentAndChild has its own message and leaves allSound as it was.
        if (!sIsSound(joint.mSides[0], file, model) || !sIsSound(joint.mSides[1], file, model))
            allSound = false;
        else if (sJoinsParentAndChild(joint, i, model))
            sAddSkinLinks(joint, model);
    }
    return allSound;
}

bool sReadDepends(const SMotionFile& file, CRModelMotion& model) {
    bool allSound = true;
    for (int i = 0; i < file.mDepends.Num(); i++) {
        const SMDepend depend = sReadDepend(file.mDepends[i]);
        if (sIsSound(depend, model))
            sAddSharedVerts(depend, model);
        else
            allSound = false;
    }
    return allSound;
}

}  // namespace

void ReadJoints(const SMotionFile& file, CRModelMotion& model) {
    sReadWeights(file, model);
    if (!sReadWeightedJoints(file, model)) file.mfReportDamage("Joints");
    if (!sReadDepends(file, model)) file.mfReportDamage("Depends");

    for (SMBone& bone : model.mBones) {
        bone.mSkinLinks.Shrink();
        bone.mSharedVerts.Shrink();
        // Must wait for both readers: a bone is rigid when neither joints nor depends gave it
        // anything.
        bone.mRigid = bone.mSkinLinks.IsEmpty() && bone.mSharedVerts.IsEmpty();
    }
}

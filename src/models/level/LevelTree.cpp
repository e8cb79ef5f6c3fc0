// The BSP tree: leaves with their lists of surfaces, and the nodes above them.

#include "engine_link/HostAllocator.h"
#include "engine_link/Services.h"
#include "lumra/RendElement.h"
#include "models/level/LevelLoad.h"

namespace {

// Bytes of a leaf in the file: five single words (20) and a box of six (24) make 44, which leaves
// 4 for mHostWords.
constexpr size_t kLeafSize = 48;
// One plane number (4), two child numbers (8) and a box of six integers (24) make 36.
constexpr size_t kNodeSize = 36;
constexpr int kSpareLeafs = 7;
constexpr int kSpareNodes = 6;

/// The world walk recurses.
constexpr int kMaxTreeDepth = 4096;

/// Stands in a leaf's list for a surface that does not exist.
SWorldSurface* sMissingSurface() {
    // One shared set of statics serves all bad entries. The element is there because a surface
    // without one would pass for sky.
    static CRendElement empty;
    static SPlane plane;
    static SWorldSurface surface;
    surface.mElement = &empty;
    surface.mTexInfo = ClipTexInfo();
    surface.mPlane = &plane;
    return &surface;
}

// The file keeps boxes as integers, all three of mMins before those of mMaxs.
void sReadBox(CByteReader& in, SWorldCell& cell) {
    for (Vec3* corner : {&cell.mMins, &cell.mMaxs})
        for (int axis = 0; axis < 3; axis++) (*corner)[axis] = float(in.I32());
}

/// Returns the first node that is reached twice or lies too deep, or NULL. Leaves may be shared.
const SWorldNode* sSetParents(SWorldNode* root) {
    struct SVisit {
        SWorldNode* mNode;
        int mDepth;
    };
    // An explicit stack takes the place of recursion, so a tree that is too deep is found without
    // using up the call stack. The root has depth 1.
    for (TLoadVector<SVisit> pending{{root, 1}}; !pending.empty();) {
        // Copied, not referenced, because pop_back destroys the entry.
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (depth > kMaxTreeDepth) return node;
        for (SWorldCell* child : node->mChildren) {
            if (child->mfIsNode()) {
                // Needs mParent to be NULL in all nodes beforehand: a parent then means that the
                // node was reached before. The root never gets one and is compared by itself. If
                // both sides of a node name node 5, the first sets its parent and the second finds
                // it. As no node is pushed twice, the loop ends even when the file holds a cycle.
                if (child == root || child->mParent) return node;
                pending.push_back({static_cast<SWorldNode*>(child), depth + 1});
            }
            child->mParent = node;
        }
    }
    return nullptr;
}

}  // namespace

void CModelBsp::mfLoadLeafFaces(SLevelLoad& load) {
    auto [in, count] = load.mfTable("SLeafFaces", sizeof(int32_t), "CModelBsp::mfLoadLeafFaces");
    if (!load.mfAllocate(mLeafFaces, count)) return;
    mNumLeafFaces = count;

    for (SWorldSurface*& entry : mLeafFaces.mfFirst(count)) {
        const int surface = in.I32();
        const bool exists = IsIndex(surface, mNumSurfaces);
        // A bad number still fills its place, since leaves refer to this list by position.
        entry = exists ? &mSurfaces[surface] : sMissingSurface();
        if (!exists) gLog->mfError("CModelBsp::mfLoadLeafFaces: bad surface number");
    }
}

void CModelBsp::mfLoadLeafs(SLevelLoad& load) {
    auto [in, count] = load.mfTable("SLeafs", kLeafSize, "CModelBsp::mfLoadLeafs");
    if (!load.mfAllocate(mLeafs, count, kSpareLeafs)) return;
    mNumLeafs = count;

    for (int i = 0; i < count; i++) {
        SWorldLeaf& leaf = mLeafs[i];
        leaf.mCluster = in.I32();
        leaf.mArea = in.I32();
        sReadBox(in, leaf);
        const int firstFace = in.I32();
        const int numFaces = in.I32();
        for (int16_t& word : leaf.mHostWords) word = in.I16();
        leaf.mContents = in.I32();

        // Only the area of a leaf in a cluster is ever looked up in the view's mask.
        const bool placed = leaf.mCluster == -1 || (IsIndex(leaf.mCluster, kMaxClusters) && leaf.mArea >= 0);
        // A leaf that passed for a node would be cast to SWorldNode by the tree walks. Cluster -1
        // may go with a negative area, any other cluster may not.
        if (leaf.mfIsNode() || !placed || leaf.mArea >= kMaxClusters) return load.mfReject("leaf", i);
        // The highest number plus one: cluster 11 makes 12, and -1 changes nothing.
        // mfLoadVisibility checks its header against this count, so leaves come first.
        mNumClusters = std::max(mNumClusters, leaf.mCluster + 1);
        mNumAreas = std::max(mNumAreas, leaf.mArea + 1);

        if (IsRange(firstFace, numFaces, mNumLeafFaces)) {
            leaf.mSurfaces = mLeafFaces.mData + firstFace;
            leaf.mNumSurfaces = numFaces;
        } else if (numFaces != 0) {
            // The leaf stays in the tree without surfaces; an empty list with a wild start is not
            // worth a message.
            load.mfSkip("face list of leaf", i);
        }
    }
}

void CModelBsp::mfLoadNodes(SLevelLoad& load) {
    auto [in, count] = load.mfTable("SNodes", kNodeSize, "CModelBsp::mfLoadNodes");
    if (!load.mfAllocate(mNodes, count, kSpareNodes)) return;
    mNumNodes = count;
    if (count == 0) return gLog->mfMessage(LOG_WARNING, "Level <%s> has no nodes\n", mName);

    for (int i = 0; i < count; i++) {
        SWorldNode& node = mNodes[i];
        // Marks the cell as a node, which the walks ask for before they cast.
        node.mContents = CONTENTS_NODE;
        const int plane = in.I32();
        if (!IsIndex(plane, mNumPlanes)) return load.mfReject("node", i);
        node.mPlane = &mPlanes[plane];

        for (int side = 0; side < 2; side++) {
            const int child = node.mChildNumbers[side] = in.I32();
            // Children may lie further on in the array, as all nodes have their memory already.
            // Negative numbers are leaves: -1 is leaf 0, -5 is leaf 4. Adding 1 before negating
            // keeps even the lowest 32-bit number from overflowing.
            if (IsIndex(child, count))
                node.mChildren[side] = &mNodes[child];
            else if (child < 0 && -(child + 1) < mNumLeafs)
                node.mChildren[side] = &mLeafs[-(child + 1)];
            else
                return load.mfReject("node", i);
        }
        sReadBox(in, node);
    }
    // Runs after the loop because it follows children that may come later in the file.
    if (const SWorldNode* tangled = sSetParents(&mNodes[0])) load.mfReject("node", int(tangled - &mNodes[0]));
}

SWorldLeaf* CModelBsp::mfPointInLeaf(const Vec3& point) {
    if (mType != EMT_Bsp) gLog->mfError("CModelBsp::mfPointInLeaf: bad object");
    // Also covers a level that is still loading, whose tree may be incomplete. Callers share one
    // static leaf in cluster -1.
    if (mNumNodes == 0 || !mLoaded) {
        static SWorldLeaf outside;
        outside.mCluster = -1;
        return &outside;
    }

    SWorldCell* cell = &mNodes[0];
    while (cell->mfIsNode()) {
        const auto* node = static_cast<SWorldNode*>(cell);
        // A point exactly on the plane, at distance 0, goes to child 1.
        cell = node->mChildren[node->mPlane->DistanceTo(point) > 0.0f ? 0 : 1];
    }
    return static_cast<SWorldLeaf*>(cell);
}

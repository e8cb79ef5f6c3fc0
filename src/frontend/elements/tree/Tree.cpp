/*
 * Grows a tree's leaves and branches from its shape parameters and lists both for each object that
 * shows it in view. Setters only store a value and mark the tree dirty; mfBuild then replaces both
 * parts and measures them. Those bounds, moved to an object's origin, decide whether that object
 * is listed. For a surface of a level, mfCreateObject makes the object that mfAddToList later
 * passes on.
 */
#include "frontend/elements/tree/Tree.h"

#include <algorithm>

#include "effectors/RenderVariables.h"
#include "engine_link/Refusal.h"
#include "engine_link/Services.h"
#include "foundation/Random.h"
#include "foundation/ScalarMath.h"
#include "frontend/RenderList.h"
#include "frontend/Scene.h"
#include "frontend/elements/PlacedObject.h"
#include "lumra/Level.h"
#include "lumra/Render3D.h"

namespace {

/// A tree whose script names no character gets one of these.
constexpr int kNumDefaultCharacters = 10;
/// Each step of the character costs a random draw at load time.
constexpr int kMaxCharacter = 1 << 20;

/// The size thresholds of depth 1, and what depth 0 adds to it.
constexpr float kFinestThreshold = 0.01f;
constexpr float kThresholdRange = 0.49f;

}  // namespace

// Dividing by one more than the highest draw keeps the character between 0 and 9.
CRETree::CRETree()
    : CRendElement(ERE_Tree, 0), mCharacter(Rand15() * kNumDefaultCharacters / (kRand15Max + 1)) {}

CRETree::~CRETree() {
    mfDeleteParts();
}

int CRETree::mfAddObject(CCObject* object, int) {
    const bool drawable = mLeaves && mBranches && mLeaves->mEffector && mBranches->mEffector;
    if (!r_Trees.mInt || !drawable || !object || !mfIsInView(object->mOrigin)) return 1;

    // An entity of the host is thus listed a second time.
    if (const int index = AppendViewObject(object)) {
        // Both parts use the same entry, and so the same object. An index of 0 means that the
        // object got no entry, and then neither part is listed.
        AddToRenderList(mLeaves, index, mLeaves->mEffector);
        AddToRenderList(mBranches, index, mBranches->mEffector);
    }
    return 1;
}

bool CRETree::mfIsInView(const Vec3& origin) const {
    const ECullResult sphere = CRender3D::mfCullSphere(mCenter + origin, mRadius);
    // Only a sphere that cuts the edge of the view needs the box test.
    if (sphere != CULL_CLIP) return sphere == CULL_IN;
    return !CRender3D::mfCullBox(mBounds.mMins + origin, mBounds.mMaxs + origin);
}

void CRETree::mfAddToList(SWorldSurface* surface) {
    mfAddObject(surface->mObject, 0);
}

CRendElement* CRETree::mfCreateObject(SEffector* effector, SWorldSurface* surface,
                                      const SFileSurface* record) {
    surface->mObject = NewPlacedObject(OK_Tree, effector->mClientEffect, record->mOrigin);
    return surface->mObject ? effector->mClientEffect : nullptr;
}

void CRETree::mfBuildGeometry() {
    if (gNoRender) return;
    if (mBranches) mBranches->mfBuildGeometry();
    if (mLeaves) mLeaves->mfBuildGeometry();
}

void CRETree::mfBuild() {
    if (!mDirty) return;
    mfDeleteParts();
    // A tree that the host cannot give memory for draws nothing, and grows at the next build.
    const bool built = CatchRefusal("growing a tree", [&] { mfGrow(); });
    // A refusal can leave one part, or two half-grown ones. Deleting them means that after a build
    // either both parts exist or neither does.
    if (!built) mfDeleteParts();
    mDirty = !built;
}

void CRETree::mfGrow() {
    mLeaves = new CRELeaves(mLeavesEffector, mShape.mLeafSize);
    if (!mLeaves) ThrowMemoryRefused(sizeof(CRELeaves), "new");
    mBranches = new CREBranches(mBarkEffector);
    if (!mBranches) ThrowMemoryRefused(sizeof(CREBranches), "new");

    // A character of 3 makes three new roots and keeps the last. With 0 or less the loop does not
    // run and the former root stays.
    for (int i = 0; i < mCharacter; ++i) mRandomRoot = STreeRandom();
    GrowTree(mShape, *mBranches, *mLeaves, mRandomRoot);
    mfShrinkParts();
    mfBuildGeometry();
    mfComputeBounds();
}

void CRETree::mfDeleteParts() {
    if (mLeaves) mLeaves->mfDelete(kFreeMemory);
    if (mBranches) mBranches->mfDelete(kFreeMemory);
    // Cleared so that a later call, such as the destructor's after a failed build, finds nothing
    // to delete.
    mLeaves = nullptr;
    mBranches = nullptr;
}

void CRETree::mfShrinkParts() {
    for (CRETreePart* part : std::initializer_list<CRETreePart*>{mLeaves, mBranches}) {
        part->mPositions.Shrink();
        part->mNormals.Shrink();
        part->mTexCoords.Shrink();
    }
    mLeaves->mColors.Shrink();
    mBranches->mIndices.Shrink();
}

void CRETree::mfComputeBounds() {
    // The old box is dropped first, or a tree that grew smaller would keep its former extent.
    mBounds = {};
    for (const Vec3& position : mBranches->mPositions) mBounds.mfAdd(position);
    for (const Vec3& position : mLeaves->mPositions) mBounds.mfAdd(position);
    mCenter = mBounds.mfCenter();
    mRadius = mBounds.mfRadius();
}

// Like the other setters, this marks the tree dirty even when the value is unchanged, and the
// parts stay as they are until mfBuild.
void CRETree::mfSetBark(SEffector* bark) {
    mfChange(mBarkEffector, bark);
}

void CRETree::mfSetLeaves(SEffector* leaves) {
    mfChange(mLeavesEffector, leaves);
}

void CRETree::mfSetLeafSize(const float* value) {
    mfChange(mShape.mLeafSize, *value);
}

void CRETree::mfSetBranchSize(const float* value) {
    mfChange(mShape.mBranchSize, *value);
}

void CRETree::mfSetFullness(const float* value) {
    mfChange(mShape.mFullness, *value);
}

void CRETree::mfSetDepth(const float* value) {
    // The fourth power makes the threshold fall quickly at first: depth 0 gives 0.5, depth 0.5
    // already about 0.041, and depth 1 gives 0.01.
    const double coarseness = std::pow(1.0 - *value, 4);
    mfChange(mShape.mSizeThreshold, static_cast<float>(coarseness * kThresholdRange + kFinestThreshold));
}

void CRETree::mfSetSpread(const float* value) {
    mfChange(mShape.mSpread, *value);
}

void CRETree::mfSetBalance(const float* value) {
    mfChange(mShape.mBalance, ClampF(*value, 0, 1));
}

void CRETree::mfSetTwist(const float* value) {
    mfChange(mShape.mTwist, *value);
}

void CRETree::mfSetScale(const float* value) {
    mfChange(mShape.mScale, *value);
}

void CRETree::mfSetTreeDepth(const int* value) {
    mfChange(mShape.mTreeDepth, std::clamp(*value, kMinTreeDepth, kMaxTreeDepth));
}

void CRETree::mfSetCharacter(const int* value) {
    // Only the upper end is limited, as a negative character acts like 0 in mfGrow.
    mfChange(mCharacter, std::min(*value, kMaxCharacter));
}

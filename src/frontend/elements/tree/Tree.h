#pragma once

#include "foundation/Bounds.h"
#include "frontend/elements/tree/TreeGrowth.h"
#include "frontend/elements/tree/TreeParts.h"
#include "frontend/elements/tree/TreeRandom.h"
#include "lumra/RendElement.h"

/// A procedural tree. It is grown once, and every object that shows it draws the same two meshes; the tree
/// itself never enters the render list. It draws nothing until it is built with both of its effectors.
class CRETree : public CRendElement {
public:
    static constexpr int kMinTreeDepth = 10;
    static constexpr int kMaxTreeDepth = 64;

    CRETree();
    ~CRETree();
    CRETree(const CRETree&) = delete;
    CRETree& operator=(const CRETree&) = delete;
    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }

    /// Culls the tree as if the object were not rotated; if it is in view, appends the object to the view's
    /// entity list and lists the leaves and the branches. Always returns 1.
    int mfAddObject(CCObject* object, int) override;
    int mfCullObject(CCObject* object) override { return mfAddObject(object, 0); }
    void mfAddToList(SWorldSurface* surface) override;
    void mfAddToListLit(SWorldSurface* surface, uint32_t) override { mfAddToList(surface); }
    /// Gives the surface a new render object, which the level owns, and returns the effector's tree.
    /// NULL, reported, when the host refuses the object.
    CRendElement* mfCreateObject(SEffector* effector, SWorldSurface* surface,
                                 const SFileSurface* record) override;
    void mfBuildGeometry() override;

    // The host may call these by slot: keep their order. STreeShape describes the parameters.

    /// Grows the tree anew if a setter was called since the last time. Without the memory for it, the
    /// refusal is reported, the tree draws nothing, and the next call tries again.
    virtual void mfBuild();
    virtual void mfSetBark(SEffector* bark);
    virtual void mfSetLeaves(SEffector* leaves);
    virtual void mfSetLeafSize(const float* value);
    virtual void mfSetBranchSize(const float* value);
    virtual void mfSetFullness(const float* value);
    /// From 0, a few thick branches, to 1, twigs of a hundredth of the trunk's size.
    virtual void mfSetDepth(const float* value);
    virtual void mfSetSpread(const float* value);
    /// Limited to 0 to 1.
    virtual void mfSetBalance(const float* value);
    virtual void mfSetTwist(const float* value);
    virtual void mfSetScale(const float* value);
    /// Limited to kMinTreeDepth to kMaxTreeDepth.
    virtual void mfSetTreeDepth(const int* value);
    /// How often each build replaces the random values; with 0 it keeps them.
    virtual void mfSetCharacter(const int* value);

    const STreeShape& mfShape() const { return mShape; }
    /// Both are NULL until the tree is built.
    const CRELeaves* mfLeaves() const { return mLeaves; }
    const CREBranches* mfBranches() const { return mBranches; }

private:
    template <class T>
    void mfChange(T& parameter, T value) {
        parameter = value;
        mDirty = true;
    }
    /// Throws SMemoryRefused and leaves what it grew so far.
    void mfGrow();
    void mfDeleteParts();
    void mfShrinkParts();
    void mfComputeBounds();
    bool mfIsInView(const Vec3& origin) const;

    STreeShape mShape;
    SEffector* mLeavesEffector = nullptr;
    SEffector* mBarkEffector = nullptr;
    int mCharacter;
    bool mDirty = false;

    CRELeaves* mLeaves = nullptr;
    CREBranches* mBranches = nullptr;
    STreeRandom mRandomRoot;

    float mRadius = 0;
    Vec3 mCenter{};
    SBounds mBounds;
};

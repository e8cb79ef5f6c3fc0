#pragma once

// The two meshes of a grown tree. They draw themselves instead of filling the render buffer, so mfDraw,
// mfBuildGeometry and mfReleaseGeometry are defined by each back end.

#include "frontend/elements/tree/TreeMath.h"
#include "lumra/RendElement.h"
#include "lumra/TArray.h"

class CRETreePart : public CRendElement {
public:
    /// Frees the geometry of every part there is. A back end calls it before its device goes.
    static void mfReleaseAllGeometry();

    SEffector* mEffector;
    TArray<Vec3> mPositions;  ///< in the object's space, already scaled
    TArray<Vec3> mNormals;    ///< not of unit length
    TArray<STexCoord> mTexCoords;

    /// The back end's own: a display list's name or a vertex buffer's address; 0 for none.
    uintptr_t mGeometry = 0;
    /// The back end's own: the mesh as a triangle list, where it needs one.
    TArray<uint16_t> mListIndices;

protected:
    CRETreePart(EElementType type, SEffector* effector);
    ~CRETreePart();

    /// Makes this the self-drawing element of the open batch.
    void mfClaimBatch(int numIndices);
    /// Defined by each back end: frees mGeometry, which may be 0, and sets it to 0.
    void mfReleaseGeometry();

private:
    static inline CRETreePart* sFirstPart;
    CRETreePart* mNextPart;
};

/// Rings of vertices joined by triangle strips. One normal per vertex.
class CREBranches : public CRETreePart {
public:
    static constexpr int kSides = 6;
    static constexpr int kRingSize = kSides + 1;  ///< the seam's vertex comes twice
    static constexpr int kStripSize = 2 * kRingSize;

    explicit CREBranches(SEffector* bark);
    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }

    void mfFillRB() override;
    void mfDraw(SEffector* effector, SEfLayer* layer) override;
    /// May be called again for a new device.
    void mfBuildGeometry() override;

    /// Returns the new vertex's index.
    int mfAddVertex(const Vec3& normal, STexCoord texCoord, const Vec3& position, float scale);
    void mfAddIndex(int index);

    TArray<int> mIndices;  ///< strips of kStripSize indices, one after the other
};

/// One quad on each branch end: four positions, colours and texture coordinates, and one normal, per leaf.
class CRELeaves : public CRETreePart {
public:
    static constexpr int kLeafVerts = 4;

    CRELeaves(SEffector* effector, float leafSize);
    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }

    void mfFillRB() override;
    void mfDraw(SEffector* effector, SEfLayer* layer) override;
    /// May be called again for a new device.
    void mfBuildGeometry() override;

    /// Stands a leaf on the origin of `branchEnd`, in its y-z plane.
    void mfAddLeaf(const STreeMatrix& branchEnd, float scale);

    float mLeafSize;  ///< half the width of a leaf
    int mNumLeaves = 0;
    TArray<SColor8> mColors;  ///< all white
};

#pragma once

#include "frontend/elements/LevelVertex.h"
#include "lumra/RendElement.h"

/// A triangle mesh placed in a level. The level reader fills it; the arrays come from new[].
/// A copy borrows the arrays of its source.
class CRETriMesh : public CRendElement {
public:
    CRETriMesh() : CRendElement(ERE_TriMesh, REF_OBJECT_SPACE) {}
    ~CRETriMesh();

    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }
    void mfFillRB() override;
    void mfAddToList(SWorldSurface* surface) override;
    void mfAddToListLit(SWorldSurface* surface, uint32_t) override { mfAddToList(surface); }
    CRendElement* mfCopy() override;

    static void mfPrintStatus();

    Vec3 mMins = {};
    Vec3 mMaxs = {};
    Vec3 mCenter = {};
    float mRadius = 0;
    int mNumVerts = 0;
    int mNumIndices = 0;
    SLevelVertex* mVerts = nullptr;
    uint32_t* mIndices = nullptr;
    Vec3* mNormals = nullptr;
    uint32_t* mEdgeWords = nullptr;  ///< one per vertex, or NULL for all zero

private:
    CRETriMesh(const CRETriMesh&) = default;

    bool mOwnsArrays = true;
};

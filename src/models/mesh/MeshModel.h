#pragma once

#include <span>

#include "lumra/Model.h"
#include "lumra/RendElement.h"
#include "lumra/TArray.h"
#include "models/ModelFrame.h"
#include "models/VertexWelder.h"

class CRModelMesh;

/// A position as bytes, to be scaled and translated by its frame.
struct SMeshVert {
    uint8_t x, y, z, extra;

    Vec3 mfScaled(const Vec3& scale) const { return {x * scale.x, y * scale.y, z * scale.z}; }
};

struct SMeshFrame {
    Vec3 mfPosition(int vertex) const { return mVerts[vertex].mfScaled(mScale) + mTranslate; }

    Vec3 mScale, mTranslate;
    char mName[16] = {};
    TArray<SMeshVert> mVerts;
};

struct LMMTris {
    int16_t mVertex[3];
    int16_t mSt[3];
};

/// Writes the positions `a * scaleA + b * scaleB + translate`; weighted scales blend two frames.
void DecodeMeshVerts(int count, const SMeshVert* a, const SMeshVert* b, SModelVert* out,
                     const Vec3& translate, const Vec3& scaleB, const Vec3& scaleA);

/// Draws frame 0 of a mesh model.
class CREMeshModel : public CRendElement {
public:
    explicit CREMeshModel(const CRModelMesh& model);

    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }
    void mfFillRB() override;

    TArray<int> mIndices;
    TArray<SRenderVertex> mRendVerts;

private:
    void mfWeld();
    void mfSmoothNormals();

    const CRModelMesh& mModel;
    TArray<Vec3> mNormals;  ///< of the vertices of frame 0
};

/// A keyframe mesh (".lmm") of at most MAX_MODEL_VERTS vertices a frame.
class CRModelMesh : public CModel {
public:
    CRModelMesh() : CModel(EMT_Mesh) {}
    ~CRModelMesh();

    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }
    void mfLoadModel() override;
    void mfOcclude() override;

    /// 1 when frame 0's box, placed as the object, is out of view. `corners` gets its corners in the world.
    int mfCullModel(std::span<Vec3, 8> corners, const CCObject& object) const;

    TArray<SMeshFrame> mFrames;
    TArray<LMMTris> mTris;
    TArray<STexCoord> mSt;  ///< in repeats of the texture
    int mNumVerts = 0;
    TArray<SEffector*> mSkins;
    SEffector* mEffector = nullptr;  ///< the first skin, or the default model effector
    int mFogNum = 0;
    CREMeshModel* mElement = nullptr;  ///< NULL when there is nothing to draw
    CRModelMesh* mNextLod = nullptr;   ///< the next coarser model; the registry links it

private:
    // These three return false for a member that is damaged.
    bool mfReadSt(int count);
    bool mfReadTris(int count);
    bool mfReadFrames(int count, int frameSize);
    void mfReadSkins();
    void mfSetBounds();
};

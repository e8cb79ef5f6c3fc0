#pragma once

#include "lumra/RendElement.h"
#include "models/VertexWelder.h"

class CRModelMotion;
struct SMBone;

/// Draws the surface of one bone as indexed triangles. Its object must be an SMBoneObject.
class CREMotionModel : public CRendElement {
public:
    CREMotionModel(const CRModelMotion& model, const SMBone& bone)
        : CRendElement(ERE_MotionModel, REF_OBJECT_SPACE), mModel(model), mBone(bone) {}

    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }
    void mfFillRB() override;

    TArray<SRenderVertex> mRendVerts;  ///< their vertex numbers count from the bone's first
    TArray<int> mIndices;
    bool mCastsShadow = true;

protected:
    /// Appends vertices and triangles. False when there are none, or the buffer cannot hold them.
    bool mfFillTriangles();

private:
    const CRModelMotion& mModel;
    const SMBone& mBone;
};

/// Draws it as the file's strips and fans. It fills in their triangles too, for the passes and effectors
/// that draw by index.
class CREMotionModelAlt : public CREMotionModel {
public:
    CREMotionModelAlt(const CRModelMotion& model, const SMBone& bone) : CREMotionModel(model, bone) {
        mCastsShadow = false;
    }

    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }
    void mfFillRB() override;

    TArray<int16_t> mCommands;  ///< as SRenderBuffer::mCmds
    int mNumCommandVerts = 0;
};

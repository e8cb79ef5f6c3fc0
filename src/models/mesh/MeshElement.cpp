/*
 * Welds a mesh model's triangles into an indexed vertex list once, when the element is made, and
 * appends that list to the render batch whenever it is drawn. Positions stay as bytes in the model
 * and are decoded again at each fill, while normals are worked out once from frame 0. The element
 * refers to the model's arrays, so they must be complete before it is made and must outlive it.
 */
#include "engine_link/Services.h"
#include "frontend/elements/FillSteps.h"
#include "lumra/Effector.h"
#include "lumra/Render3D.h"
#include "models/mesh/MeshModel.h"

void DecodeMeshVerts(int count, const SMeshVert* a, const SMeshVert* b, SModelVert* out,
                     const Vec3& translate, const Vec3& scaleB, const Vec3& scaleA) {
    for (int i = 0; i < count; i++)
        out[i].mPosition = a[i].mfScaled(scaleA) + b[i].mfScaled(scaleB) + translate;
}

CREMeshModel::CREMeshModel(const CRModelMesh& model)
    : CRendElement(ERE_MeshModel, REF_OBJECT_SPACE), mModel(model) {
    mfWeld();
    mfSmoothNormals();
}

void CREMeshModel::mfWeld() {
    CVertexWelder welder(mModel.mNumVerts);
    // A vertex used with two different texture coordinates becomes two render vertices, so
    // mRendVerts can be longer than the frame.
    for (const LMMTris& triangle : mModel.mTris)
        for (int k = 0; k < 3; k++) mIndices.Add(welder.mfAdd({triangle.mVertex[k], triangle.mSt[k]}));
    mRendVerts = welder.mfFinish();
    mIndices.Shrink();
}

/// The file has no normals that we can read, so each is the sum of its triangles', weighted by area.
void CREMeshModel::mfSmoothNormals() {
    const SMeshFrame& frame = mModel.mFrames[0];
    mNormals.Resize(mModel.mNumVerts);
    for (Vec3& normal : mNormals) normal = {0, 0, 0};
    for (const LMMTris& triangle : mModel.mTris) {
        const Vec3 first = frame.mfPosition(triangle.mVertex[0]);
        // The cross product is as long as twice the triangle's area, which gives the weighting.
        // With corners (0,0,0), (1,0,0) and (0,1,0) it is (0,0,-1), so swapping the operands would
        // turn the lighting inside out.
        const Vec3 area = Cross(frame.mfPosition(triangle.mVertex[2]) - first,
                                frame.mfPosition(triangle.mVertex[1]) - first);
        for (int vertex : triangle.mVertex) mNormals[vertex] += area;
    }
    // A vertex that no triangle uses has a zero sum, and a huge sum can overflow when squared;
    // both get a unit vector along z.
    for (Vec3& normal : mNormals)
        if (!std::isfinite(Dot(normal, normal)) || !normal.Normalize()) normal = {0, 0, 1};
}

void CREMeshModel::mfFillRB() {
    if (!gRenderer->mfRB_CheckOverflow(mRendVerts.Num(), mModel.mTris.Num())) return;

    const SMeshFrame& frame = mModel.mFrames[0];
    // Both inputs are frame 0. The zero scale comes last and cancels the first, so the result is
    // that frame alone, not a blend.
    DecodeMeshVerts(mModel.mNumVerts, frame.mVerts.mData, frame.mVerts.mData, gModelVerts, frame.mTranslate,
                    frame.mScale, {0, 0, 0});
    int out = gRB.mNumVerts;
    for (const SRenderVertex& vertex : mRendVerts) {
        gRB.mVerts[out] = {gModelVerts[vertex.mVertex].mPosition, 0};
        // Normals go by frame vertex, so render vertices split at a texture seam still share one
        // and the seam stays smooth.
        gRB.mNormals[out].v = mNormals[vertex.mVertex];
        gRB.mFillTexCoords[out] = mModel.mSt[vertex.mSt];
        gRB.mSrcColors[out++] = {255, 255, 255, 255};
    }
    AppendIndices(mIndices.mData, mIndices.Num());
    StepBatchSequences();

    // Stored only now, so that until here gRB.mNumVerts is still the number of this element's
    // first vertex.
    gRB.mNumVerts = out;
    gNumModelVerts += mRendVerts.Num();
    gNumModelIndices += mIndices.Num();
}

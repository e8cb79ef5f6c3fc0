/*
 * Appends one bone's surface to the render batch, skinned by the pose of the current object when
 * the bone needs it. Both element classes fill the same vertices and triangles; the one with
 * commands then also hands its strips and fans to the batch. Nothing is added when the bone has no
 * triangles or the buffer has no room.
 */
#include "models/skeletal/BoneElement.h"

#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "engine_link/Services.h"
#include "frontend/elements/FillSteps.h"
#include "lumra/Effector.h"
#include "lumra/Render3D.h"
#include "models/skeletal/MotionModel.h"
#include "models/skeletal/Skinning.h"

bool CREMotionModel::mfFillTriangles() {
    // Counted before the checks, so bones that add nothing are included.
    gNumRendBones++;
    if (mIndices.IsEmpty() || !gRenderer->mfRB_CheckOverflow(mRendVerts.Num(), mIndices.Num() / 3))
        return false;

    gDeformCenter = mBone.mCenter;
    // A rigid bone's vertices are used as loaded. Only the skinned path reads the current object's
    // pose.
    const SModelVert* source =
        mBone.mRigid || r_MotModelNoDeform.mInt
            ? mModel.mfVertsOf(mBone).data()
            : SkinBoneVerts(mModel, mBone, static_cast<const SMBoneObject&>(*gCurObject));
    const bool keepsEdges = gRB.mEffector->mFlags & EF_NODEFORMEDGES;
    int out = gRB.mNumVerts;
    for (const SRenderVertex& corner : mRendVerts) {
        // Corner numbers count from the bone's first vertex, so the source must start there too.
        const SModelVert& vertex = source[corner.mVertex];
        gRB.mVerts[out] = {vertex.mPosition, keepsEdges ? vertex.mEdge : 0};
        gRB.mNormals[out].v = vertex.mNormal;
        gRB.mFillTexCoords[out] = mModel.mSt[corner.mSt];
        gRB.mSrcColors[out++] = {255, 255, 255, 255};
    }
    AppendIndices(mIndices.mData, mIndices.Num());
    StepBatchSequences();

    gRB.mNumVerts = out;
    gNumModelVerts += mRendVerts.Num();
    return true;
}

void CREMotionModel::mfFillRB() {
    if (mfFillTriangles()) gNumModelIndices += mIndices.Num();
}

void CREMotionModelAlt::mfFillRB() {
    if (!mfFillTriangles()) return;
    // A bone is an object of its own, and so a batch of its own: the vertex numbers need no offset.
    gRB.mCmds = mCommands.mData;
    // Counts command vertices rather than indices: a strip of 5 adds 5 here, though its three
    // triangles have 9 indices.
    gNumModelIndices += mNumCommandVerts;
}

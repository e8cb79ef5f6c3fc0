/*
 * Holds the vertex arrays of a tree's bark and leaves and enters each mesh in the renderer as a
 * self-drawing batch. Filling copies no vertices: it claims the batch and updates the statistics.
 * The constructor links a part into the list at sFirstPart and the destructor takes it out, so
 * that mfReleaseAllGeometry can reach the parts without knowing their owners.
 */
#include "frontend/elements/tree/TreeParts.h"

#include "effectors/RenderBuffer.h"
#include "engine_link/Services.h"
#include "lumra/Effector.h"
#include "lumra/Render3D.h"

CRETreePart::CRETreePart(EElementType type, SEffector* effector)
    : CRendElement(type, REF_OBJECT_SPACE), mEffector(effector), mNextPart(sFirstPart) {
    sFirstPart = this;
}

CRETreePart::~CRETreePart() {
    mfReleaseGeometry();
    // Following the links rather than the parts lets the first one be removed like any other. The
    // loop has no end test and relies on this part being in the list.
    CRETreePart** link = &sFirstPart;
    while (*link != this) link = &(*link)->mNextPart;
    *link = mNextPart;
}

void CRETreePart::mfReleaseAllGeometry() {
    for (CRETreePart* part = sFirstPart; part; part = part->mNextPart) part->mfReleaseGeometry();
}

void CRETreePart::mfClaimBatch(int numIndices) {
    // Bark and leaves of one effector meet in one batch, which can draw only one of them.
    if (gRB.mSelfDraw || gRB.mNumVerts != 0) gRenderer->mfRB_Restart();
    gRB.mSelfDraw = this;

    ++gRenderer->mNumRendEffectors;
    gRenderer->mNumRendVerts += mPositions.Num();
    gRenderer->mNumRendPassIndices += numIndices;
    gRenderer->mNumRendIndices += numIndices * gRB.mEffector->mLayers.Num();
}

CREBranches::CREBranches(SEffector* bark) : CRETreePart(ERE_Branches, bark) {}

void CREBranches::mfFillRB() {
    // A back end may have traded the strips for a triangle list.
    mfClaimBatch(mIndices.IsEmpty() ? mListIndices.Num() : mIndices.Num());
}

// The three arrays grow in step, so one index serves them all. Only the position is scaled.
int CREBranches::mfAddVertex(const Vec3& normal, STexCoord texCoord, const Vec3& position, float scale) {
    mNormals.Add(normal);
    mTexCoords.Add(texCoord);
    return mPositions.Add(position * scale);
}

void CREBranches::mfAddIndex(int index) {
    mIndices.Add(index);
}

CRELeaves::CRELeaves(SEffector* effector, float leafSize)
    : CRETreePart(ERE_Leaves, effector), mLeafSize(leafSize) {}

void CRELeaves::mfFillRB() {
    // Leaves have no indices; the statistics take this estimate.
    constexpr int kIndicesPerVertex = 4;
    mfClaimBatch(mPositions.Num() * kIndicesPerVertex);
}

void CRELeaves::mfAddLeaf(const STreeMatrix& branchEnd, float scale) {
    struct SCorner {
        Vec3 mPosition;  ///< in leaf sizes
        STexCoord mTexCoord;
    };
    // The corners run around the quad, two leaf sizes wide and two high. The branch end's axes
    // then shrink it with the branch.
    constexpr SCorner kCorners[kLeafVerts] = {
        {{0, -1, 0}, {1, 1}}, {{0, 1, 0}, {0, 1}}, {{0, 1, 2}, {0, 0}}, {{0, -1, 2}, {1, 0}}};
    constexpr SColor8 kWhite{255, 255, 255, 255};

    ++mNumLeaves;
    // The x axis is perpendicular to the leaf's y-z plane, so one normal serves all four corners.
    mNormals.Add(branchEnd.mAxes[0]);
    for (const SCorner& corner : kCorners) {
        mPositions.Add(MatrixTransformPoint(corner.mPosition * mLeafSize, branchEnd) * scale);
        mTexCoords.Add(corner.mTexCoord);
        mColors.Add(kWhite);
    }
}

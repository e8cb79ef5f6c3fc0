/*
 * Culls, lists and fills a triangle mesh placed in a level. Listing files a mesh that may be in
 * view under its surface's effector, and the fill later adds the whole mesh to the batch. Both
 * steps count into gFrameStats, which the status page reads.
 */
#include "frontend/elements/TriMesh.h"

#include "engine_link/Services.h"
#include "frontend/FrameStats.h"
#include "frontend/RenderList.h"
#include "frontend/StatusPage.h"
#include "frontend/elements/FillSteps.h"
#include "lumra/Level.h"

CRETriMesh::~CRETriMesh() {
    if (!mOwnsArrays) return;
    delete[] mVerts;
    delete[] mIndices;
    delete[] mNormals;
    delete[] mEdgeWords;
}

CRendElement* CRETriMesh::mfCopy() {
    CRETriMesh* copy = new CRETriMesh(*this);
    // The arrays stay with the source. Without this both destructors would delete them.
    if (copy) copy->mOwnsArrays = false;
    return copy;
}

void CRETriMesh::mfAddToList(SWorldSurface* surface) {
    if (!surface->mEffector) return;
    ++gFrameStats.mTriMeshes.mNumOccluded;
    ECullResult cull = CRender3D::mfCullSphere(mCenter, mRadius);
    // A sphere wholly inside or outside settles the matter. Only one that cuts the edge of the
    // view needs the closer box test.
    if (cull == CULL_CLIP) cull = CRender3D::mfCullModelBox(mMins, mMaxs);
    if (cull != CULL_OUT) AddToRenderList(this, 0, surface->mEffector, surface->mFogNum);
}

void CRETriMesh::mfFillRB() {
    SElementStats& stats = gFrameStats.mTriMeshes;
    ++stats.mNumRendered;
    stats.mNumVerts += mNumVerts;
    stats.mNumIndices += mNumIndices;
    // Indices are rounded up to whole triangles: 7 of them ask for room for 3.
    if (!gRenderer->mfRB_CheckOverflow(mNumVerts, (mNumIndices + 2) / 3)) return;

    AppendIndices(mIndices, mNumIndices);
    WriteLevelVertices({mVerts, size_t(mNumVerts)}, mEdgeWords);
    if (gRB.mVertFormat & VFMT_NORMAL)
        for (int i = 0; i < mNumVerts; ++i) gRB.mNormals[gRB.mNumVerts + i].v = mNormals[i];
    FinishFill(mNumVerts);
}

void CRETriMesh::mfPrintStatus() {
    const SElementStats& stats = gFrameStats.mTriMeshes;
    PrintStatusLine("Num Indices: %i\n", stats.mNumIndices);
    PrintStatusLine("Num Verts: %i\n", stats.mNumVerts);
    PrintStatusLine("Num Rend. Meshs: %i\n", stats.mNumRendered);
    PrintStatusLine("Num Occlude Meshs: %i\n", stats.mNumOccluded);
    PrintStatusLine("\nTriMeshs status info:\n");
}

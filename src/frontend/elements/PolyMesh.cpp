/*
 * Culls, lights and fills one planar face of a level. Lights that reach the face's plane are
 * gathered in its mask, which the fill merges into the batch along with the vertices and indices.
 * A face goes into a batch whole, so a batch without enough room is restarted first.
 */
#include "frontend/elements/PolyMesh.h"

#include "engine_link/Services.h"
#include "frontend/FrameStats.h"
#include "frontend/LightMask.h"
#include "frontend/StatusPage.h"
#include "frontend/elements/FillSteps.h"
#include "lumra/Level.h"

CREPolyMesh::~CREPolyMesh() {
    if (!mOwnsArrays) return;
    delete[] mVerts;
    delete[] mEdgeWords;
    delete[] mIndices;
}

CRendElement* CREPolyMesh::mfCopy() {
    CREPolyMesh* copy = new CREPolyMesh(*this);
    // The copied flag is still true here. Left so, both elements would delete the same arrays. The
    // source has to outlive its copies, since they read its arrays.
    if (copy) copy->mOwnsArrays = false;
    return copy;
}

bool CREPolyMesh::mfIsVisible(const SWorldSurface& surface) {
    // Deforms move a face off its plane, so it is kept a little way behind it too.
    constexpr float kTolerance = 8;
    const float eye = Dot(gTransform.mEye, mPlane.normal);
    const int cull = surface.mEffector->eCull;
    // With a plane distance of 100, ECULL_Front accepts an eye at 92 or more and the opposite side
    // one at 108 or less.
    const bool visible = cull == ECULL_None || (cull == ECULL_Front ? eye >= mPlane.dist - kTolerance
                                                                    : eye <= mPlane.dist + kTolerance);

    ++gFrameStats.mFaces.mNumOccluded;
    gFrameStats.mFaces.mNumRendered += visible;
    return visible;
}

void CREPolyMesh::mfCheckLights(uint32_t lights) {
    // Lights already in the mask are not tested again, and this call never removes one. The
    // distance is to the endless plane, so a light beside the face can count too.
    mDLightMask |= SelectLights(lights & ~mDLightMask, [this](const SDynLight& light) {
        return std::abs(mPlane.DistanceTo(light.mOrigin)) <= light.mRadius;
    });
}

bool CREPolyMesh::mfMakeRoom() const {
    gRenderer->mfRB_Restart();
    if (mNumVerts >= gRB.mMaxVerts)
        gLog->mfError("CREPolyMesh::mfFillRB: verts > MAX_VERTS (%d > %d)\n", mNumVerts, gRB.mMaxVerts);
    if (mNumIndices >= gRB.mfMaxIndices())
        gLog->mfError("CREPolyMesh::mfFillRB: indices > MAX_INDICES (%d > %d)\n", mNumIndices,
                      gRB.mfMaxIndices());
    // Asked again after the restart: a face too big even then is left out.
    return gRB.mfHasRoom(mNumVerts, mNumIndices);
}

void CREPolyMesh::mfFillRB() {
    gFrameStats.mFaces.mNumVerts += mNumVerts;
    gFrameStats.mFaces.mNumIndices += mNumIndices;
    if (!gRB.mfHasRoom(mNumVerts, mNumIndices) && !mfMakeRoom()) return;

    // Only now: a restart clears the batch's mask.
    gRB.mDLightMask |= mDLightMask;
    AppendIndices(mIndices, mNumIndices);
    WriteLevelVertices({mVerts, size_t(mNumVerts)}, mEdgeWords);
    if (gRB.mVertFormat & VFMT_NORMAL)
        for (SRBVector& normal : std::span(gRB.mNormals + gRB.mNumVerts, mNumVerts)) normal.v = mPlane.normal;
    FinishFill(mNumVerts);
}

void CREPolyMesh::mfPrintStatus() {
    const SElementStats& stats = gFrameStats.mFaces;
    PrintStatusLine("Num Indices: %i\n", stats.mNumIndices);
    PrintStatusLine("Num Verts: %i\n", stats.mNumVerts);
    // Detail textures are laid over whole batches; no face is counted for them.
    PrintStatusLine("Num Rend. Details: %i\n", 0);
    PrintStatusLine("Num Calc. Details: %i\n", 0);
    PrintStatusLine("Num Rend Polys: %i\n", stats.mNumRendered);
    PrintStatusLine("Num BSP Occluded Polys: %i\n", stats.mNumOccluded);
    PrintStatusLine("\nPolys status info:\n");
}

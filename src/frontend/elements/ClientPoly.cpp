/*
 * Writes a client polygon into the open batch as a triangle fan and keeps the counts for the
 * status page. Room is secured first, and the indices go in while gRB.mNumVerts still marks the
 * polygon's first vertex.
 */
#include "frontend/elements/ClientPoly.h"

#include "engine_link/Services.h"
#include "frontend/FrameStats.h"
#include "frontend/StatusPage.h"
#include "frontend/elements/FillSteps.h"

// Constructed at load time, so that the pool takes no room in the DLL's file.
CREClientPoly gClientPolys[MAX_CLIENT_POLYS];

int CREClientPoly::mfOcclude(const Vec3& mins, const Vec3& maxs) {
    ++gFrameStats.mClientPolys.mNumOccluded;
    return CRender3D::mfCullBox(mins, maxs);
}

// Each triangle starts at vertex 0, which covers the polygon only because it is convex. Five
// vertices give (0, 1, 2), (0, 2, 3) and (0, 3, 4).
static void sAppendFan(int numTris) {
    for (int i = 0; i < numTris; ++i) {
        const int triangle[] = {0, i + 1, i + 2};
        AppendIndices(triangle, 3);
    }
}

void CREClientPoly::mfFillRB() {
    SElementStats& stats = gFrameStats.mClientPolys;
    ++stats.mNumRendered;
    const int numTris = mNumVerts - 2;
    // A polygon that is refused here is dropped, though it already counts as rendered.
    if (!gRenderer->mfRB_CheckOverflow(mNumVerts, numTris)) return;

    sAppendFan(numTris);
    for (int i = 0, out = gRB.mNumVerts; i < mNumVerts; ++i, ++out) {
        gRB.mVerts[out] = {mVerts[i].mPos, 0};
        gRB.mFillTexCoords[out] = mVerts[i].mST;
        gRB.mSrcColors[out] = mVerts[i].mColor;
    }
    FinishFill(mNumVerts);

    stats.mNumVerts += mNumVerts;
    stats.mNumIndices += 3 * numTris;
}

void CREClientPoly::mfPrintStatus() {
    const SElementStats& stats = gFrameStats.mClientPolys;
    PrintStatusLine("Num Indices: %i\n", stats.mNumIndices);
    PrintStatusLine("Num Verts: %i\n", stats.mNumVerts);
    PrintStatusLine("Num Render Client Polys: %i\n", stats.mNumRendered);
    PrintStatusLine("Num Occluded Client Polys: %i\n", stats.mNumOccluded);
    PrintStatusLine("\nClient Polygons status info:\n");
}

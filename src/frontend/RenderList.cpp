// The render list as the 2-D calls use it, and the batch calls that elements make while it is walked.

#include "frontend/RenderList.h"

#include "effectors/EffectorStore.h"
#include "effectors/RenderBuffer.h"
#include "engine_link/Guard.h"
#include "engine_link/Services.h"
#include "frontend/elements/ClientPoly.h"
#include "lumra/Render3D.h"

// Tests against the table's current extent, not its capacity. A slot within that extent can be
// empty as well, so callers must expect NULL either way.
SEffector* EffectorForId(int id) {
    return id >= 0 && id < gEffectors.mnMax ? gEffectors[id] : nullptr;
}

void CRender3D::mfClearPolys() {
    gNumClientPolys = 0;
}

// Polygons that cannot be kept are dropped without a message: when the pool is full, the count is
// below 3 or above MAX_POLY_VERTS, or the id has no effector. The vertices are copied, so the
// caller may reuse its array at once.
void CRender3D::mfAddPoly(int effectorId, int count, const SPolyVertex* vertices) {
    if (gNumClientPolys >= MAX_CLIENT_POLYS) return;
    if (!vertices || count < 3 || count > MAX_POLY_VERTS || !EffectorForId(effectorId)) return;

    CREClientPoly& poly = gClientPolys[gNumClientPolys++];
    poly.mEffectorId = effectorId;
    poly.mNumVerts = count;
    std::copy_n(vertices, count, poly.mVerts);
}

// Items can point into the polygon pool, so list and pool are emptied together.
void CRender3D::mfResetRenderList() {
    gNumRenderItems = 0;
    mfClearPolys();
}

void CRender3D::mfFlushRenderList(int sort) try {
    for (CREClientPoly& poly : std::span(gClientPolys, gNumClientPolys))
        if (const SEffector* effector = EffectorForId(poly.mEffectorId)) AddToRenderList(&poly, 0, effector);

    // Without a device there is no buffer to fill.
    const int count = gRB.mVerts ? RenderListEnd() : 0;
    // Unsorted, the polygons keep the order in which they were added. Sorting brings equal
    // effectors together: A, A, B, A takes three batches unsorted and two sorted.
    if (sort) SortRenderList(gRenderList, count);

    const SEffector* open = nullptr;
    for (const SRendItem& item : std::span(gRenderList, count)) {
        SEffector* effector = EffectorForId(item.mfEffectorId());
        if (!effector) continue;
        // A batch stays open for as long as the effector stays the same, and the last one is
        // closed after the loop.
        if (effector != open) {
            if (open) mfRB_End();
            mfRB_BeginEffector(effector);
            open = effector;
        }
        item.mElement->mfFillRB();
    }
    if (open) mfRB_End();
    mfResetRenderList();
} catch (...) {
    ReportAndRethrow("CRender3D::mfFlushRenderList");
}

void CRender3D::mfRB_Restart() {
    // Effector and fog are read before the batch ends, so the next one starts with the same pair
    // whatever mfRB_End does to them.
    SEffector* const effector = gRB.mEffector;
    const int fog = gRB.mFogNum;
    mfRB_End();
    mfRB_BeginEffectorFog(effector, fog);
}

// May end the current batch and start another, so an element must call this before it takes
// positions in the buffer. False means that even the fresh batch has no room, and the element must
// not write.
bool CRender3D::mfRB_CheckOverflow(int numVerts, int numTris) try {
    const int numIndices = 3 * numTris;
    if (gRB.mfHasRoom(numVerts, numIndices)) [[likely]]
        return true;

    mfRB_Restart();
    if (numVerts >= gRB.mMaxVerts)
        gLog->mfError("CRender3D::mfRB_CheckOverflow: verts > MAX (%d > %d)\n", numVerts, gRB.mMaxVerts);
    if (numIndices >= gRB.mfMaxIndices())
        gLog->mfError("CRender3D::mfRB_CheckOverflow: indices > MAX (%d > %d)\n", numIndices,
                      gRB.mfMaxIndices());
    return gRB.mfHasRoom(numVerts, numIndices);
} catch (...) {
    ReportAndRethrow("CRender3D::mfRB_CheckOverflow");
}

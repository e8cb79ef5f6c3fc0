/*
 * Culls a curved patch, picks how much of its grid to draw and copies that part into the open
 * batch. Lights that reach the patch are gathered in mDLightMask beforehand and join the batch's
 * mask along with the vertices. When drawing, the distance to the camera becomes a threshold, the
 * threshold selects rows and columns, and the selected grid goes out in chunks that fit the batch.
 */
#include "frontend/elements/Curve.h"

#include <algorithm>

#include "effectors/RenderVariables.h"
#include "engine_link/Memory.h"
#include "engine_link/Services.h"
#include "frontend/FrameStats.h"
#include "frontend/LightMask.h"
#include "frontend/StatusPage.h"
#include "frontend/elements/FillSteps.h"
#include "lumra/Effector.h"
#include "lumra/PatchCollide.h"

CRECurve::~CRECurve() {
    if (!mOwnsArrays) return;
    MemFree(mGrid);
    MemFree(mColumnLod);
    MemFree(mRowLod);
    delete mCollide;
}

// The copy shares the grid, the detail arrays and the collision data with the original. It must
// not free them, and it is usable only while the original lives.
CRendElement* CRECurve::mfCopy() {
    CRECurve* copy = new CRECurve(*this);
    if (copy) copy->mOwnsArrays = false;
    return copy;
}

int CRECurve::mfCull() const {
    ++gFrameStats.mCurves.mNumOccluded;
    ECullResult cull = CRender3D::mfCullSphere(mCenter, mRadius);
    ++gFrameStats.mCurveSpheres[cull];
    // Only a sphere that straddles the frustum needs the box test; in or out is already final.
    if (cull == CULL_CLIP) {
        cull = CRender3D::mfCullModelBox(mMins, mMaxs);
        ++gFrameStats.mCurveBoxes[cull];
    }
    return cull == CULL_OUT;
}

bool CRECurve::mfIsVisible(const SWorldSurface&) {
    return r_Curves.mInt && !mfCull();
}

void CRECurve::mfCheckLights(uint32_t lights) {
    // Lights already in the mask are kept and not tested again, so a repeated call costs only the
    // new ones.
    mDLightMask |= LightsReachingBox(lights & ~mDLightMask, mMins, mMaxs);
}

// Distance is depth along the view direction, less the patch's radius. A bias of 250 at depth 600
// with radius 100 gives 250 / 500 = 0.5. The floor of 1 prevents a zero or negative divisor when
// the camera is close.
float CRECurve::mfLodThreshold() const {
    const Vec3 center = gTransform.mOrigin + FromAxes(mLodCenter, gTransform.mAxes);
    const float distance = std::abs(Dot(center - gCamera.mOrigin, gCamera.mForward)) - mLodRadius;
    return r_CurveLodBias.mFloat / std::max(distance, 1.0f);
}

/// The rows or columns to draw. The outer two always are, so that neighbouring patches keep meeting.
static std::span<const int> sKeptLines(const float* lod, int count, float threshold,
                                       int (&kept)[MAX_GRID_SIZE]) {
    size_t numKept = 0;
    for (int i = 0; i < count; ++i)
        if (i == 0 || i == count - 1 || lod[i] <= threshold) kept[numKept++] = i;
    return {kept, numKept};
}

/// How many rows of this many vertices the open batch has room for.
static int sRowsThatFit(int numColumns) {
    // Both limits err on the low side: one row of vertices stays spare, and indices are counted as
    // if each row had one more quad. With 9 columns, 1000 free vertices allow 111 - 1 = 110 rows.
    const int byVerts = (gRB.mMaxVerts - gRB.mNumVerts) / numColumns - 1;
    const int byIndices = (gRB.mfMaxIndices() - gRB.mNumIndices) / (6 * numColumns);
    return std::min(byVerts, byIndices);
}

static void sAppendGridIndices(int numRows, int numColumns) {
    for (int row = 0; row + 1 < numRows; ++row) {
        for (int column = 0; column + 1 < numColumns; ++column) {
            // Numbers count from the chunk's first vertex. With 3 columns the first quad has a = 0
            // and b = 3, giving triangles (0, 3, 1) and (1, 3, 4).
            const int a = row * numColumns + column, b = a + numColumns;
            const int quad[] = {a, b, a + 1, a + 1, b, b + 1};
            AppendIndices(quad, std::size(quad));
        }
    }
}

// Does not check for room; mfFillRB must have done so. gRB.mNumVerts moves only at the end,
// because the vertex statistics need its old value.
void CRECurve::mfFillRows(std::span<const int> rows, std::span<const int> columns) const {
    constexpr SColor8 kWhite = {255, 255, 255, 255};
    const int firstIndex = gRB.mNumIndices;
    sAppendGridIndices(int(rows.size()), int(columns.size()));

    int out = gRB.mNumVerts;
    for (const int row : rows) {
        for (const int column : columns) {
            const SCurveVert& vertex = mGrid[row * mWidth + column];
            gRB.mVerts[out] = {vertex.mPos, 0};
            gRB.mFillTexCoords[out] = vertex.mST;
            gRB.mSrcColors[out] = kWhite;
            if (gRB.mVertFormat & VFMT_LIGHTMAP) gRB.mFillLMTexCoords[out] = vertex.mLightmapST;
            if (gRB.mVertFormat & VFMT_NORMAL) gRB.mNormals[out].v = vertex.mNormal;
            ++out;
        }
    }
    gFrameStats.mCurves.mNumVerts += out - gRB.mNumVerts;
    gFrameStats.mCurves.mNumIndices += gRB.mNumIndices - firstIndex;

    StepBatchSequences();
    gRB.mNumVerts = out;
    gRB.mDLightMask |= mDLightMask;
}

void CRECurve::mfFillRB() {
    ++gFrameStats.mCurves.mNumRendered;
    const float threshold = mfLodThreshold();
    int rowStorage[MAX_GRID_SIZE], columnStorage[MAX_GRID_SIZE];
    std::span<const int> rows = sKeptLines(mRowLod, mHeight, threshold, rowStorage);
    const std::span<const int> columns = sKeptLines(mColumnLod, mWidth, threshold, columnStorage);
    const int numColumns = int(columns.size());

    // In chunks of whole rows; each starts with the last row of the one before.
    while (rows.size() > 1) {
        // A strip of quads needs two rows, so a batch with less room is ended first.
        if (sRowsThatFit(numColumns) < 2) gRenderer->mfRB_Restart();
        const int numRows = std::min(sRowsThatFit(numColumns), int(rows.size()));
        if (numRows < 2) return;  // too wide for any batch
        mfFillRows(rows.first(numRows), columns);
        // Repeating the shared row closes the gap between chunks. If a batch holds 4 rows, 9 rows
        // go out as 0-3, 3-6 and 6-8; the single row then left over ends the loop.
        rows = rows.subspan(numRows - 1);
    }
}

void CRECurve::mfPrintStatus() {
    const SFrameStats& stats = gFrameStats;
    PrintStatusLine("Num Indices: %i\n", stats.mCurves.mNumIndices);
    PrintStatusLine("Num Verts: %i\n", stats.mCurves.mNumVerts);
    PrintStatusLine("BBox Clip: %i\n", stats.mCurveBoxes[CULL_CLIP]);
    PrintStatusLine("BBox In: %i\n", stats.mCurveBoxes[CULL_IN]);
    PrintStatusLine("BBox Out: %i\n", stats.mCurveBoxes[CULL_OUT]);
    PrintStatusLine("Sphere Clip: %i\n", stats.mCurveSpheres[CULL_CLIP]);
    PrintStatusLine("Sphere In: %i\n", stats.mCurveSpheres[CULL_IN]);
    PrintStatusLine("Sphere Out: %i\n", stats.mCurveSpheres[CULL_OUT]);
    PrintStatusLine("Num Render Curves: %i\n", stats.mCurves.mNumRendered);
    PrintStatusLine("Num BSP Occlude Curves: %i\n", stats.mCurves.mNumOccluded);
    PrintStatusLine("\nCurves status info:\n");
}

/*
 * Sizes, allocates and frees the one zeroed block that the render buffer's arrays share. The same
 * carving routine runs twice, first without a block to add up the size and then with the block to
 * set the pointers, so size and layout come from the same code. The pointers land in `gRB`,
 * `gSystemArrays` and `gLightPassArrays`, which own nothing; freeing the block resets them
 * together with it.
 */
#include "pipeline/RenderBufferMemory.h"

#include <algorithm>

#include "effectors/WaveTables.h"
#include "engine_link/Memory.h"
#include "engine_link/Refusal.h"
#include "engine_link/Services.h"
#include "frontend/RenderList.h"
#include "lumra/Render3D.h"
#include "pipeline/DrawBackEnd.h"

constexpr SBufferCapacity kSmallestCapacity = {32, 32};
constexpr SBufferCapacity kLargestCapacity = {65536, 131072};

static void* sBlock;

SBufferCapacity SaneCapacity(int verts, int tris) {
    // Each count is clamped by itself: {10, 200000} becomes {32, 131072}. With at most 65536
    // vertices the highest index is 65535, the last that 16 bits can hold.
    return {std::clamp(verts, kSmallestCapacity.mVerts, kLargestCapacity.mVerts),
            std::clamp(tris, kSmallestCapacity.mTris, kLargestCapacity.mTris)};
}

void SDeviceArrays::mfCarve(CArrayCarver& carver, int maxVerts) {
    mVerts = carver.mfTake<SRBVector>(maxVerts);
    mColors = carver.mfTake<SColor8>(maxVerts);
    for (STexCoord*& coords : mTexCoords) coords = carver.mfTake<STexCoord>(maxVerts);
}

void SDeviceArrays::mfMakeCurrent() const {
    gRB.mVerts = mVerts;
    gRB.mColors = mColors;
    std::ranges::copy(mTexCoords, gRB.mTexCoords);
}

/// Points every array into `block` and returns the size that they take.
static size_t sCarveArrays(void* block, SBufferCapacity capacity) {
    CArrayCarver carver(block);
    const int verts = capacity.mVerts;
    const int indices = 3 * capacity.mTris;

    gSystemArrays.mfCarve(carver, verts);
    gSystemArrays.mfMakeCurrent();
    gRB.mNormals = carver.mfTake<SRBVector>(verts);
    gRB.mSrcTexCoords = carver.mfTake<STexCoord>(verts);
    gRB.mSrcLMTexCoords = carver.mfTake<STexCoord>(verts);
    gRB.mSrcColors = carver.mfTake<SColor8>(verts);
    gRB.mFogAmounts = carver.mfTake<float>(verts);
    gRB.mIndices = carver.mfTake<RBIndex>(indices);
    // This test runs in the sizing pass and again in the filling pass, so the feature bit must not
    // change in between: were it to come on, the later arrays would run past the end of the block.
    if (gRenderer->mFeatures & RFT_BUMP_DOT3)
        for (SRBVector*& vectors : gRB.mBumpArrays) vectors = carver.mfTake<SRBVector>(verts);

    gLightPassArrays = {.mIndices = carver.mfTake<RBIndex>(indices),
                        .mColors = carver.mfTake<SColor8>(verts),
                        .mSpotCoords = carver.mfTake<STexCoord>(verts),
                        .mDetailCoords = carver.mfTake<STexCoord>(verts),
                        .mClipCodes = carver.mfTake<uint8_t>(verts)};
    return carver.mfSize();
}

bool AllocRenderBuffer(CDrawBackEnd& backEnd, SBufferCapacity capacity) {
    FreeRenderBuffer();
    // The sizing pass stores null in the array pointers, so a failed allocation leaves none of
    // them pointing at the block just freed.
    sBlock = MemAllocZeroed(sCarveArrays(nullptr, capacity));
    if (!sBlock) {
        ReportNoRenderBuffer();
        return false;
    }
    sCarveArrays(sBlock, capacity);
    gRB.mMaxVerts = capacity.mVerts;
    gRB.mMaxTris = capacity.mTris;
    gBackEnd = &backEnd;

    BuildEvaluatorTables();
    gNumRenderItems = 0;
    return true;
}

void ReportNoRenderBuffer() {
    gLog->mfError("Can't allocate buffers for RB");
    NoteRefusalsReported();
}

void FreeRenderBuffer() {
    MemFree(sBlock);
    sBlock = nullptr;
    gRB = {};
    gSystemArrays = {};
    gLightPassArrays = {};
    gBackEnd = nullptr;
}

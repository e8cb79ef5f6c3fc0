/*
 * Carves one block of AGP memory into sets of vertex arrays and hands them out in rotation.
 * mfUseNextSet waits until the card has finished with the oldest set, then makes it current; after
 * the draws, mfSetFence marks it as busy. mfAllocate counts on a ring that holds no block, so
 * mfFree has to come before a new allocation.
 */
#include "ossel/draw/FenceRing.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "engine_link/Services.h"
#include "lumra/Render3D.h"

/// With fewer sets the processor would mostly wait.
constexpr int kFewestSlots = 4;
/// The hints to wglAllocateMemoryNV that mean AGP memory: never read, written once, middle priority.
constexpr float kReadFrequency = 0, kWriteFrequency = 0, kPriority = 0.5f;

static size_t sSetSize(int maxVerts) {
    CArrayCarver measure;
    SDeviceArrays().mfCarve(measure, maxVerts);
    return measure.mfSize();
}

bool CFenceRing::mfAllocate(SBufferCapacity capacity) {
    gLog->mfMessage(LOG_INFO, "\nAllocate render buffer for NVidia cards(%d verts, %d tris)...\n",
                    capacity.mVerts, capacity.mTris);
    GLsizei size = 0;
    // Steps down by two until a block is granted: a wish for 8, if kFenceRingSize allows it, tries
    // 8, 6 and 4, then gives up.
    for (int slots = std::min(gFenceRingSize, kFenceRingSize); slots >= kFewestSlots && !mBlock; slots -= 2) {
        size = GLsizei(slots * sSetSize(capacity.mVerts));
        gLog->mfMessage(LOG_INFO, "  Allocating %f kbytes of fast AGP memory for NVidia cards (%d fences)...",
                        size * 0.001, slots);
        mBlock = gGL.wglAllocateMemoryNV(size, kReadFrequency, kWriteFrequency, kPriority);
        if (mBlock)
            mNumSlots = slots;
        else
            gLog->mfMessage(LOG_INFO, "Failed\n");
    }
    // Becomes 0 when no block was granted, which makes a later mfRB_Alloc skip the ring.
    gFenceRingSize = mNumSlots;
    gLog->mfMessage(LOG_INFO, mBlock ? "Ok\n" : "Failed\n");
    if (!mBlock) return false;

    gGL.glVertexArrayRangeNV(size, mBlock);
    gGL.glDisableClientState(GL_VERTEX_ARRAY_RANGE_NV);
    std::memset(mBlock, 0, size);

    CArrayCarver carver(mBlock);
    for (SSlot& slot : std::span(mSlots, mNumSlots)) {
        slot.mArrays.mfCarve(carver, capacity.mVerts);
        gGL.glGenFencesNV(1, &slot.mFence);
    }
    return true;
}

void CFenceRing::mfFree() {
    if (!mBlock) return;
    // The card must stop using the range before its memory goes.
    mfSuspend();
    gGL.wglFreeMemoryNV(mBlock);
    for (const SSlot& slot : std::span(mSlots, mNumSlots)) gGL.glDeleteFencesNV(1, &slot.mFence);
    *this = {};
}

void CFenceRing::mfUseNextSet() {
    if (!mBlock) return;
    if (!mRangeEnabled) gGL.glEnableClientState(GL_VERTEX_ARRAY_RANGE_NV);
    mRangeEnabled = true;

    mCurrent = &mSlots[mNextSlot];
    mNextSlot = (mNextSlot + 1) % mNumSlots;
    gRenderer->mNumFences++;
    // Testing a fence that was never set is an error.
    if (mCurrent->mFenceSet && !gGL.glTestFenceNV(mCurrent->mFence)) {
        gRenderer->mNumPendingFences++;
        gGL.glFinishFenceNV(mCurrent->mFence);
    }
    // Stays false unless mfSetFence follows, so a set that was not drawn from causes no wait on
    // the next round.
    mCurrent->mFenceSet = false;
    mCurrent->mArrays.mfMakeCurrent();
}

void CFenceRing::mfUseSystemArrays() {
    if (!mCurrent) return;
    mfSuspend();
    mCurrent = nullptr;
    gSystemArrays.mfMakeCurrent();
}

void CFenceRing::mfSuspend() {
    if (mRangeEnabled) gGL.glDisableClientState(GL_VERTEX_ARRAY_RANGE_NV);
    mRangeEnabled = false;
}

void CFenceRing::mfSetFence() {
    // mCurrent survives mfSuspend, so a batch that drew with the range off still gets its fence.
    if (!mCurrent) return;
    gGL.glSetFenceNV(mCurrent->mFence, GL_ALL_COMPLETED_NV);
    mCurrent->mFenceSet = true;
}

#pragma once

#include "ossel/device/GLEntries.h"
#include "pipeline/RenderBufferMemory.h"

/// Sets of batch arrays in memory that the card reads directly (GL_NV_vertex_array_range). They are used
/// in turn, so that the processor fills one while the card still draws the others; a fence (GL_NV_fence)
/// after each batch tells when its set is free again. Without a ring, every call does nothing.
class CFenceRing {
public:
    /// Tries for `gFenceRingSize` sets, then for fewer, and leaves there the number obtained.
    bool mfAllocate(SBufferCapacity capacity);
    void mfFree();

    /// Makes the next set current in the render buffer, waiting for the card if it must.
    void mfUseNextSet();
    /// Makes the arrays in system memory current.
    void mfUseSystemArrays();
    /// Must precede a draw with any array outside the ring, from which the card cannot read directly.
    void mfSuspend();
    /// Marks the end of the draws that read the current set.
    void mfSetFence();

private:
    struct SSlot {
        SDeviceArrays mArrays;
        GLuint mFence;
        bool mFenceSet;
    };

    void* mBlock = nullptr;
    SSlot mSlots[kFenceRingSize] = {};
    int mNumSlots = 0;
    int mNextSlot = 0;
    SSlot* mCurrent = nullptr;
    bool mRangeEnabled = false;
};

inline constinit CFenceRing gFenceRing;

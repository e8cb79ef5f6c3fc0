#pragma once

// The memory behind the render buffer: one block from the host, carved into 32-byte-aligned arrays.

#include <cstddef>
#include <cstdint>

#include "effectors/RenderBuffer.h"

class CDrawBackEnd;

struct SBufferCapacity {
    int mVerts;
    int mTris;
};

/// The nearest capacity to the console's that holds any client polygon and suits 16-bit indices.
SBufferCapacity SaneCapacity(int verts, int tris);

/// Sets up `gRB`, the evaluators' tables and `gBackEnd`, in place of any earlier buffer. The bump arrays
/// come only with RFT_BUMP_DOT3. Reports a lack of memory and returns false.
bool AllocRenderBuffer(CDrawBackEnd& backEnd, SBufferCapacity capacity);
/// That report, for a back end that lacks memory for arrays of its own.
void ReportNoRenderBuffer();
/// Does nothing when there is no buffer.
void FreeRenderBuffer();

/// Hands out consecutive aligned arrays of a block. Without a block it only adds up the size needed.
class CArrayCarver {
public:
    static constexpr size_t kAlignment = 32;

    explicit CArrayCarver(void* block = nullptr) : mBlock(static_cast<uint8_t*>(block)) {}

    template <class T>
    T* mfTake(int count) {
        uint8_t* start = mBlock ? mBlock + mSize : nullptr;
        mSize += count * sizeof(T) + kAlignment;
        if (start) start += -reinterpret_cast<uintptr_t>(start) & (kAlignment - 1);
        return reinterpret_cast<T*>(start);
    }
    size_t mfSize() const { return mSize; }

private:
    uint8_t* mBlock;
    size_t mSize = 0;
};

/// The arrays that a device reads for an ordinary batch. A back end may keep more sets in faster memory.
struct SDeviceArrays {
    SRBVector* mVerts;
    SColor8* mColors;
    STexCoord* mTexCoords[MAX_STAGES];

    void mfCarve(CArrayCarver& carver, int maxVerts);
    /// Points the render buffer at this set.
    void mfMakeCurrent() const;
};

/// The set in the render buffer's own block.
inline SDeviceArrays gSystemArrays;

/// Working arrays of the light passes, as large as the render buffer's.
struct SLightPassArrays {
    RBIndex* mIndices;
    SColor8* mColors;
    STexCoord* mSpotCoords;
    STexCoord* mDetailCoords;
    uint8_t* mClipCodes;
};
inline SLightPassArrays gLightPassArrays;

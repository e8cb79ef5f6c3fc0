#pragma once

// Sends vertices to Direct3D. Without a device, nothing happens.

#include <span>

#include "dravik/Render3DD3D.h"
#include "effectors/RenderBuffer.h"

template <class T>
D3DDP_PTRSTRIDE D3D_Stream(const T* data) {
    return {const_cast<T*>(data), sizeof(T)};
}

/// What is drawn with the open batch's positions. The device reads the arrays where they are.
struct SBatchStreams {
    const SColor8* mColors = gRB.mColors;
    const STexCoord* mCoords = gRB.mTexCoords[0];
    const STexCoord* mSecondCoords = nullptr;  ///< for texture stage 1
    const SRBVector* mDirections = nullptr;    ///< in place of those, for a cube map
};

// A failure of these two is reported with `failure` and releases the device; with NULL it is ignored.

void D3D_DrawTriangles(const SBatchStreams& streams, std::span<const RBIndex> indices, const char* failure);
/// Draws the strips and fans of the batch's command list.
void D3D_DrawCommands(const SBatchStreams& streams, const char* failure);

/// Components beyond 0..1 saturate.
D3DCOLOR D3D_PackColor(const SColorF& color);

/// Collects unlit vertices and draws them, in as many calls as it takes, by the end of its life.
class CPlainVertexSink {
public:
    /// A fan must fit one call.
    explicit CPlainVertexSink(D3DPRIMITIVETYPE type) : mType(type) {}
    CPlainVertexSink(const CPlainVertexSink&) = delete;
    ~CPlainVertexSink() { mfFlush(); }

    void mfAdd(const Vec3& position, const SColorF& color, STexCoord st = {});

private:
    static constexpr int kCapacity = 512;  ///< even, so that no line is cut in two

    void mfFlush();

    D3DPRIMITIVETYPE mType;
    D3DLVERTEX mVertices[kCapacity];
    int mCount = 0;
};

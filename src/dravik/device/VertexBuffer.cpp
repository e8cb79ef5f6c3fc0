/*
 * Creates one write-only Direct3D 7 vertex buffer with room for 256 lit vertices, and on exit
 * unlocks and releases it through the guarded helpers.
 */
#include "dravik/device/VertexBuffer.h"

#include "dravik/Render3DD3D.h"
#include "dravik/device/GuardedCall.h"

constexpr DWORD kNumVertices = 256;

bool SVertexBuffer::Init(CRender3DD3D& renderer) {
    D3DVERTEXBUFFERDESC description = {sizeof description, D3DVBCAPS_WRITEONLY, D3DFVF_LVERTEX, kNumVertices};
    return renderer.mfCheck(renderer.mDirect3D7->CreateVertexBuffer(&description, &VertexBuffer7, 0),
                            "CreateVertexBuffer");
}

void SVertexBuffer::Exit() {
    // There is nothing to unlock when Init made no buffer.
    if (VertexBuffer7) GuardedCall("VertexBuffer7->Unlock()", [&] { VertexBuffer7->Unlock(); });
    GuardedRelease(VertexBuffer7, "VertexBuffer7->Release()");
}

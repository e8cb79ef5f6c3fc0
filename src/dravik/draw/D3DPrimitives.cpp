/*
 * Turns the open batch, or vertices handed over one by one, into Direct3D draw calls. The batch
 * routines meet in one strided call that takes positions and vertex count from gRB and the other
 * arrays from SBatchStreams, so indices must belong to the batch that is open at that moment.
 * CPlainVertexSink gathers vertices in its own array and sends them when it is full or destroyed.
 * Textures, blending and transforms are not set here and must be in place before the draw.
 */
#include "dravik/draw/D3DPrimitives.h"

#include "foundation/ScalarMath.h"
#include "pipeline/BatchEnd.h"

static void sDrawStrided(D3DPRIMITIVETYPE type, const SBatchStreams& streams,
                         std::span<const uint16_t> indices, const char* failure) {
    IDirect3DDevice7* device = gRendererD3D->mDirect3DDevice7;
    if (!device) return;

    D3DDRAWPRIMITIVESTRIDEDDATA data = {};
    data.position = D3D_Stream(gRB.mVerts);
    data.diffuse = D3D_Stream(streams.mColors);
    data.textureCoords[0] = D3D_Stream(streams.mCoords);
    DWORD format = D3DFVF_XYZ | D3DFVF_DIFFUSE;
    // Directions have three components where texture coordinates have two, so the format has to
    // say so for set 1. Without either array the format names one set, and the null stream in slot
    // 1 is not read.
    if (streams.mDirections) {
        data.textureCoords[1] = D3D_Stream(streams.mDirections);
        format |= D3DFVF_TEX2 | D3DFVF_TEXCOORDSIZE3(1);
    } else {
        data.textureCoords[1] = D3D_Stream(streams.mSecondCoords);
        format |= streams.mSecondCoords ? D3DFVF_TEX2 : D3DFVF_TEX1;
    }

    const HRESULT result = device->DrawIndexedPrimitiveStrided(
        type, format, &data, gRB.mNumVerts, const_cast<WORD*>(indices.data()), DWORD(indices.size()), 0);
    if (failure) gRendererD3D->mfCheck(result, failure);
}

void D3D_DrawTriangles(const SBatchStreams& streams, std::span<const RBIndex> indices, const char* failure) {
    sDrawStrided(D3DPT_TRIANGLELIST, streams, indices, failure);
}

void D3D_DrawCommands(const SBatchStreams& streams, const char* failure) {
    ForEachCommand([&](ECommandShape shape, std::span<const uint16_t> indices) {
        sDrawStrided(shape == ECommandShape::Strip ? D3DPT_TRIANGLESTRIP : D3DPT_TRIANGLEFAN, streams,
                     indices, failure);
    });
}

D3DCOLOR D3D_PackColor(const SColorF& color) {
    const auto byte = [](float component) { return D3DCOLOR(ClampToByte(component * 255)); };
    return RGBA_MAKE(byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

void CPlainVertexSink::mfAdd(const Vec3& position, const SColorF& color, STexCoord st) {
    if (mCount == kCapacity) {
        mfFlush();
        // A strip has to go on from the last point drawn. The flush resets only the count, so
        // vertex 511 is still there to be copied to slot 0; without it the segment between
        // vertices 511 and 512 would be missing.
        if (mType == D3DPT_LINESTRIP) mVertices[mCount++] = mVertices[kCapacity - 1];
    }
    D3DLVERTEX& vertex = mVertices[mCount++];
    vertex = {};
    vertex.x = position.x;
    vertex.y = position.y;
    vertex.z = position.z;
    vertex.color = D3D_PackColor(color);
    vertex.tu = st.s;
    vertex.tv = st.t;
}

void CPlainVertexSink::mfFlush() {
    IDirect3DDevice7* device = gRendererD3D->mDirect3DDevice7;
    if (device && mCount > 0)
        device->DrawPrimitive(mType, D3DFVF_LVERTEX, mVertices, mCount,
                              D3DDP_DONOTUPDATEEXTENTS | D3DDP_DONOTLIGHT);
    mCount = 0;
}

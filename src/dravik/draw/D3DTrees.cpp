// The bark and the leaves of trees, as vertex buffers and triangle lists.

#include <algorithm>
#include <cstring>

#include "dravik/D3DVariables.h"
#include "dravik/draw/D3DPrimitives.h"
#include "dravik/textures/D3DBinding.h"
#include "engine_link/Guard.h"
#include "engine_link/Refusal.h"
#include "frontend/elements/tree/TreeParts.h"

/// As many as 16-bit indices can name; the rest of a larger tree is left out.
constexpr int kMaxTreeVerts = 0x10000;

// mGeometry holds the buffer's pointer as an integer, and 0 means there is none. The part owns
// that reference until mfReleaseGeometry.
static IDirect3DVertexBuffer7* sBuffer(const CRETreePart& part) {
    return reinterpret_cast<IDirect3DVertexBuffer7*>(part.mGeometry);
}

// With 70000 positions this gives 65536, so the highest index is 65535 and fits a uint16_t. Buffer
// size, fill and draw calls all use this count and have to agree.
static int sNumVerts(const CRETreePart& part) {
    return std::min(part.mPositions.Num(), kMaxTreeVerts);
}

// sFill writes its fields in the order this format implies: position 12 bytes, normal 12, colour 4
// if there is one, texture coordinates 8. That makes 36 bytes a vertex, or 32 without colours; a
// change here needs the same change there.
static DWORD sVertexFormat(const SColor8* colors) {
    return D3DFVF_XYZ | D3DFVF_NORMAL | (colors ? D3DFVF_DIFFUSE : 0) | D3DFVF_TEX1;
}

/// Makes room for `triangles` more, so that adding them cannot stop half-way for want of memory.
static void sReserveTriangles(CRETreePart& part, int triangles) {
    const int count = part.mListIndices.Num() + 3 * triangles;
    if (!part.mListIndices.TryReserve(count)) ThrowMemoryRefused(size_t(count) * sizeof(uint16_t), "TArray");
}

static void sAddTriangle(CRETreePart& part, int a, int b, int c) {
    // A triangle with one corner past the limit is dropped whole, since a cut-off index would join
    // it to some unrelated vertex.
    if (std::max({a, b, c}) >= kMaxTreeVerts) return;
    for (const int index : {a, b, c}) part.mListIndices.Add(uint16_t(index));
}

static void sTradeStripsForList(CREBranches& bark) {
    // Rounded up to whole strips. A strip of n indices gives n - 2 triangles, which is what gets
    // reserved.
    const int strips = (bark.mIndices.Num() + CREBranches::kStripSize - 1) / CREBranches::kStripSize;
    sReserveTriangles(bark, strips * (CREBranches::kStripSize - 2));
    for (int first = 0; first < bark.mIndices.Num(); first += CREBranches::kStripSize) {
        for (int i = 0; i + 2 < CREBranches::kStripSize; i++) {
            const int* strip = &bark.mIndices[first + i];
            // Each second triangle of a strip runs the other way round, so its ends are swapped to
            // keep one winding. A strip 10 11 12 13 gives 10 11 12 for i = 0 and 13 12 11 for i =
            // 1.
            const int flip = 2 * (i % 2);
            sAddTriangle(bark, strip[flip], strip[1], strip[2 - flip]);
        }
    }
    // With the strips gone, a later build finds nothing to convert and keeps the list as it is,
    // rather than adding the triangles again.
    bark.mIndices.Free();
}

/// Also gives each vertex a normal of its own, since the device cannot share one among four. All the memory
/// is had first: a list of triangles stands for leaves whose normals are complete.
static void sSplitQuads(CRELeaves& leaves) {
    const int quads = (sNumVerts(leaves) + CRELeaves::kLeafVerts - 1) / CRELeaves::kLeafVerts;
    sReserveTriangles(leaves, 2 * quads);
    leaves.mNormals.Resize(leaves.mPositions.Num());
    // The quad that starts at vertex 4 becomes the triangles 4 5 6 and 4 6 7.
    for (int first = 0; first < sNumVerts(leaves); first += CRELeaves::kLeafVerts) {
        sAddTriangle(leaves, first, first + 1, first + 2);
        sAddTriangle(leaves, first, first + 2, first + 3);
    }
    // Spreads one normal per leaf over its vertices, in place and from the end. Vertices 7 to 4
    // read entry 1 before vertex 1 is overwritten with entry 0; going upwards, entry 1 would be
    // lost by then. Entry 0 is already right.
    for (int i = leaves.mNormals.Num() - 1; i > 0; i--)
        leaves.mNormals[i] = leaves.mNormals[i / CRELeaves::kLeafVerts];
}

static bool sFill(IDirect3DVertexBuffer7& buffer, const CRETreePart& part, const SColor8* colors) {
    void* memory = nullptr;
    if (FAILED(buffer.Lock(DDLOCK_DISCARDCONTENTS | DDLOCK_NOSYSLOCK | DDLOCK_WRITEONLY, &memory, nullptr)))
        return false;

    auto* next = static_cast<uint8_t*>(memory);
    const auto write = [&](const auto& field) {
        std::memcpy(next, &field, sizeof field);
        next += sizeof field;
    };
    for (int i = 0; i < sNumVerts(part); i++) {
        write(part.mPositions[i]);
        write(part.mNormals[i]);
        if (colors) write(colors[i]);
        write(part.mTexCoords[i]);
    }
    buffer.Unlock();
    return true;
}

/// Leaves the part without a buffer when the device will not give one.
static void sCreateBuffer(CRETreePart& part, const SColor8* colors) {
    if (!gRendererD3D->mDirect3DDevice7 || part.mListIndices.IsEmpty()) return;
    D3DVERTEXBUFFERDESC description = {sizeof description, D3DVBCAPS_WRITEONLY, sVertexFormat(colors),
                                       DWORD(sNumVerts(part))};
    IDirect3DVertexBuffer7* buffer = nullptr;
    if (FAILED(gRendererD3D->mDirect3D7->CreateVertexBuffer(&description, &buffer, 0))) return;

    // Only a filled buffer is handed to the part. If the lock fails the buffer is released here,
    // mGeometry stays 0, and sDraw falls back on the strided call.
    if (sFill(*buffer, part, colors))
        part.mGeometry = reinterpret_cast<uintptr_t>(buffer);
    else
        buffer->Release();
}

static void sDraw(CRETreePart& part, const SColor8* colors, SEfLayer& layer, const char* failure) {
    if (part.mListIndices.IsEmpty() || !D3D_BindLayerTexture(&layer.mStages[0], layer.mState, kCurrentStage))
        return;
    gRendererD3D->mfSetColorOp(ECO_Modulate, 0);
    gRendererD3D->mfState(layer.mState);
    IDirect3DDevice7* device = gRendererD3D->mDirect3DDevice7;
    if (!device) return;

    // A device that was lost has taken the buffer with it.
    if (d3d_PrebuildGeometry.mInt && !part.mGeometry) sCreateBuffer(part, colors);
    // A buffer that exists goes unused while the variable is off, but the part keeps it. The
    // result of this draw is ignored, whereas the strided draw below reports its failure through
    // mfCheck.
    if (d3d_PrebuildGeometry.mInt && part.mGeometry) {
        device->DrawIndexedPrimitiveVB(D3DPT_TRIANGLELIST, sBuffer(part), 0, sNumVerts(part),
                                       part.mListIndices.begin(), part.mListIndices.Num(), 0);
        return;
    }

    D3DDRAWPRIMITIVESTRIDEDDATA data = {};
    data.position = D3D_Stream(part.mPositions.begin());
    data.normal = D3D_Stream(part.mNormals.begin());
    data.diffuse = D3D_Stream(colors);
    data.textureCoords[0] = D3D_Stream(part.mTexCoords.begin());
    gRendererD3D->mfCheck(
        device->DrawIndexedPrimitiveStrided(D3DPT_TRIANGLELIST, sVertexFormat(colors), &data, sNumVerts(part),
                                            part.mListIndices.begin(), part.mListIndices.Num(), 0),
        failure);
}

// Clearing the field makes a second call harmless and lets sDraw create a new buffer.
void CRETreePart::mfReleaseGeometry() {
    if (mGeometry) sBuffer(*this)->Release();
    mGeometry = 0;
}

void CREBranches::mfBuildGeometry() try {
    mfReleaseGeometry();
    sTradeStripsForList(*this);
    sCreateBuffer(*this, nullptr);
} catch (...) {
    ReportAndRethrow("CREBranches::mfBuildGeometry");
}

void CRELeaves::mfBuildGeometry() try {
    mfReleaseGeometry();
    // The list is empty until the quads have been split. A second split would add each triangle
    // again and spoil the normals: vertices 4 to 7 would take entry 1, which by then holds the
    // first leaf's normal.
    if (mListIndices.IsEmpty()) sSplitQuads(*this);
    sCreateBuffer(*this, mColors.begin());
} catch (...) {
    ReportAndRethrow("CRELeaves::mfBuildGeometry");
}

void CREBranches::mfDraw(SEffector*, SEfLayer* layer) try {
    sDraw(*this, nullptr, *layer, "CREBranches::mfDraw: DrawIndexedPrimitiveStrided error");
} catch (...) {
    ReportAndRethrow("CREBranches::mfDraw");
}

void CRELeaves::mfDraw(SEffector*, SEfLayer* layer) try {
    sDraw(*this, mColors.begin(), *layer, "CRELeaves::mfDraw: DrawIndexedPrimitiveStrided error");
} catch (...) {
    ReportAndRethrow("CRELeaves::mfDraw");
}

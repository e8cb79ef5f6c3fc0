/*
 * The first slots match the vertex numbers, and further texture coordinates are appended behind
 * them.
 */
#include "models/VertexWelder.h"

constexpr SRenderVertex kUnused{-1, -1};

CVertexWelder::CVertexWelder(int numVerts) {
    for (int i = 0; i < numVerts; i++) mVerts.Add(kUnused);
}

int CVertexWelder::mfAdd(const SRenderVertex& corner) {
    // With two vertices, {0, 5} gets 0, {0, 7} gets 2, and {0, 5} again gets 0.
    const auto [entry, isNew] = mNumbers.try_emplace(corner, corner.mVertex);
    if (mVerts[corner.mVertex] == kUnused)
        mVerts[corner.mVertex] = corner;
    else if (isNew)
        entry->second = mVerts.Add(corner);
    return entry->second;
}

TArray<SRenderVertex> CVertexWelder::mfFinish() {
    for (SRenderVertex& vertex : mVerts)
        if (vertex == kUnused) vertex = {0, 0};
    mVerts.Shrink();
    return std::move(mVerts);
}

#pragma once

#include <cstring>
#include <span>

#include "effectors/RenderBuffer.h"
#include "lumra/Effector.h"

/// A vertex of a level's face or mesh.
struct SLevelVertex {
    Vec3 mPos;
    STexCoord mST;
    STexCoord mLightmapST;
    SColor8 mColor;
};
static_assert(sizeof(SLevelVertex) == 32);

/// Writes vertices into the open batch, but for their normals. `edgeWords` may be NULL.
/// Inline and in one pass, because most faces have so few vertices that the loop's set-up counts.
inline void WriteLevelVertices(std::span<const SLevelVertex> vertices, const uint32_t* edgeWords) {
    const int base = gRB.mNumVerts, format = gRB.mVertFormat;
    SRBVector* positions = gRB.mVerts + base;
    STexCoord* texCoords = gRB.mFillTexCoords + base;
    STexCoord* lightmapCoords = format & VFMT_LIGHTMAP ? gRB.mFillLMTexCoords + base : nullptr;
    SColor8* colors = gRB.mSrcColors + base;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const SLevelVertex& vertex = vertices[i];
        // One 16-byte move. The fourth word means something only with VFMT_EDGE, and is then set below.
        std::memcpy(&positions[i], &vertex, sizeof(SRBVector));
        texCoords[i] = vertex.mST;
        colors[i] = vertex.mColor;
        if (lightmapCoords) lightmapCoords[i] = vertex.mLightmapST;
    }
    if (format & VFMT_EDGE)
        for (size_t i = 0; i < vertices.size(); ++i) positions[i].word = edgeWords ? edgeWords[i] : 0;
}

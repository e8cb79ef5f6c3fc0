#pragma once

#include <cstdint>

#include "engine_link/HostAllocator.h"
#include "lumra/TArray.h"

/// A model's vertex with one of its texture coordinates.
struct SRenderVertex {
    int16_t mVertex;
    int16_t mSt;

    auto operator<=>(const SRenderVertex&) const = default;
};

/// Turns corners, which name a position and a texture coordinate apart, into vertices that have both.
/// A vertex keeps its own number for its first texture coordinate, and gets a further one for each other.
/// Without memory, the constructor and mfAdd throw SMemoryRefused.
class CVertexWelder {
public:
    explicit CVertexWelder(int numVerts);

    /// The corner's number among the render vertices. Its vertex must be below `numVerts`.
    int mfAdd(const SRenderVertex& corner);
    /// The render vertices; those that no corner named are {0, 0}.
    TArray<SRenderVertex> mfFinish();

private:
    TArray<SRenderVertex> mVerts;
    TLoadMap<SRenderVertex, int, std::less<SRenderVertex>> mNumbers;
};

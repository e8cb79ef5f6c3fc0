#pragma once

// Shadow volumes (Crow, 1977), counted in the stencil buffer (Heidmann, 1991). They have no caps.

#include <cstdint>
#include <span>

#include "effectors/RenderBuffer.h"

/// The outline of a mesh as a distant light sees it.
class CSilhouette {
public:
    static constexpr int kMaxVerts = 1024;
    static constexpr int kMaxTris = 2048;
    static constexpr int kMaxEdgesPerVertex = 32;

    /// What lies beyond the limits casts no shadow.
    void mfBuild(std::span<const SRBVector> positions, std::span<const RBIndex> indices, const Vec3& toLight);

    int mfNumVerts() const { return mNumVerts; }

    /// Calls `visit(to)` for each edge from that vertex which has a lit triangle on its one side only.
    template <class Visit>
    void mfForEachEdgeFrom(int from, Visit&& visit) const {
        for (const SEdge& edge : mfEdges(from))
            if (edge.mLit && !mfHasLitEdge(edge.mTo, from)) visit(edge.mTo);
    }

private:
    struct SEdge {
        uint16_t mTo;
        bool mLit;  ///< its triangle faces the light
    };

    std::span<const SEdge> mfEdges(int from) const { return {mEdges[from], mNumEdges[from]}; }
    void mfAddEdge(int from, int to, bool lit);
    bool mfHasLitEdge(int from, int to) const;

    int mNumVerts = 0;
    uint8_t mNumEdges[kMaxVerts] = {};
    SEdge mEdges[kMaxVerts][kMaxEdgesPerVertex] = {};
};

/// The last frame in which a shadow volume was counted.
inline int gShadowFrame = -1;

/// `r_Shadows` is set, and the device has the stencil bits.
bool ShadowsAreOn();
/// The stencil buffer may mark shadows of this frame.
bool FrameHasShadows();
/// Darkens all of the view that the stencil test lets through. Leaves eye space loaded.
void DrawShadowShade();

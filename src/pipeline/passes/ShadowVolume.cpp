/*
 * Collects the edges from which a mesh's silhouette is read, and holds the tests and the shade for
 * stencil shadows. mfBuild files each edge under its starting vertex, marked by whether its
 * triangle faces the light. Neighbours of the same winding run their common edge in opposite
 * directions, so a lit edge without a lit one running back is part of the outline.
 */
#include "pipeline/passes/ShadowVolume.h"

#include <algorithm>

#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "engine_link/Services.h"
#include "lumra/Render3D.h"
#include "pipeline/ViewOverlays.h"

void CSilhouette::mfBuild(std::span<const SRBVector> positions, std::span<const RBIndex> indices,
                          const Vec3& toLight) {
    mNumVerts = std::min(int(positions.size()), kMaxVerts);
    // Clearing the counts empties the table, since edges are read only up to them.
    std::fill_n(mNumEdges, mNumVerts, 0);

    const int numTris = std::min(int(indices.size() / 3), kMaxTris);
    for (int triangle = 0; triangle < numTris; triangle++) {
        const int a = indices[3 * triangle], b = indices[3 * triangle + 1], c = indices[3 * triangle + 2];
        if (std::max({a, b, c}) >= mNumVerts) continue;
        // Only the sign matters, so the normal keeps its length. A triangle edge-on to the light
        // gives 0 and counts as unlit.
        const Vec3 normal = Cross(positions[b].v - positions[a].v, positions[c].v - positions[a].v);
        const bool lit = Dot(normal, toLight) > 0;
        mfAddEdge(a, b, lit);
        mfAddEdge(b, c, lit);
        mfAddEdge(c, a, lit);
    }
}

void CSilhouette::mfAddEdge(int from, int to, bool lit) {
    if (mNumEdges[from] < kMaxEdgesPerVertex) mEdges[from][mNumEdges[from]++] = {uint16_t(to), lit};
}

bool CSilhouette::mfHasLitEdge(int from, int to) const {
    return std::ranges::any_of(mfEdges(from),
                               [to](const SEdge& edge) { return edge.mLit && edge.mTo == to; });
}

bool ShadowsAreOn() {
    return r_Shadows.mInt && gRenderer->mStencilBits >= kMinStencilBits;
}

bool FrameHasShadows() {
    return ShadowsAreOn() && gShadowFrame == gFrameCount;
}

void DrawShadowShade() {
    constexpr SColorF kShade = {0.6f, 0.6f, 0.6f, 1};
    CoverView(kShade, GS_BLEND_MODULATE | GS_DEPTH_WRITE);
}

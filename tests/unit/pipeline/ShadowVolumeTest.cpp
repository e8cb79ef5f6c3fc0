/*
 * Builds silhouettes of small meshes and compares the directed edges they keep. sOutline supplies
 * the positions, lets mfBuild sort the triangles into lit and unlit, and then lists the edges
 * vertex by vertex, so the expected lists are ordered by their start.
 */
#include "pipeline/passes/ShadowVolume.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

namespace {

using SEdges = std::vector<std::pair<int, int>>;

/// Of a unit square around the origin with a tip above it, as vertices 0 to 4; all others lie at the origin.
SEdges sOutline(const std::vector<RBIndex>& indices, const Vec3& toLight) {
    std::vector<SRBVector> positions = {
        {{1, 0, 0}, 0}, {{0, 1, 0}, 0}, {{-1, 0, 0}, 0}, {{0, -1, 0}, 0}, {{0, 0, 1}, 0}};
    // Twice the limit, so that the index kMaxVerts is a valid position and only the tables of the
    // silhouette have no place for it.
    positions.resize(2 * CSilhouette::kMaxVerts, {{0, 0, 0}, 0});
    const auto silhouette = std::make_unique<CSilhouette>();
    silhouette->mfBuild(positions, indices, toLight);

    SEdges edges;
    for (int from = 0; from < silhouette->mfNumVerts(); from++)
        silhouette->mfForEachEdgeFrom(from, [&](int to) { edges.emplace_back(from, to); });
    return edges;
}

TEST(Silhouette, HasTheOpenEdgesAndThoseBetweenLitAndUnlit) {
    const std::vector<RBIndex> pyramid = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
    EXPECT_EQ(sOutline(pyramid, {0, 0, 1}), (SEdges{{0, 1}, {1, 2}, {2, 3}, {3, 0}}));
    // Light along x reaches the two faces at vertex 0. Their common edge 0-4 drops out, their base
    // edges are open, and 1-4 and 4-3 border on unlit faces.
    EXPECT_EQ(sOutline(pyramid, {1, 0, 0}), (SEdges{{0, 1}, {1, 4}, {3, 0}, {4, 3}}));
    // Open edges count for lit triangles only, so a mesh turned away from the light has no
    // outline.
    EXPECT_EQ(sOutline(pyramid, {0, 0, -1}), SEdges{});
}

TEST(Silhouette, LeavesOutWhatDoesNotFitItsTables) {
    EXPECT_EQ(sOutline({0, 1, CSilhouette::kMaxVerts}, {0, 0, 1}), SEdges{});

    std::vector<RBIndex> sameTriangle;
    for (int i = 0; i < 300; i++) sameTriangle.insert(sameTriangle.end(), {0, 1, 4});
    // Each of the three vertices starts one edge per triangle; edges past the table's limit are
    // dropped.
    EXPECT_THAT(sOutline(sameTriangle, {0, 0, 1}), testing::SizeIs(3 * CSilhouette::kMaxEdgesPerVertex));
}

}  // namespace

/*
 * Builds collision facets from grids of curve control points and checks them as a host would use
 * them, by testing points against borders and tracing rays. A shape is a function from column and
 * row to a point; sBuild samples it and owns the record it gets back. sTrace goes through the
 * facets and asks sIsOver whether the ray meets each one within its borders. The log is not
 * cleared between builds of one test, so later checks also see earlier messages.
 */
#include <memory>

#include "models/collision/CurvWorld.h"
#include "tests/support/HostedTest.h"

using namespace testing;

namespace {

using PatchFacets = CHostedTest;

// Samples the grid row by row, with the column running fastest. The result is null for sizes that
// are refused, so a test of such sizes must not follow the pointer.
template <class PointAt>
std::unique_ptr<SPatchCollide> sBuild(int width, int height, PointAt pointAt) {
    std::vector<Vec3> points;
    for (int i = 0; i < width * height; i++) points.push_back(pointAt(i % width, i / width));
    return std::unique_ptr<SPatchCollide>(gCurvWorld.mfCreatePatchFacets(width, height, points.data()));
}

auto sFlat(float step) {
    return [step](int column, int row) { return Vec3(column * step, row * step, 5); };
}

/// As a host tests it: whether a point lies within all of a facet's borders but the closing one.
bool sIsOver(const SPatchCollide& patch, const SPatchFacet& facet, const Vec3& point) {
    // The closing border is the surface plane itself, on which the tested point already lies, so
    // it is left out.
    for (int i = 0; i < facet.mNumBorders - 1; i++) {
        const SPatchPlane& plane = patch.mPlanes[facet.mBorderPlanes[i]];
        // The flag tells which side of the plane is inside; flipping the sign makes inside
        // positive for both. The 0.01 lets a point on a shared edge belong to both facets despite
        // rounding.
        if ((Dot(plane.mNormal, point) - plane.mDist) * (facet.mBorderInward[i] ? 1 : -1) < -0.01f)
            return false;
    }
    return true;
}

/// Where a ray first meets the front of a facet, in lengths of `direction`.
float sTrace(const SPatchCollide& patch, const Vec3& from, const Vec3& direction) {
    float nearest = INFINITY;
    for (const SPatchFacet& facet : std::span(patch.mFacets, patch.mNumFacets)) {
        const SPatchPlane& plane = patch.mPlanes[facet.mSurfacePlane];
        // Positive when the ray runs against the normal. A facet seen from behind or edge-on gives
        // zero or less, and the test below rejects it before the quotient is used.
        const float speed = -Dot(plane.mNormal, direction);
        const float at = (Dot(plane.mNormal, from) - plane.mDist) / speed;
        // A start behind the surface gives a negative length, which is accepted; the dome test
        // reads heights that way.
        if (speed > 0 && sIsOver(patch, facet, from + direction * at)) nearest = std::min(nearest, at);
    }
    return nearest;
}

// Four edges and the surface plane make five borders. The bounds are one unit wider than the
// points, but the borders are not, so a ray at x = 101 misses a square that ends at 100.
TEST_F(PatchFacets, AFlatSquareIsOneFacetOfFiveBorders) {
    const auto patch = sBuild(3, 3, sFlat(50));
    ASSERT_EQ(patch->mNumFacets, 1);
    const SPatchFacet& facet = patch->mFacets[0];
    EXPECT_EQ(facet.mNumBorders, 5);
    EXPECT_EQ(facet.mBorderPlanes[4], facet.mSurfacePlane);
    EXPECT_EQ(patch->mMins, Vec3(-1, -1, 4));
    EXPECT_EQ(patch->mMaxs, Vec3(101, 101, 6));
    EXPECT_EQ(sTrace(*patch, {99, 1, 15}, {0, 0, -1}), 10);
    EXPECT_EQ(sTrace(*patch, {101, 1, 15}, {0, 0, -1}), INFINITY);
}

// The ninth column repeats the first and closes the ring. The curve of a quarter passes (75, 75),
// 35 from the middle of its chord at (50, 50), and is split once, which gives eight facets.
TEST_F(PatchFacets, AClosedCylinderStopsEveryRayAndHasNoOpenSeam) {
    constexpr float kRing[9][2] = {{1, 0},   {1, 1},  {0, 1},  {-1, 1}, {-1, 0},
                                   {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
    const auto patch = sBuild(9, 3, [&](int column, int row) {
        return Vec3(kRing[column][0] * 100, kRing[column][1] * 100, row * 40.0f);
    });
    EXPECT_EQ(mLog.mfProblems(), "");
    ASSERT_EQ(patch->mNumFacets, 8) << "each quarter strays 35 from its chord, each eighth 9";

    std::set<int> surfaces;
    for (const SPatchFacet& facet : std::span(patch->mFacets, 8)) surfaces.insert(facet.mSurfacePlane);
    for (const SPatchFacet& facet : std::span(patch->mFacets, 8)) {
        // The two sides of a facet use the surface planes of its neighbours as borders, so no gap
        // can open between them, even where the last column meets the first. The other two are the
        // upper and lower edges.
        EXPECT_EQ(std::count_if(facet.mBorderPlanes, facet.mBorderPlanes + 4,
                                [&](int plane) { return surfaces.contains(plane); }),
                  2);
        EXPECT_EQ(facet.mNumBorders, 4 + 4 + 1) << "four axial bevels";
    }
    for (float angle = 0; angle < 6.3f; angle += 0.05f) {
        const Vec3 out(std::cos(angle), std::sin(angle), 0);
        // The facets lie between 94.9 and 106.1 from the axis, hence 100 give or take 7.
        EXPECT_NEAR(200 - sTrace(*patch, out * 200 + Vec3(0, 0, 30), -out), 100, 7) << angle;
    }
}

TEST_F(PatchFacets, ADomeIsCoveredByTrianglesWithEdgeBevels) {
    const auto patch = sBuild(3, 3, [](int column, int row) {
        return Vec3(column * 100.0f, row * 100.0f, column == 1 && row == 1 ? 200.0f : 0.0f);
    });
    EXPECT_EQ(mLog.mfProblems(), "");
    // Three edges, six axial planes and the surface make 10 borders; any more come from bevels
    // along slanted edges.
    EXPECT_THAT(std::span(patch->mFacets, patch->mNumFacets),
                Contains(Field(&SPatchFacet::mNumBorders, Gt(3 + 6 + 1))));
    // The rays start at z = 0 and point down, so the negated length is the height of the surface.
    // It should be 200 * 2u(1 - u) * 2v(1 - v), which peaks at 50 in the middle.
    for (float u = 0.03f; u < 1; u += 0.1f)
        for (float v = 0.07f; v < 1; v += 0.1f)
            EXPECT_NEAR(-sTrace(*patch, {u * 200, v * 200, 0}, {0, 0, -1}), 800 * u * (1 - u) * v * (1 - v),
                        2 * 16)
                << u << " " << v;
}

TEST_F(PatchFacets, ASideThatShrinksToAPointLeavesATriangle) {
    for (const int tip : {0, 2}) {
        // The last two columns are one.
        const auto patch = sBuild(5, 3, [tip](int column, int row) {
            // The width shrinks to zero in the row of the tip and is 50 half way, so a ray at x =
            // 45 hits and one at 55 misses.
            return Vec3(std::min(column, 2) * 25.0f * std::abs(row - tip), row * 50.0f, 5);
        });
        EXPECT_EQ(patch->mNumFacets, 1) << tip;
        EXPECT_EQ(sTrace(*patch, {45, 50, 15}, {0, 0, -1}), 10) << tip;
        EXPECT_EQ(sTrace(*patch, {55, 50, 15}, {0, 0, -1}), INFINITY) << tip;
    }
    EXPECT_EQ(mLog.mfProblems(), "");
}

TEST_F(PatchFacets, ABorderThatCutsItsFacetIsReported) {
    // A dart: the planes along its two inner edges pass between the other corners.
    sBuild(3, 3, [](int column, int row) {
        // The corner (90, 90) lies beyond the line from (100, 0) to (0, 100), which makes the
        // outline concave there.
        const float u = column * 0.5f, v = row * 0.5f;
        return (Vec3(90, 90, 0) * (1 - u) + Vec3(100, 0, 0) * u) * (1 - v) +
               (Vec3(0, 100, 0) * (1 - u) + Vec3(200, 200, 0) * u) * v;
    });
    EXPECT_THAT(mLog.mfWarnings(),
                ElementsAre("CCurvWorld::mfSetBorderInward: mixed plane sides", HasSubstr("mixed")));
}

// Three points at a step of 2048 span exactly 4096, which is still kept; a step of 2049 spans
// 4098.
TEST_F(PatchFacets, AFacetOfMoreThan4096IsDropped) {
    EXPECT_EQ(sBuild(3, 3, sFlat(2048))->mNumFacets, 1);
    EXPECT_EQ(sBuild(3, 3, sFlat(2049))->mNumFacets, 0);
}

TEST_F(PatchFacets, BadSizesGiveNoRecord) {
    // One column is too few, 4 is even, and 131 is odd but too large; each is refused for its own
    // reason, in this order.
    for (int width : {1, 4, 131}) EXPECT_EQ(sBuild(width, 3, sFlat(1)), nullptr);
    EXPECT_THAT(mLog.mfErrors(), ElementsAre(HasSubstr("bad parameters (1 3)"), HasSubstr("even sizes"),
                                             HasSubstr("MAX_PGRID_SIZE")));
}

TEST_F(PatchFacets, FullTablesAreReportedOnceAndNotOverrun) {
    // 129 points a side are 64 curves each way, and a flat curve makes a facet of its own, so the
    // table fills up long before the end.
    EXPECT_EQ(sBuild(129, 129, sFlat(10))->mNumFacets, MAX_PATCH_FACETS);
    EXPECT_THAT(mLog.mfErrors(), ElementsAre("MAX_PATCH_FACETS"));
    const auto spiky = sBuild(33, 9, [](int column, int row) {
        // Points with odd column and odd row are raised by 30000, so the facets tilt in many
        // directions and need more planes than the table holds.
        return Vec3(column * 500.0f, row * 500.0f, column * row % 2 * 30000.0f);
    });
    EXPECT_EQ(spiky->mNumPlanes, MAX_PATCH_PLANES);
    EXPECT_EQ(mLog.mfCount("MAX_PATCH_PLANES"), 1);
    // The error of the first build is still at the front of the log.
    EXPECT_EQ(mLog.mfErrors()[0], "MAX_PATCH_FACETS");
}

}  // namespace

/*
 * Builds curved surfaces from small matrices of control points and checks the grid that gTess
 * returns: its size, positions, normals, level-of-detail values and bounds. mfTessellate lays out
 * the points and hands them over, and mfArch uses it for a bend whose exact shape can be worked
 * out by hand. Two tests cover failure instead: sizes that must be refused, and memory that runs
 * out part of the way.
 */
#include "frontend/Tess.h"

#include "engine_link/Refusal.h"
#include "tests/unit/frontend/EffectTest.h"

namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

class Tessellation : public CEffectTest {
protected:
    /// A control point's texture coordinates are its column and row.
    template <class Position>
    TElementPtr<CRECurve> mfTessellate(int width, int height, Position position) {
        std::vector<SCurveVert> points;
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                const STexCoord st{float(column), float(row)};
                points.push_back({position(column, row), st, st, {0, 0, 0}});
            }
        }
        // The points die with this call while the curve lives on, so the curve must not keep
        // pointers into them.
        return TElementPtr<CRECurve>(gTess.mfTessCurve(width, height, points.data()));
    }

    /// 200 long in x, and straight in y; its middle is `rise` above its ends.
    TElementPtr<CRECurve> mfArch(float rise) {
        // The middle control point is at 2 * rise because a quadratic curve gives it a weight of
        // one half at its middle: for a rise of 20, 0.25 * 0 + 0.5 * 40 + 0.25 * 0 = 20.
        return mfTessellate(
            3, 3, [=](int c, int r) { return Vec3(100.0f * c, 100.0f * r, c == 1 ? 2 * rise : 0); });
    }

    static std::vector<float> mfColumnLods(const CRECurve& curve) {
        return {curve.mColumnLod, curve.mColumnLod + curve.mWidth};
    }
};

TEST_F(Tessellation, ReducesAFlatPatchToItsCorners) {
    const auto curve = mfArch(0);
    ASSERT_EQ(curve->mWidth, 2);
    ASSERT_EQ(curve->mHeight, 2);
    // In a grid of 2 x 2, index 3 is the far corner and index 1 ends the first row, where s is
    // still 2, the column of its control point.
    EXPECT_THAT(curve->mGrid[3].mPos, IsAt(200, 200, 0));
    EXPECT_EQ(curve->mGrid[1].mLightmapST.s, 2);
    EXPECT_THAT(curve->mGrid[0].mNormal, IsAt(0, 0, 1));
    EXPECT_THAT(mfColumnLods(*curve), ElementsAre(0, 0));
    EXPECT_THAT(curve->mLodCenter, IsAt(100, 100, 0));
    // Half the diagonal of the 200 x 200 square: sqrt(100 * 100 + 100 * 100) = 141.421.
    EXPECT_NEAR(curve->mLodRadius, 141.421f, 1e-3f);
}

TEST_F(Tessellation, RefinesABendUntilItIsWithinTheSetting) {
    const struct {
        float mSetting;
        // Each halving quarters the height above the chord: 20, 5, 1.25. A setting of 4 is
        // exceeded by 20 and by 5 but not by 1.25, so 3 columns become 5 and then 9. A height
        // equal to the setting does not split, as the first case shows.
        int mColumns;
    } cases[] = {{20, 3}, {19.9f, 5}, {4, 9}, {0, 17}};
    for (const auto& c : cases) {
        r_CurveSubdivisions.mFloat = c.mSetting;
        const auto curve = mfArch(20);
        // With a setting of 0 the halving ends at segments that count as flat, whose middles go again.
        EXPECT_EQ(curve->mWidth, c.mColumns) << c.mSetting;
        EXPECT_EQ(curve->mHeight, 2);
        for (const SCurveVert& vert : std::span(curve->mGrid, curve->mWidth * curve->mHeight)) {
            const float t = vert.mPos.x / 200;
            EXPECT_NEAR(vert.mPos.z, 80 * t * (1 - t), 1e-3f);
            EXPECT_NEAR(vert.mST.s, 2 * t, 1e-5f);
        }
    }
}

TEST_F(Tessellation, GivesStrongerBendsSmallerLevelOfDetailValues) {
    r_CurveSubdivisions.mFloat = 10;
    const float half = 1 / 4.903f;  // 5 below its chord, which slopes by 1 in 5
    // A column's value is one over its distance from the chord of its neighbours, measured at
    // right angles: 5 / sqrt(1 + 0.2 * 0.2) = 4.903. The end columns hold 0.
    EXPECT_THAT(mfColumnLods(*mfArch(20)), Pointwise(FloatNear(1e-4f), {0.0f, half, 1 / 20.0f, half, 0.0f}));
}

TEST_F(Tessellation, StopsAtTheLargestGrid) {
    // Every span bends by far more than the setting, so only the size limit ends the halving. The
    // last vertex must still be control point (62, 62), whose height is 0.
    const auto curve = mfTessellate(
        63, 63, [](int c, int r) { return Vec3(100.0f * c, 100.0f * r, 5000.0f * float(c % 2 + r % 2)); });
    EXPECT_EQ(curve->mWidth, MAX_GRID_SIZE);
    EXPECT_EQ(curve->mHeight, MAX_GRID_SIZE);
    EXPECT_THAT(curve->mGrid[MAX_GRID_SIZE * MAX_GRID_SIZE - 1].mPos, IsAt(6200, 6200, 0));
}

TEST_F(Tessellation, TurnsATallGridAndKeepsItsFacing) {
    const auto curve = mfTessellate(3, 5, [](int c, int r) {
        return Vec3(100.0f * c, 100.0f * r, r == 1 ? 8.0f : r == 3 ? 4.0f : 0);
    });
    ASSERT_EQ(curve->mWidth, 5);
    ASSERT_EQ(curve->mHeight, 2);
    EXPECT_THAT(curve->mGrid[4].mPos, IsAt(0, 0, 0));
    EXPECT_THAT(curve->mGrid[5].mPos, IsAt(200, 400, 0));
    // The columns are the old rows in reverse, since swapping the axes alone would flip the
    // facing. Row 3, with a control height of 4, rises 2 and gives 1 / 2; row 1, with 8, rises 4
    // and gives 1 / 4.
    EXPECT_THAT(mfColumnLods(*curve), ElementsAre(0, 0.5f, 0, 0.25f, 0));
    EXPECT_GT(curve->mGrid[2].mNormal.z, 0.99f);
}

TEST_F(Tessellation, MatchesTheNormalsAcrossTheSeamOfACylinder) {
    const float ring[9][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};
    const auto curve =
        mfTessellate(9, 3, [&](int c, int r) { return Vec3(ring[c][0], ring[c][1], float(r)) * 50; });
    // The ring is symmetric about y = 0, so neighbours from both sides of the seam cancel out in
    // y. A normal taken from one side's chord would lean.
    EXPECT_THAT(curve->mGrid[0].mNormal, IsAt(1, 0, 0));
    EXPECT_THAT(curve->mGrid[curve->mWidth - 1].mNormal, IsAt(1, 0, 0));
}

TEST_F(Tessellation, SurvivesDegeneratePoints) {
    const auto point = mfTessellate(3, 3, [](int, int) { return Vec3(1, 2, 3); });
    EXPECT_THAT(point->mGrid[0].mNormal, IsAt(0, 0, 0));
    EXPECT_EQ(point->mRadius, 0);
    // 1e38 is finite, but its square overflows a float, so lengths become infinite although the
    // input is not.
    for (float wild : {NAN, INFINITY, 1e38f}) EXPECT_LE(mfArch(wild)->mWidth, MAX_GRID_SIZE);
}

TEST_F(Tessellation, RejectsInvalidSizes) {
    for (auto [width, height] : {std::pair{2, 3}, {3, 1}, {4, 3}, {3, 4}, {67, 3}, {3, 67}, {-3, 3}}) {
        // The points are null, so the size has to be checked before any point is read. The cases
        // are even, too small, too large or negative.
        EXPECT_EQ(gTess.mfTessCurve(width, height, nullptr), nullptr);
        EXPECT_EQ(mLog.mfWarnings().back(),
                  "Invalid patch matrix (" + std::to_string(width) + " x " + std::to_string(height) + ")\n");
    }
}

TEST_F(Tessellation, LeaksNothingWhenMemoryRunsOut) {
    mfForgetAllocations();
    for (int granted = 0; granted < 5; ++granted) {
        // Each round lets one more allocation succeed before the refusal, so each of the first
        // five is the failing one once, and what was allocated before it must be released.
        mMemory.mfFailAfter(granted);
        EXPECT_THROW(mfArch(20), SMemoryRefused) << granted;
        EXPECT_THAT(mfLeaks(), testing::IsEmpty());
    }
}

}  // namespace

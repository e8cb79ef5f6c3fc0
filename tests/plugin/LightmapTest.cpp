// Lightmaps through the life of a renderer.

#include "lumra/Render3D.h"
#include "tests/plugin/draw/Stage.h"
#include "tests/plugin/harness/PluginTest.h"

using content::EvenLight;

namespace {

// Draws a room whose panel carries an extra light style and checks the panel and the plain wall
// through a restart, a change of level and a full close. Each test writes its levels first, then
// opens, loads and compares the two probes, so a stale or lost lightmap shows as a wrong colour.
class Lightmaps : public CBothTest {
protected:
    /// A tan room in `light`, with a panel on the left to which style 5 adds half red.
    void mfWriteRoom(const char* file, const Vec3& light) {
        content::CLevelBuilder level;
        level.AddRoom(kRoom, "Sw/tan");
        level.AddQuad("Sw/tan", QuadOver({40, 80, 80, 80}, 150)).styles = {{5, EvenLight({0.5f, 0, 0})}};
        level.light = EvenLight(light);
        WriteProps();
        host::SaveFile(std::string("Levels/") + file, level.Build());
        mEngine.mLightStyles.mPatterns[5] = "m";
    }

    testing::AssertionResult mfShows(SRgb panel, SRgb wall) {
        return mfDrawAndSave([&] { mfRenderView(); })
            .mfShows({{80, 120, panel, "panel"}, {240, 120, wall, "wall"}}, 3);
    }
};

ON_BOTH_BACK_ENDS(Lightmaps);

}  // namespace

TEST_P(Lightmaps, KeepTheirLightStylesThroughARestart) {
    mfWriteRoom("dim.llv", {0.5f, 0.5f, 0.5f});
    mfOpen();
    mfLoadLevel("dim.llv");
    // Tan is (200, 100, 40). The wall gets 0.5 of it; on the panel style 5 adds 0.5 to red, which
    // makes 1.0 and so 200.
    EXPECT_TRUE(mfShows({200, 50, 20}, {100, 50, 20}));
    mfRestart();
    EXPECT_TRUE(mfShows({200, 50, 20}, {100, 50, 20}));

    mVariables.mfSet("r_NoLightStyles", "1");
    EXPECT_TRUE(mfShows({100, 50, 20}, {100, 50, 20}));
}

TEST_P(Lightmaps, OfTheNextLevelReplaceTheOldOnes) {
    mfWriteRoom("dim.llv", {0.5f, 0.5f, 0.5f});
    mfWriteRoom("green.llv", {0, 1, 0});
    CRender3D& renderer = mfOpen();
    mfLoadLevel("dim.llv");
    mfFrame([&] { mfRenderView(); });
    // Loaded over the old level. With green light and the style's half red, the panel is (0.5, 1,
    // 0) times tan, or (100, 100, 0).
    mfLoadLevel("green.llv");
    EXPECT_TRUE(mfShows({100, 100, 0}, {0, 100, 0})) << "without a free in between";

    renderer.mfClose(0);
    mfOpen();
    mfLoadLevel("dim.llv");
    EXPECT_TRUE(mfShows({200, 50, 20}, {100, 50, 20})) << "after a full close";
}

#include "tests/unit/models/LevelFixture.h"

using namespace content;
using namespace testing;

namespace {

class Visibility : public CLevelTest {
public:
    /// A hall, a passage on from it, one across, and a room that turns back beside the hall.
    static CLevelBuilder mfHairpin() {
        CLevelBuilder level;
        level.AddRoom({{0, 0, 0}, {256, 256, 128}}, "hall");
        level.AddRoom({{256, 96, 0}, {512, 160, 128}}, "passage");
        level.AddRoom({{448, 160, 0}, {512, 400, 128}}, "across");
        level.AddRoom({{200, 300, 0}, {448, 400, 128}}, "back");
        return level;
    }

    /// A level of 20 clusters, all of whose rows are these bytes.
    CModelBsp& mfLoadRow(const Bytes& row) {
        CByteWriter vis;
        vis.I32(20);
        for (int i = 0; i < 40; i++) vis.I32(4 + 40 * 4);
        Members members = mfHairpin().Compile().ToMembers();
        members["SVisibility"] = vis.Raw(row).Take();
        return mfLoad(members);
    }
};

TEST_F(Visibility, ARoomOutsideTheRowIsNotDrawn) {
    CModelBsp& level = mfLoad(mfHairpin());
    const uint8_t* seen = level.mfClusterPVS(0);
    EXPECT_EQ(*level.mfClusterPHS(0), 0b1111);
    EXPECT_EQ(*seen, 0b0111);
    EXPECT_THAT(mfDrawnNames(), ElementsAre("across", "hall", "passage"));

    // The eye is in cluster 0 of this level too, which must not keep the last level's marks.
    SLevelFile unvised = mfHairpin().Compile();
    unvised.clusters.clear();
    EXPECT_EQ(*mfLoad(unvised).mfClusterPVS(0), 0xff);
    EXPECT_THAT(mfDrawnNames(), Contains("back"));
}

TEST_F(Visibility, APointOnAPlaneIsBehindIt) {
    CModelBsp& level = mfLoad(mfHairpin());
    EXPECT_EQ(level.mfPointInLeaf({256, 128, 64})->mCluster, 0);
    EXPECT_EQ(level.mfPointInLeaf({256.01f, 128, 64})->mCluster, 1);
    EXPECT_EQ(level.mfPointInLeaf({300, 200, 64})->mCluster, -1);
    EXPECT_EQ(*level.mfClusterPVS(-1), 0xff);
}

TEST_F(Visibility, RowsNeverRunPastTheirDataOrTheirLength) {
    const std::pair<Bytes, Bytes> cases[] = {
        {{0, 2, 9}, {0, 0, 9}},
        {{7, 0, 255}, {7, 0, 0}},
        {{7, 0}, {7, 0xff, 0xff}},
        {{1, 0, 0, 2, 3}, {1, 2, 3}},
    };
    for (const auto& [packed, expected] : cases) {
        CModelBsp& level = mfLoadRow(packed);
        EXPECT_THAT(std::span(level.mfClusterPVS(19), 3), ElementsAreArray(expected));
    }
    EXPECT_THAT(mLog.mfErrors(), ElementsAre("CModelBsp::mfDecompressVis: 0 repeat"));

    Bytes exactRow(3);
    gWorld->mfDecompressVis(Bytes{0, 200}.data(), exactRow.data());
    EXPECT_EQ(mfLoadRow({}).mVisData, nullptr) << "the offsets point past the end";
}

}  // namespace

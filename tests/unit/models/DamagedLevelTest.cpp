/*
 * Damages a sound level in one place at a time, loads it and checks three things: whether it
 * counts as loaded, what the log says and what is still drawn. Faults in single records cost that
 * record, whereas faults in the tree or the solids refuse the level and leave no world. A bad
 * header is refused with the previous world still in place. The last tests cut members short,
 * throw from the error handler and refuse allocations, and check that the global world pointer
 * agrees with the outcome.
 */
#include <climits>

#include "models/ModelRegistry.h"
#include "tests/unit/models/LevelFixture.h"

using namespace content;
using namespace testing;

namespace {

using DamagedLevel = CLevelTest;

// A plain function pointer suffices because the lambdas capture nothing.
struct SDamage {
    void (*apply)(SLevelFile&);
    const char* message;
};
// The preprocessor splits arguments at commas, so a change that joins two assignments with a comma
// needs its own parentheses.
#define DAMAGE(change, message)                \
    SDamage {                                  \
        [](SLevelFile& f) { change; }, message \
    }

TEST_F(DamagedLevel, LosesOnlyTheRecordThatItCanDoWithout) {
    // Several values are picked to pass the simpler checks. INT_MAX - 1 is divisible by 3, so as
    // an index count it makes whole triangles and just the range is wrong; added to a first index
    // it could also overflow. The lighting of 513 pages has one page more than the last accepted
    // number, 511, allows.
    const SDamage cases[] = {
        DAMAGE(f.brushSides[0].texInfo = 99, "Bad brushside texinfo"),
        DAMAGE(f.brushes[1].numSides = INT_MAX, "Bad brush 1"),
        DAMAGE(f.fogs[0].brush = -2, "fog brushNumber out of range (-2)"),
        DAMAGE(f.brushes[0].firstSide = 9999, "fog brush sideNumber out of range (9999)"),
        DAMAGE(f.styleRects[0].style = 256, "Bad light style 0"),
        DAMAGE(f.styleRects[0].x = 127, "Bad light style 0"),
        DAMAGE(f.styleRects[0].offset = int(f.styleData.size()) - 1, "Bad light style 0"),
        DAMAGE(f.surfaces[kMixedArch].firstStyle = -1, "light styles of surface 1"),
        DAMAGE(f.surfaces[0].texInfo = -1, "Error texinfo number (-1 >= "),
        DAMAGE(f.surfaces[0].fog = INT_MAX, "fog number of surface 0"),
        DAMAGE((f.fogs.resize(64, f.fogs[0]), f.surfaces[0].fog = 63), "fog number of surface 0"),
        DAMAGE(f.surfaces[0].lightmap = 1, "lightmap number of surface 0"),
        DAMAGE(f.surfaces[0].plane = 999, "plane number of surface 0"),
        DAMAGE(f.surfaces[0].drawType = 5, "Unknown DrawElement type 5\n"),
        DAMAGE(f.surfaces[0].drawType = 4, "World effect 'flag' hasn't ClientEffect stage (ignoring)\n"),
        DAMAGE(f.surfaces[0].geometry.firstVertex = -1, "geometry of surface 0"),
        DAMAGE(f.surfaces[kMixedRock].geometry.numIndices = INT_MAX - 1, "geometry of surface 2"),
        DAMAGE(f.indices[0] = 4, "geometry of surface 0"),
        DAMAGE(f.vertices[1].position.x = NAN, "geometry of surface 0"),
        DAMAGE(f.surfaces[kMixedArch].width = 5, "Bad Curve patch definition"),
        DAMAGE((f.surfaces[kMixedArch].width = 9, f.surfaces[kMixedArch].height = 1), "Empty curve patch!\n"),
        DAMAGE(f.leafFaces[0] = -1, "bad surface number"),
        DAMAGE(f.leaves[0].numFaces = 999, "face list of leaf 0"),
        DAMAGE(f.leaves[0].cluster = 2, "Bad visibility data"),
        DAMAGE(f.gridPoints.pop_back(), "Light grid mismatch"),
        DAMAGE(f.subModels.clear(), "Light grid mismatch"),
        DAMAGE(f.lighting.resize(513 * 128 * 128 * 3), "Bad lightmap 512"),
    };
    for (const SDamage& damage : cases) {
        SCOPED_TRACE(damage.message);
        // Each case starts from a fresh level, so damages do not add up.
        SLevelFile file = MixedLevel();
        damage.apply(file);
        EXPECT_TRUE(mfLoad(file).mLoaded);
        EXPECT_THAT(mLog.mfProblems(), HasSubstr(damage.message));
        EXPECT_THAT(mfDrawnNames(), Contains("floor"));
    }
}

TEST_F(DamagedLevel, IsNotLoadedWhenItsTreeOrSolidsAreUnsound) {
    // A child must have a higher number than its node: 0 would lead back to the root and 1 to node
    // 1 itself, and a walk down would not end. In the last case each of 5000 nodes leads to the
    // next, which is valid node by node but too deep, and node 4096 is the first refused.
    const SDamage cases[] = {
        DAMAGE(f.brushSides[2].plane = -1, "bad brush side 2"),
        DAMAGE(f.leafBrushes[0] = 999, "bad leaf brush 0"),
        DAMAGE(f.leaves[1].contents = -1, "bad leaf 1"),
        DAMAGE(f.leaves[1].cluster = 256000, "bad leaf 1"),
        DAMAGE(f.nodes[1].plane = 999, "bad node 1"),
        DAMAGE(f.nodes[1].children[1] = INT_MIN, "bad node 1"),
        DAMAGE(f.nodes[1].children[0] = 0, "bad node 1"),
        DAMAGE(f.nodes[1].children[0] = 1, "bad node 1"),
        DAMAGE(for (f.nodes.clear(); f.nodes.size() < 5000;)
                   f.nodes.push_back({0, {int(f.nodes.size()) + 1, -1}});
               f.nodes.back().children[0] = -1, "bad node 4096"),
    };
    for (const SDamage& damage : cases) {
        SCOPED_TRACE(damage.message);
        SLevelFile file = MixedLevel();
        // A sound level is loaded first, so that a world left standing after the failure would
        // show up among the drawn names.
        mfLoad(file);
        damage.apply(file);
        CModelBsp& level = mfLoad(file);
        EXPECT_FALSE(level.mLoaded);
        EXPECT_THAT(mLog.mfErrors(), ElementsAre(HasSubstr(damage.message)));
        // Even a refused level must return a leaf here, as callers read it without a null check;
        // cluster -1 marks it as outside.
        EXPECT_EQ(level.mfPointInLeaf({16, 128, 64})->mCluster, -1);
        EXPECT_THAT(mfDrawnNames(), IsEmpty());
    }
}

TEST_F(DamagedLevel, WithoutNodesIsReportedAndShowsNothing) {
    SLevelFile file = MixedLevel();
    file.nodes.clear();
    CModelBsp& level = mfLoad(file);
    EXPECT_THAT(mLog.mfProblems(), HasSubstr("Level <0.llv> has no nodes\n"));
    EXPECT_EQ(level.mfPointInLeaf({16, 128, 64})->mCluster, -1);
    EXPECT_THAT(mfDrawnNames(), IsEmpty());
}

TEST_F(DamagedLevel, ABadHeaderLeavesTheWorldAsItWas) {
    // The file numbers in the messages go on from the sound level, which is 0, so the order of the
    // cases matters. The first header has the right letters but 100 bytes too many.
    const std::pair<Bytes, const char*> cases[] = {
        {CByteWriter().Text("LBSP").I32(51).Zeros(100).Take(), "<1.llv> is not a LLV file\n"},
        {CByteWriter().Text("XBSP").I32(51).Take(), "LoadBSPModel: <2.llv> is not a LLV file\n"},
        {CByteWriter().Text("LBSP").I32(52).Take(),
         "LoadBSPModel: <3.llv> has wrong version number (52 should be 50)\n"},
    };
    const CModelBsp& good = mfLoad(MixedLevel());
    for (const auto& [header, message] : cases) {
        EXPECT_FALSE(mfLoad(Members{{"SHeader", header}}).mLoaded);
        EXPECT_THAT(mLog.mfWarnings(), ElementsAre(message));
        // Unlike a level with a bad tree, one with a bad header must not displace the world that
        // is already there.
        EXPECT_EQ(gWorld, &good);
    }
    EXPECT_TRUE(mfLoad(SLevelFile()).mLoaded) << "the header is the only member that must be there";
    EXPECT_THAT(mfDrawnNames(), IsEmpty());
}

TEST_F(DamagedLevel, ReportsEachTableThatEndsInPartOfARecord) {
    // The list follows the order in which the loader reads the tables, because the errors are
    // compared as one ordered list.
    const std::pair<const char*, const char*> tables[] = {
        {"STexInfo", "Texinfo"},         {"SLStyles", "LightStyles"}, {"SPlanes", "Planes"},
        {"SBrushSides", "BrushSides"},   {"SBrushes", "Brushes"},     {"SFog", "Fog"},
        {"SSurfaces", "Surfaces"},       {"SLeafFaces", "LeafFaces"}, {"SModels", "BModels"},
        {"SLeafBrushes", "LeafBrushes"}, {"SLeafs", "Leafs"},         {"SNodes", "Nodes"},
    };
    SLevelFile file = MixedLevel();
    file.version = 50;
    Members members = file.ToMembers();
    std::vector<std::string> expected;
    for (const auto& [member, reader] : tables) {
        // The odd byte is reported as an error, but the level still loads.
        members[member].push_back(0);
        expected.push_back(std::string("CModelBsp::mfLoad") + reader +
                           ": funny data size in resource <0.llv>");
    }
    EXPECT_TRUE(mfLoad(members).mLoaded);
    EXPECT_EQ(mLog.mfErrors(), expected);
}

TEST_F(DamagedLevel, SurvivesEveryMemberCutShort) {
    constexpr size_t kCutsPerMember = 24;
    for (const auto& [name, bytes] : MixedLevel().ToMembers()) {
        Members members = MixedLevel().ToMembers();
        // Adding 1 keeps the step above zero for members shorter than 24 bytes. For 240 bytes the
        // step is 11, giving 22 cuts from 0 to 231; the full length is not among them.
        for (size_t length = 0; length < bytes.size(); length += bytes.size() / kCutsPerMember + 1) {
            // Cut from the intact bytes each time, while the other members stay whole.
            members[name].assign(bytes.begin(), bytes.begin() + length);
            const CModelBsp& level = mfLoad(members);
            EXPECT_EQ(gWorld, level.mLoaded ? &level : nullptr) << name << " cut at " << length;
            // The names do not matter here; drawing whatever was loaded just has to return.
            mfDrawnNames();
            CModel::mfClearAll();
        }
    }
}

TEST_F(DamagedLevel, AnErrorThatTheHostThrowsLeavesNoWorld) {
    SLevelFile file = MixedLevel();
    file.leafFaces[0] = -1;
    mLog.mThrowOnError = true;
    EXPECT_ANY_THROW(mfLoad(file));
    // The exception leaves the load midway, so both globals must be put back while it unwinds.
    EXPECT_EQ(gWorld, nullptr);
    EXPECT_EQ(gCurResFile, nullptr);
}

TEST_F(DamagedLevel, SurvivesEachRefusedAllocation) {
    host::SaveFile("Levels/a.llv", MixedLevel().Build());
    mfLoad(MixedLevel());
    for (int granted = 0;; granted++) {
        CModel::mfClearAll();
        // Looked up before refusals begin, so that the count covers the allocations of the load
        // alone.
        CModel* level = CModel::mfFindName("a.llv");
        int countdown = granted;
        // Exactly one request is refused. With granted = 2 the calls see 2, 1, 0 and -1: the third
        // fails, and the fourth is granted again, so the load also has to cope with going on after
        // a failure.
        mMemory.mRefuse = [&](const auto&) { return countdown-- == 0; };
        level->mfLoadModel(0);
        mMemory.mfStopFailing();
        EXPECT_EQ(gWorld, level->mLoaded ? level : nullptr);
        mfDrawnNames();
        // A countdown that did not drop below zero means that no request was refused; this load
        // was complete, and larger counts would repeat it.
        if (countdown >= 0) break;
    }
    EXPECT_NE(gWorld, nullptr);
}

}  // namespace

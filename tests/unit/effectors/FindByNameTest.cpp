/*
 * Replays short lists of lookups, deletions and restarts on one store and compares each lookup
 * with a plain search that serves as the model. All steps of a case share the store, so every step
 * meets the ids and gaps that earlier ones left. The model has to run before the real lookup,
 * because a lookup may create a record and so change the answer. Each new record is then tagged,
 * so that a later copy shows which record it came from.
 */
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Text.h"
#include "tests/unit/effectors/EffectorTest.h"

// The store finds effectors through an index of their names. Each case runs a few steps, and before each
// lookup works out the answer from a walk through every ordinary id in order, as the store once did: the
// index has to agree with it on the record found, the lightmap twin copied and the free id taken.

namespace {

// The cases use the lightmaps 0 to 2; a higher index in a case needs a higher count here.
constexpr int kLightmaps = 3;
// Has to be longer than mName can hold, or the case about long names no longer tests any cutting.
const std::string kLongName(70, 'x');

// Only Find and Delete act on the name, lightmap and type; the other kinds leave them at their
// defaults.
struct SStep {
    enum EKind { Find, Delete, Restart, FreeAll, NoRender };
    EKind kind;
    std::string name;
    int lightmap = LIGHTMAP_NONE;
    int type = EET_World;
};

SStep sFind(std::string name, int lightmap, int type = EET_World) {
    return {SStep::Find, std::move(name), lightmap, type};
}
SStep sDelete(std::string name, int lightmap) {
    return {SStep::Delete, std::move(name), lightmap};
}

struct SCase {
    const char* what;
    std::vector<SStep> steps;
};

// GoogleTest finds this overload through the argument's type and prints the label instead of the
// bytes of the struct.
void PrintTo(const SCase& test, std::ostream* out) {
    *out << test.what;
}

// A match settles the lookup and makes the other two members irrelevant. mFreeId is overwritten at
// each gap, so it ends as the highest: with ids 1 and 4 empty it is 4.
struct SWalk {
    SEffector* mMatch = nullptr;
    const SEffector* mTwinOf = nullptr;
    int mFreeId = -1;
};

SWalk sWalk(std::string_view name, int lightmap, int type) {
    // Records hold a cut name, so the wanted one is cut alike, leaving room for the terminator.
    name = name.substr(0, sizeof(SEffector::mName) - 1);
    SWalk walk;
    for (int id = 0; id < gNumEffectors; ++id) {
        SEffector* ef = gEffectors[id];
        if (!ef) walk.mFreeId = id;
        if (!ef || !EqualNoCase(ef->mName, name)) continue;
        const bool fits = ef->mLightmapIndex == lightmap || ef->mLightmapIndex == LIGHTMAP_ANY;
        // Without rendering the first namesake will do, whatever its kind or lightmap.
        if (gNoRender || (ef->eType == type && fits)) {
            walk.mMatch = ef;
            break;
        }
        // Only a namesake of the same kind with a real lightmap, index 0 or above, can be copied,
        // and the first one in id order counts.
        if (ef->eType == type && ef->mLightmapIndex >= 0 && !walk.mTwinOf) walk.mTwinOf = ef;
    }
    return walk;
}

class FindByName : public CEffectorTest, public testing::WithParamInterface<SCase> {
public:
    // "wall" shows a lightmap and so needs a record for each, while "plain" can share one. Other
    // names in the cases have no script and become defaults.
    void mfStart() {
        mfOpen(Block("wall", "Layer { Map '$Lightmap' } Layer { Map 'wall' Blend 'DST_COLOR ZERO' }") +
               Block("plain", "Layer { Map 'plain' }"));
        mfUploadLightmaps(kLightmaps);
    }

    void mfCheckFind(const SStep& step) {
        const SWalk walk = sWalk(step.name, step.lightmap, step.type);
        // A copy goes to the end even if there are gaps; only a wholly new name fills one. With
        // ten ids and id 4 empty, a new name gets 4 and a copy gets 10. The count is read before
        // the lookup can raise it.
        const int expectedId = walk.mMatch                        ? walk.mMatch->mId
                               : walk.mTwinOf || walk.mFreeId < 0 ? gNumEffectors
                                                                  : walk.mFreeId;
        SEffector* found = gEffectorSystem.mfForName(step.name.c_str(), step.lightmap, step.type, 0);
        ASSERT_EQ(found->mId, expectedId);
        if (walk.mMatch) return;
        EXPECT_TRUE(
            EqualNoCase(found->mName, std::string_view(step.name).substr(0, sizeof found->mName - 1)));
        if (walk.mTwinOf) {
            EXPECT_EQ(found->eSndEnvironment, sTagOf(*walk.mTwinOf)) << "copied from the wrong namesake";
            EXPECT_EQ(found->mLightmapIndex, step.lightmap);
        }
        // Twins are alike but for their lightmaps: a tag that a copy takes along tells them apart.
        found->eSndEnvironment = sTagOf(*found);
    }

    static int sTagOf(const SEffector& ef) { return 100 + ef.mId; }
};

TEST_P(FindByName, AgreesWithAWalkThroughTheStore) {
    mfStart();
    for (const SStep& step : GetParam().steps) {
        SCOPED_TRACE(step.name + " for lightmap " + std::to_string(step.lightmap));
        switch (step.kind) {
            case SStep::Find: mfCheckFind(step); break;
            case SStep::Delete: {
                // The record is picked by the walk, so a faulty index cannot choose what is
                // deleted.
                SEffector* ef = sWalk(step.name, step.lightmap, step.type).mMatch;
                ASSERT_NE(ef, nullptr);
                gEffectorSystem.mfDelete(ef);
                break;
            }
            case SStep::Restart:
                mRenderer.mfClose(1);
                mRenderer.mfOpen();
                break;
            case SStep::FreeAll:
                mRenderer.mfClose(0);
                // Closing with 0 drops the effectors too, so the scripts and lightmaps have to be
                // set up afresh.
                mfStart();
                break;
            // Toggles, so a case needs a second such step to render again.
            case SStep::NoRender: gNoRender = !gNoRender; break;
        }
        // A failed ASSERT in mfCheckFind leaves only that function; without this line the
        // remaining steps would run on a store already known to be wrong.
        if (testing::Test::HasFatalFailure()) return;
    }
}

const SCase kCases[] = {
    {"one name for several lightmaps",
     {sFind("wall", 1), sFind("wall", 0), sFind("wall", 1), sFind("wall", 0), sFind("wall", 2),
      sDelete("wall", 1), sFind("wall", 1), sFind("wall", 0), sFind("wall", LIGHTMAP_NONE)}},
    {"freed ids taken by other names",
     {sFind("crate", 0), sFind("wall", 0), sFind("floor", 0), sDelete("wall", 0), sDelete("crate", 0),
      sFind("sky", 0), sFind("wall", 0), sFind("wall", 0), sFind("sky", 0), sFind("crate", 0),
      sFind("crate", 0)}},
    {"names that differ in letter case or past what a record holds",
     {sFind("Wall", 0), sFind("WALL", 0), sFind("wALL", 1), sFind(kLongName, 0), sFind(kLongName + "y", 0),
      sFind("X" + kLongName.substr(1), 1), sFind(kLongName.substr(0, 62), 0)}},
    {"an effector that shows no lightmap serves them all",
     {sFind("plain", 0), sFind("plain", 1), sFind("PLAIN", 2), sFind("plain", LIGHTMAP_WHITE),
      sFind("plain", LIGHTMAP_NONE)}},
    {"namesakes of other kinds",
     {sFind("wall", 0, EET_Screen),
      sFind("wall", 0),
      sFind("wall", 1),
      sFind("wall", 1, EET_Screen),
      {SStep::NoRender},
      sFind("wall", 2),
      sFind("floor", 2, EET_Model),
      {SStep::NoRender},
      sFind("floor", 2, EET_Model)}},
    {"a restart keeps the effectors, freeing everything empties the store",
     {sFind("wall", 0),
      sFind("wall", 1),
      sDelete("wall", 0),
      {SStep::Restart},
      sFind("wall", 1),
      sFind("floor", 0),
      {SStep::FreeAll},
      sFind("wall", 1),
      sFind("floor", 0),
      sFind("wall", 0)}},
};

INSTANTIATE_TEST_SUITE_P(Cases, FindByName, testing::ValuesIn(kCases));

}  // namespace

// The texture table by name. Each case lays out records, then looks names up; the answers are given by
// hand and must also be those of a walk through every record in slot order, as the table once searched.

#include <ostream>
#include <string>
#include <vector>

#include "foundation/Random.h"
#include "foundation/Text.h"
#include "pipeline/PluginExport.h"
#include "pipeline/textures/TextureNames.h"
#include "pipeline/textures/TextureRecord.h"
#include "tests/support/HostedTest.h"

namespace {

// 67 characters, while a record keeps 63, so the tail must count neither in storing nor in
// searching.
const std::string kLongName = std::string(63, 'x') + "tail";

// One change to the table, so that a case can be written as plain data. Close uses only the slot,
// and Fill and Export use none of the fields after the kind.
struct SStep {
    enum EKind { Open, Close, Fill, Export };
    EKind kind;
    int slot = 0;
    std::string name;
    uint32_t flags = 0;
    int type = ETT_Base;
};

SStep sOpen(int slot, std::string name, uint32_t flags = 0, int type = ETT_Base) {
    return {SStep::Open, slot, std::move(name), flags, type};
}
SStep sClose(int slot) {
    return {SStep::Close, slot};
}
/// Opens every empty slot.
const SStep kFill = {SStep::Fill};
/// The export's reset of the table.
const SStep kExport = {SStep::Export};

struct SQuery {
    std::string name;
    int found;     ///< FindTexture: the slot, -1 for none
    int freeSlot;  ///< FindFreeTextureSlot
    bool bumpOnly = false;
};

struct SCase {
    const char* what;
    std::vector<SStep> steps;
    std::vector<SQuery> queries;
};

// GoogleTest finds this by its name and prints the title of a case instead of its raw bytes.
void PrintTo(const SCase& test, std::ostream* out) {
    *out << test.what;
}

bool sIsBumpMap(const STextureRecord& texture) {
    return texture.mLoadType == ETT_Bump;
}

// The reference for FindTexture: the lowest slot wins whose record is in use, has the name in any
// letter case and passes the test. The name is cut first, just as records store it. Slots from
// gNumTextures on are not seen.
int sWalkFind(std::string_view name, FTextureTest accept) {
    name = name.substr(0, sizeof STexPic::mName - 1);
    for (int slot = 0; slot < gNumTextures; ++slot) {
        const auto* texture = static_cast<const STextureRecord*>(gTextures[slot]);
        if (texture && texture->mInUse && EqualNoCase(texture->mName, name) && (!accept || accept(*texture)))
            return slot;
    }
    return -1;
}

// The reference for FindFreeTextureSlot, which looks at the whole table and not only up to
// gNumTextures. A free record of the same name comes first, then the lowest slot that is empty or
// has an ordinary free record, and last a free permanent record.
int sWalkFree(std::string_view name) {
    name = name.substr(0, sizeof STexPic::mName - 1);
    int firstOrdinary = -1, firstPermanent = -1;
    for (int slot = 0; slot < MAX_TEXTURES; ++slot) {
        const STexPic* texture = gTextures[slot];
        if (texture && texture->mInUse) continue;
        // Returns at once, even if a lower free slot was already noted, and also for a permanent
        // record.
        if (texture && EqualNoCase(texture->mName, name)) return slot;
        // The reference picks which of the two results to fill; an empty slot counts as ordinary.
        int& first = texture && (texture->mFlags & TF_PERMANENT) ? firstPermanent : firstOrdinary;
        if (first < 0) first = slot;
    }
    // With slot 0 permanent and slot 2 ordinary, both free, a new name gets 2. It gets 0 only when
    // nothing ordinary is left, and -1 when nothing at all is free.
    return firstOrdinary >= 0 ? firstOrdinary : firstPermanent;
}

class TextureLookups : public CHostedTest, public testing::WithParamInterface<SCase> {
protected:
    void SetUp() override { sEmptyTable(); }

    // The records are deleted while the table still points at them, and only then is it emptied.
    void TearDown() override {
        for (STexPic* texture : gTextures) DeleteTagged(static_cast<STextureRecord*>(texture));
        for (STextureRecord* texture : mDropped) DeleteTagged(texture);
        sEmptyTable();
    }

    void mfRun(const SStep& step) {
        switch (step.kind) {
            case SStep::Open: mfOpen(step.slot, step.name.c_str(), step.flags, step.type); break;
            // A closed record stays in its slot with its name and flags, which is what lets a
            // later search for a free slot prefer it.
            case SStep::Close: static_cast<STextureRecord*>(gTextures[step.slot])->mfClose(); break;
            case SStep::Fill:
                // Slots with a closed record are left alone, so only empty ones are filled. The
                // name carries the slot number, which lets a case ask for "fill8".
                for (int slot = 0; slot < MAX_TEXTURES; ++slot)
                    if (!gTextures[slot]) mfOpen(slot, ("fill" + std::to_string(slot)).c_str(), 0, ETT_Base);
                break;
            case SStep::Export: {
                // The reset takes the record out of slot 0, so its pointer is saved beforehand;
                // TearDown could not reach it through the table.
                mDropped.push_back(static_cast<STextureRecord*>(gTextures[0]));
                SEngineInterface engine{};
                FinishExport(engine, {"", ERenderType(gRenderType), gSwapRB != 0});
                // The export seeds from the clock; later tests start from the C runtime's seed.
                SeedRandom(1);
                break;
            }
        }
    }

private:
    static void sEmptyTable() {
        std::ranges::fill(gTextures, nullptr);
        gNumTextures = 0;
        gTextureNames.mfClear();
    }

    // Returns nothing because ASSERT_NE can only be used in such a function. A failure ends this
    // helper, not the test.
    static void mfOpen(int slot, const char* name, uint32_t flags, int type) {
        ASSERT_NE(OpenTextureRecord<STextureRecord>(slot, {name, name, "", flags, type, slot + 1},
                                                    ETextureOrigin::Reserved),
                  nullptr);
    }

    std::vector<STextureRecord*> mDropped;
};

// Queries give name, found slot and free slot. When slot 0 is reopened from "a" to "b", "a" is
// answered by 2 and "b" by 0, ahead of the older 3. After the export, "a" still occupies slot 1,
// so the free slot is 2, but the search ends at the reset gNumTextures and does not find it.
const SCase kCases[] = {
    {"TheFirstNamesakeThatPasses",
     {sOpen(0, "w"), sOpen(1, "w", 0, ETT_Bump)},
     {{"w", 0, 2}, {"w", 1, 2, true}, {"W", 1, 2, true}}},
    {"AnyLetterCase", {sOpen(0, "Walls/Brick")}, {{"wALLS/bRICK", 0, 1}, {"Walls/Bricks", -1, 1}}},
    {"LongNamesCut",
     {sOpen(0, "a"), sOpen(1, kLongName)},
     {{kLongName, 1, 2},
      {kLongName.substr(0, 63), 1, 2},
      {kLongName.substr(0, 63) + "other", 1, 2},
      {kLongName.substr(0, 62), -1, 2}}},
    {"AFreeRecordOfTheNameComesBack",
     {sOpen(0, "a"), sOpen(1, "b"), sOpen(2, "c"), sOpen(3, "d"), sClose(1), sClose(3)},
     {{"d", -1, 3}, {"B", -1, 1}, {"e", -1, 1}, {"c", 2, 1}}},
    {"AReopenedSlotAnswersToItsNewNameOnly",
     {sOpen(0, "a"), sOpen(1, "old"), sClose(1), sOpen(1, "new")},
     {{"old", -1, 2}, {"new", 1, 2}}},
    {"AReopenedSlotOfANamesakeKeepsTheOrder",
     {sOpen(0, "a"), sOpen(1, "x"), sOpen(2, "a"), sOpen(3, "b"), sClose(0), sOpen(0, "b")},
     {{"a", 2, 4}, {"b", 0, 4}}},
    {"FreePermanentRecordsAreSpared",
     {sOpen(0, "p", TF_PERMANENT), sOpen(1, "a"), sOpen(2, "b"), sClose(0), sClose(2)},
     {{"x", -1, 2}, {"P", -1, 0}, {"a", 1, 2}}},
    {"AFullTableGivesAFreePermanentRecord",
     {sOpen(7, "p", TF_PERMANENT), sOpen(9, "q", TF_PERMANENT), kFill, sClose(9), sClose(7)},
     {{"x", -1, 7}, {"q", -1, 9}, {"fill8", 8, 7}}},
    {"AFullTableGivesNoSlot", {kFill}, {{"x", -1, -1}, {"fill4095", 4095, -1}}},
    {"TheExportsResetEmptiesTheFirstSlot",
     {sOpen(0, "T00/notex"), sOpen(1, "a"), kExport, sOpen(0, "fresh")},
     {{"T00/notex", -1, 2}, {"fresh", 0, 2}, {"a", -1, 2}}},
};

}  // namespace

TEST_P(TextureLookups, GiveWhatAWalkGives) {
    for (const SStep& step : GetParam().steps) mfRun(step);
    // Every answer is compared twice: with the value given by hand, and with the walk over the
    // same table. A mistake in the walk alone would therefore show as well.
    for (const SQuery& query : GetParam().queries) {
        const FTextureTest accept = query.bumpOnly ? sIsBumpMap : nullptr;
        const STextureRecord* found = FindTexture(query.name.c_str(), accept);
        const int foundSlot = found ? found->mSlot : -1;
        EXPECT_EQ(foundSlot, query.found) << query.name;
        EXPECT_EQ(foundSlot, sWalkFind(query.name, accept)) << query.name;
        const int freeSlot = FindFreeTextureSlot(query.name.c_str());
        EXPECT_EQ(freeSlot, query.freeSlot) << query.name;
        EXPECT_EQ(freeSlot, sWalkFree(query.name)) << query.name;
    }
}

// The title becomes part of the test's name, so it must be unique and consist of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(, TextureLookups, testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.what); });

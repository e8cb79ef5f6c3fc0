// Every request of each operation on packs, containers and directories refused in turn: the operation
// fails or gives less, says so, leaves nothing behind, and the next one with memory works.

#include <filesystem>

#include "content/ContainerWriter.h"
#include "content/ZipWriter.h"
#include "foundation/Directory.h"
#include "foundation/resources/DataPack.h"
#include "foundation/resources/ResFile.h"
#include "foundation/resources/ZipArchive.h"
#include "tests/support/RefusalSweep.h"
#include "tests/unit/foundation/Fixtures.h"

using namespace content;
using namespace testing;

namespace {

using RefusedMemory = CHostedTest;

constexpr const char* kPack = "pack.lpk";
// At 53 characters a std::string has to take this name from the heap, which gives a path more that
// can be refused.
const std::string kLongName = "Textures/" + std::string(40, 'n') + ".ltx";  // beyond a short string

/// A pack of a container, a long-named member and a few more.
void sWritePack() {
    const Bytes container = CContainerWriter()
                                .Add("Plain", ToBytes("0123456789"))
                                .Add("Packed", ToBytes(std::string(300, 'p')), ECompression::Lzss)
                                .Build();
    CZipWriter pack;
    pack.Add("Levels/stage.llv", container)
        .Add(kLongName, ToBytes("long"))
        .Add("a", ToBytes("1"), EZipMethod::Stored);
    host::SaveFile(kPack, pack.Build());
}

bool sPackHasAll() {
    // The null check comes first, because a refused mount may leave no pack to search.
    return gDataPack && gDataPack->FindMember("Levels/stage.llv") &&
           gDataPack->FindMember(kLongName.c_str()) && gDataPack->FindMember("a");
}

/// Opens the container of the pack through its backslashed name, and loads both members.
bool sReadContainer() {
    CResFile file("Levels\\stage.llv");
    // Succeeds only with the full unpacked lengths, 10 and 300, so a short read counts as failure.
    // The file is closed below whether or not this succeeded.
    const bool read = file.Open() && file.mfFileRead("Plain") == 10 && file.mfFileRead("Packed") == 300;
    file.mfClose();
    return read;
}

TEST_F(RefusedMemory, FailsEachOperationOnFilesCleanly) {
    // In each case mRun returns true only if the whole operation worked, mSetUp prepares files or
    // mounts outside it, and mAfter repeats the operation with memory to show that the refusals
    // left nothing broken.
    const SRefusalCase cases[] = {
        {
            .mName = "mounting the pack",
            .mSetUp = sWritePack,
            .mRun = [] { return OpenPackFile(kPack) && sPackHasAll(); },
            .mTearDown = [] { OpenPackFile(nullptr); },
            .mAfter =
                [] {
                    EXPECT_TRUE(OpenPackFile(kPack) && sPackHasAll()) << "a mount with memory";
                    OpenPackFile(nullptr);
                },
        },
        {
            .mName = "opening a container in the pack and reading its members",
            .mSetUp =
                [] {
                    sWritePack();
                    OpenPackFile(kPack);
                },
            .mRun = sReadContainer,
            .mTearDown =
                [] {
                    // The cache of containers outlives the CResFile in sReadContainer, so it has
                    // to be emptied separately.
                    CResFile::mfClearAll();
                    OpenPackFile(nullptr);
                },
            .mAfter =
                [] {
                    OpenPackFile(kPack);
                    EXPECT_TRUE(sReadContainer()) << "an open with memory";
                    CResFile::mfClearAll();
                    OpenPackFile(nullptr);
                },
        },
        {
            .mName = "listing a directory",
            .mSetUp =
                [] {
                    // The names are appended to the long one, giving three files that end in
                    // .ltxb, .ltxA and .ltxc, and a directory ending in .ltxsub that holds x. Four
                    // entries are expected, so a listing cut short by a refusal does not pass for
                    // a full one. The folder is named once without and once with a closing slash.
                    for (const char* name : {"b", "A", "c", "sub/x"})
                        host::SaveFile("listed/" + kLongName + name, "");
                },
            .mRun = [] { return ListDirectory("listed/Textures").size() == 4; },
            .mAfter =
                [] { EXPECT_EQ(ListDirectory("listed/Textures/").size(), 4u) << "a listing with memory"; },
        },
    };
    for (const SRefusalCase& operation : cases) SweepRefusals(mEngine, operation);
}

TEST_F(RefusedMemory, OfAMemberIsToldApartFromAMemberThatIsNotThere) {
    sWritePack();
    ASSERT_TRUE(OpenPackFile(kPack));
    // Refuses from the very first request on, so opening cannot get past its first need of memory.
    mMemory.mfFailAfter(0);
    CResFile file("Levels/stage.llv");
    EXPECT_FALSE(file.Open());
    mMemory.mfStopFailing();
    // Exactly one warning is allowed, and it must name the resource; the number of bytes is left
    // open.
    EXPECT_THAT(
        mLog.mfWarnings(),
        ElementsAre(AllOf(StartsWith("Out of memory while opening resource file 'Levels/stage.llv': "),
                          EndsWith(" bytes for malloc refused\n"))));
    // The same object is opened again, so a refused Open must leave it usable.
    EXPECT_TRUE(file.Open()) << "and with memory it is found";
    CResFile::mfClearAll();
    OpenPackFile(nullptr);
}

}  // namespace

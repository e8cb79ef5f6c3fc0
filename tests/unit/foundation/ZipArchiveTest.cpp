/*
 * Checks that the archive reader returns members whole or not at all, from intact, cut and patched
 * archives, and that loose files can stand in for members. Most archives are built in memory by
 * CZipWriter and then cut or patched at fixed header offsets. Without its central directory an
 * archive can only be read by way of its local headers, which is how the cut ones are used here.
 * The fixture checks for leaks once a test's own objects are gone.
 */
#include "foundation/resources/ZipArchive.h"

#include "content/ZipWriter.h"
#include "tests/unit/foundation/Fixtures.h"

using namespace testing;
using namespace content;

namespace {

// Offsets in a local header, and the size of a central one.
constexpr size_t kLocalCompressedSize = 18, kLocalSize = 22, kLocalHeaderSize = 30, kCentralHeaderSize = 46;
// Without the archive comment, whose bytes come on top.
constexpr size_t kEndRecordSize = 22;

CZipArchive sOpen(const Bytes& file) {
    return CZipArchive(CByteBuffer::CopyOf(file));
}

/// An archive of the member "a" that ends before its central directory.
Bytes sWithoutDirectory(const Bytes& member, EZipMethod method) {
    // The extra 1 is the name "a" behind the central header, so 22 + 46 + 1 = 69 bytes go. The
    // local header, name and data stay.
    const Bytes file = CZipWriter().Add("a", member, method).Build();
    return CutTo(file, file.size() - kEndRecordSize - kCentralHeaderSize - 1);
}

class Zip : public CHostedTest {
protected:
    // Runs after the locals of the test body are destroyed but before the base class is, so
    // archives have given back their memory and the records can still be read.
    ~Zip() override { EXPECT_THAT(mfLeaks(), IsEmpty()); }
};

}  // namespace

TEST_F(Zip, ReadsAnotherToolsArchive) {
    host::SaveFile("dir/pack.zip", ForeignFile("pack.zip"));
    // ReadMember falls back to a file beside the archive; FindMember knows members only, as the
    // last loop shows.
    host::SaveFile("dir/beside", "loose");
    const CZipArchive zip("dir/pack.zip");

    uint32_t size = 0;
    EXPECT_TRUE(zip.FindMember("Levels/packed.txt", &size));
    EXPECT_EQ(size, 1000u);
    EXPECT_THAT(AsText(zip.ReadMember("Levels/packed.txt")), AllOf(SizeIs(size), EndsWith("abab")));
    EXPECT_EQ(AsText(zip.ReadMember("Levels/stored.txt")), "as it is");
    EXPECT_EQ(AsText(zip.ReadMember("empty")), "");
    EXPECT_EQ(AsText(zip.ReadMember("beside")), "loose");
    EXPECT_FALSE(zip.ReadMember("other-method"));
    // A directory entry is not a member, and names are matched with their case.
    for (const char* name : {"Levels/", "levels/stored.txt", "beside"})
        EXPECT_FALSE(zip.FindMember(name)) << name;
}

TEST_F(Zip, FindsItsDirectoryBehindALongCommentAndPrefersTheLastDuplicate) {
    const Bytes large = Noise(200000);
    // The comment puts the end record 60022 bytes before the end of the file. Zip comments may
    // have up to 65535 bytes, so the search has to go back that far.
    Bytes file = CZipWriter().Add("a", ToBytes("old")).Add("a", large).Build(std::string(60000, 'c'));
    file[0] = 0;  // No scan of the local headers can help now.
    EXPECT_TRUE(AsText(sOpen(file).ReadMember("a")) == AsText(large));
}

TEST_F(Zip, CutAnywhereGivesWholeMembersOrNone) {
    const std::string text(300, 'z');
    const Bytes file =
        CZipWriter().Add("a", ToBytes(text)).Add("b", ToBytes(text), EZipMethod::Stored).Build();
    // Where the directory starts: 22 + 2 * 47 = 116 bytes before the end. From this length on the
    // stored "b", the last member, is complete and must be found, with or without a directory.
    const size_t membersEnd = file.size() - kEndRecordSize - 2 * (kCentralHeaderSize + 1);
    for (size_t length = 0; length < file.size(); ++length) {
        const CZipArchive zip = sOpen(CutTo(file, length));
        EXPECT_THAT(AsText(zip.ReadMember("a")), AnyOf(text, "(none)"));
        EXPECT_EQ(AsText(zip.ReadMember("b")), length >= membersEnd ? text : "(none)") << length;
    }
}

TEST_F(Zip, RefusesSizesThatTheDataDoesNotHave) {
    // Refuses nothing, but fails the test if a claimed size leads to a request of 1 MiB or more.
    // UINT32_MAX must be turned down before any memory is asked for.
    mMemory.mRefuse = [](const auto& request) {
        EXPECT_LT(request.mSize, 1u << 20);
        return false;
    };
    // The member has 100 bytes. A stored one must match exactly, so 99 and 101 both fail; a
    // deflated one fails when it yields less than it claims.
    for (const auto& [method, size] : {std::pair{EZipMethod::Stored, 99u},
                                       {EZipMethod::Stored, 101u},
                                       {EZipMethod::Deflated, 101u},
                                       {EZipMethod::Deflated, UINT32_MAX}}) {
        Bytes file = sWithoutDirectory(Bytes(100, 1), method);
        PatchU32(file, kLocalSize, size);
        EXPECT_FALSE(sOpen(file).ReadMember("a")) << size;
    }
}

TEST_F(Zip, AcceptsAFullMemberWithoutAnEndMark) {
    // One stored deflate block that does not call itself the last.
    const Bytes stream = {0, 3, 0, 0xFC, 0xFF, 'a', 'b', 'c'};
    CByteWriter file;
    // Keeps the 30 bytes of header and the name, and puts the stream in place of the packed data.
    // The header still promises 3 bytes, which the block delivers.
    file.Raw(CutTo(sWithoutDirectory(ToBytes("abc"), EZipMethod::Deflated), kLocalHeaderSize + 1))
        .Raw(stream);
    // The reader has to take all 8 bytes of the new stream, not the count the writer left.
    file.PatchU32(kLocalCompressedSize, uint32_t(stream.size()));
    EXPECT_EQ(AsText(sOpen(file.Data()).ReadMember("a")), "abc");
}

TEST_F(Zip, OverlayReplacesMembersAndItsListingChoosesThem) {
    CZipWriter members;
    members.Add("kept", ToBytes("archive")).Add("sub/replaced", ToBytes("archive"));
    host::SaveFile("root/pack/sub/replaced", "loose");
    host::SaveFile("root/pack/more.zip", CZipWriter().Add("nested", ToBytes("inner")).Build());
    // Built before "unlisted" is added, so the listing lacks a member that the archive has.
    const Bytes listing = members.Build();
    host::SaveFile("pack.lpk", members.Add("unlisted", ToBytes("archive")).Build());

    // The pass without a listing has to come first, as the saved listing stays for the rest of the
    // test.
    for (const bool listed : {false, true}) {
        if (listed) host::SaveFile("root/pack/-dir-.zip", listing);
        const CZipArchive zip("pack.lpk", true, "root");
        EXPECT_EQ(AsText(zip.ReadMember("kept")), "archive");
        EXPECT_EQ(AsText(zip.ReadMember("sub/replaced")), "loose");
        // Without a listing, more.zip adds its members. With one, a name outside the listing is
        // hidden, whether it comes from more.zip or from the archive itself.
        EXPECT_EQ(AsText(zip.ReadMember("nested")), listed ? "(none)" : "inner");
        EXPECT_EQ(zip.FindMember("unlisted"), !listed);
    }
}

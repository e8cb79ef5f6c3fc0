/*
 * Checks the LZSS decoder and CResFile, which reads named members from container files on disk or
 * in the mounted pack. Most tests load the two members of sSample(), one plain and one packed, by
 * name or by index and look at the data and the error text. CResFile objects of one name share a
 * slot in a cache of eight that outlives them, so several tests depend on who holds, closes or
 * last used a slot. The damage and memory tests go through sErrorOfLoading, which rewrites one
 * file and loads it afresh.
 */
#include "foundation/resources/ResFile.h"

#include <deque>
#include <functional>

#include "content/ContainerWriter.h"
#include "content/ZipWriter.h"
#include "foundation/resources/DataPack.h"
#include "foundation/resources/Lzss.h"
#include "tests/unit/foundation/Fixtures.h"

using namespace testing;
using namespace content;

namespace {

const std::string kRepetitive = "to be or not to be, to be or not to be";

// Offsets in sSample(): the header's fields, the records' fields, and the packed member's size prefix.
constexpr size_t kVersion = 4, kCount = 12, kFirstRecord = 16;
// Records are 88 bytes long and follow the 20 byte header: 20, 108, and the data from 196. Plain
// takes 10 bytes there, so the packed member starts at 206.
constexpr size_t kPlain = 20, kPacked = 108;
constexpr size_t kSize = 64, kOffset = 68, kNext = 72, kCompression = 84;
constexpr size_t kUnpackedSize = 196 + 10;

Bytes sSample() {
    return CContainerWriter()
        .Add("Plain", ToBytes("0123456789"))
        .Add("Packed", ToBytes(kRepetitive), ECompression::Lzss)
        .Build();
}

class Containers : public CHostedTest {
protected:
    Containers() { host::SaveFile("a.llv", sSample()); }
    // The cache and the pack are static and must be released before the leak check, or their
    // memory would be listed.
    ~Containers() override {
        CResFile::mfClearAll();
        OpenPackFile(nullptr);
        EXPECT_THAT(mfLeaks(), IsEmpty());
    }

    /// The first error of opening and loading everything, or "".
    static std::string sErrorOfLoading(const Bytes& bytes) {
        host::SaveFile("b", bytes);
        CResFile file("b");
        const bool loaded = file.Open() && file.mfFileRead("Plain") && file.mfFileRead("Packed");
        EXPECT_EQ(loaded, !file.mfGetError());
        // Neither call disturbs the error returned below: a missing name gives -1 and an unloaded
        // member null, without recording one.
        EXPECT_EQ(loaded, file.mfFileFind("Packed") >= 0 && file.mfFileGetBuf("Packed"));
        // Gives up the cached contents, so that the next call reads the new bytes of b.
        file.mfClose();
        return loaded ? "" : file.mfGetError();
    }
};

}  // namespace

// Flag bits are read from the lowest up, 1 for a literal and 0 for a match. A match has 12 bits of
// ring position and 4 of length less 3: F1 F2 is position 0xFF1, length 5. Only "ab" is there when
// it starts, so the other three bytes are ones it has just written. The last match asks for 18
// bytes and stops at the two that still fit.
TEST(Lzss, MatchesReachIntoTheInitialSpacesAndOverlapThemselves) {
    // Three spaces from position 0, "ab", five bytes from where "ab" went, then a match that is cut.
    const uint8_t packed[] = {0b00110, 0x00, 0x00, 'a', 'b', 0xF1, 0xF2, 0x00, 0x0F};
    Bytes out(12);
    ASSERT_TRUE(DecodeLzss(packed, out));
    EXPECT_EQ(AsText(out), "   abababa  ");
    EXPECT_FALSE(DecodeLzss(std::span(packed).first(8), out));
}

TEST(Lzss, SurvivesManyTurnsOfTheRing) {
    // The ring holds 4096 bytes, so 30000 bytes go round more than seven times.
    for (const Bytes& data : {Noise(30000, 4), Noise(9000), Bytes(20000, 7)}) {
        Bytes out(data.size());
        EXPECT_TRUE(DecodeLzss(EncodeLzss(data), out));
        EXPECT_EQ(out, data);
    }
}

TEST_F(Containers, LoadMembersByNameInAnyCase) {
    CResFile file("a.llv");
    ASSERT_TRUE(file.Open());
    EXPECT_EQ(file.mfFileGetBuf("packed"), nullptr);
    // Until a packed member is loaded its length is the stored one; afterwards it is the unpacked
    // one.
    EXPECT_LT(file.mfFileLength("packed"), int(kRepetitive.size()));
    EXPECT_EQ(AsText(file.mfFileLoad("PACKED")), kRepetitive);
    EXPECT_EQ(file.mfFileLength("packed"), int(kRepetitive.size()));
    EXPECT_EQ(file.mfFileFind("Plai"), -1);
    EXPECT_EQ(file.mfGetError(), nullptr);

    EXPECT_EQ(file.mfFileLength("x"), -1);
    EXPECT_STREQ(file.mfGetError(), "CResFile::mfFileGetNum - Can't find file <x> in resource file <a.llv>");
    const std::pair<std::function<bool()>, const char*> badIndices[] = {
        {[&] { return file.mfFileRead(2) == 0; }, "mfFileRead"},
        {[&] { return !file.mfFileRead2(-1, 1); }, "mfFileRead2"},
        {[&] { return !file.mfFileGetBuf(2); }, "mfFileGetBuf"},
        {[&] { return file.mfFileLength(2) == -1; }, "mfFileLength"},
    };
    for (const auto& [fails, operation] : badIndices) {
        EXPECT_TRUE(fails());
        EXPECT_THAT(file.mfGetError(), StrEq(std::string("CResFile::") + operation +
                                             " - error file number in resource file <a.llv>"));
    }
    EXPECT_FALSE(file.Open(2));
    EXPECT_STREQ(file.mfGetError(), "CResFile::Open - Error access mode for file <a.llv>");
}

TEST_F(Containers, ReadIntoABufferOnlyWhatFits) {
    CResFile file("a.llv");
    ASSERT_TRUE(file.Open());
    // The first round reads from the file, the second from the buffer that the last line of the
    // first has loaded. Reading into the caller's memory does not load the member itself.
    for (const bool loaded : {false, true}) {
        Bytes out(kRepetitive.size());
        EXPECT_EQ(file.mfFileRead("Packed", std::span(out).subspan(1)), 0);
        EXPECT_EQ(file.mfFileRead("Packed", out), int(out.size()));
        EXPECT_EQ(AsText(out), kRepetitive);
        EXPECT_EQ(file.mfFileGetBuf("Packed") != nullptr, loaded);
        file.mfFileRead("Packed");
    }
    EXPECT_EQ(file.mfFileRead("Plain", {}), 0);
    EXPECT_THAT(file.mfGetError(), HasSubstr("data is NULL for file <Plain>"));
}

TEST_F(Containers, ReadPiecesUpToTheMembersEndAndRewindOnRelease) {
    for (int round = 0; round < 2; ++round) {
        CResFile file("a.llv");
        ASSERT_TRUE(file.Open());
        EXPECT_EQ(AsText(file.mfFileRead2("Plain", 3)), "012");
        EXPECT_EQ(AsText(file.mfFileRead2("Plain", 3)), "345");
        // Four bytes are left, so five are refused whole and the position stays at 6. Loading the
        // member below does not move it either, hence "6789".
        EXPECT_FALSE(file.mfFileRead2("Plain", 5));
        EXPECT_THAT(file.mfGetError(), StartsWith("CResFile::mfFileRead2 - Error read file <Plain>"));
        EXPECT_FALSE(file.mfFileRead2("Plain", 0));
        EXPECT_THAT(file.mfGetError(), StartsWith("CResFile::mfFileRead2 - Can't allocate 0 memory"));
        file.mfFileRead("Plain");
        EXPECT_EQ(AsText(file.mfFileRead2("Plain", 4)), "6789");
    }
}

TEST_F(Containers, EvictTheLeastRecentlyUsedAndRereadNoOther) {
    const auto loads = [](const std::string& name) {
        CResFile file(name.c_str());
        return file.Open() && AsText(file.mfFileLoad("Packed")) == kRepetitive;
    };
    // c0 to c7 fill the eight slots; using c0 again makes c1 the oldest, so c8 takes its place.
    // Each file is emptied after loading, so a later success can only come from the cache.
    for (const char* name : {"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c0", "c8"}) {
        host::SaveFile(name, sSample());
        EXPECT_TRUE(loads(name));
        host::SaveFile(name, "");
    }
    for (const char* name : {"C0", "c2", "c8"}) EXPECT_TRUE(loads(name)) << name;
    // Comes last, since another load could push out a container that the line above expects.
    EXPECT_FALSE(loads("c1"));
}

TEST_F(Containers, NeverTakeASlotThatIsStillHeld) {
    CResFile closed("closed");
    closed.mfClose();
    std::deque<CResFile> held;
    for (const char* name : {"a.llv", "1", "2", "3", "4", "5", "6", "7"}) held.emplace_back(name);
    // Neither a second holder's leaving nor an earlier holder's closing frees the slot.
    EXPECT_TRUE(CResFile("a.llv").Open());
    // Its slot has gone to another holder by now, so a second close must not release it.
    closed.mfClose();

    CResFile ninth("8");
    EXPECT_THAT(mLog.mfErrors(), ElementsAre("CResFile::CResFile: Couldn't find free Cache items"));
    EXPECT_FALSE(ninth.Open());
    EXPECT_STREQ(ninth.mfGetError(), "CResFile::Open - No Resource name");
    EXPECT_EQ(ninth.mfFileRead("Plain"), 0);
    // This holder was never opened itself; the temporary one above opened the slot they share.
    EXPECT_EQ(held.front().mfFileRead("Plain"), 10);
}

TEST_F(Containers, ComeFromThePackWhenMissingOnDisk) {
    const Bytes other = CContainerWriter().Add("Other", ToBytes("x")).Build();
    host::SaveFile("Lumra.lpk", CZipWriter().Add("Levels/p.llv", sSample()).Add("a.llv", other).Build());
    EXPECT_FALSE(CResFile::mfExists("Levels/p.llv"));
    MountDataPack("../Data");
    EXPECT_TRUE(CResFile::mfExists("Levels/p.llv"));
    EXPECT_TRUE(CResFile("Levels/p.llv").Open());

    // The pack's a.llv has no member Packed, so loading it shows that the file on disk wins.
    for (const char* name : {"Levels/p.llv", "Levels\\p.llv", "a.llv"}) {
        CResFile file(name);
        ASSERT_TRUE(file.Open());
        EXPECT_EQ(AsText(file.mfFileLoad("Packed")), kRepetitive);
    }
    CResFile missing("q");
    EXPECT_FALSE(missing.Open());
    EXPECT_STREQ(missing.mfGetError(), "CResFile::Open - Can't open for read resource file <q>");

    EXPECT_FALSE(OpenPackFile("a.llv"));
    // A failed mount also drops the pack that was mounted before.
    EXPECT_EQ(gDataPack, nullptr);
}

TEST_F(Containers, NameTheirDamage) {
    constexpr char kWrongCount[] = "Open - Error number directory files";
    constexpr char kBadPlain[] = "mfFileRead - Error read file <Plain>";
    constexpr char kBadPacked[] = "mfFileRead - Error read file <Packed>";
    // Each case overwrites one field of a sound container. A next field that leads back to Plain
    // makes a ring, which the count of two must end. A packed size of 3 is too short for the 4
    // byte size prefix, and an unpacked size one too large asks for a byte the stream does not
    // have.
    const struct {
        size_t field;
        int value;
        const char* error;
    } cases[] = {
        {0, 0, "Open - Error header-id"},
        {kVersion, 2, "Open - Error version number"},
        {kCount, 0, "Open - Empty resource file"},
        {kCount, 1, kWrongCount},
        {kCount, -1, kWrongCount},
        {kCount, INT32_MAX, kWrongCount},
        {kFirstRecord, -1, kWrongCount},
        {kPacked + kNext, kPlain, kWrongCount},
        {kPlain + kNext, INT32_MAX, "Open - Error read directory"},
        {kPlain + kSize, 0, "mfFileRead - Can't allocate 0 memory for file <Plain>"},
        {kPlain + kSize, -1, kBadPlain},
        {kPlain + kSize, INT32_MAX, kBadPlain},
        {kPlain + kOffset, -1, kBadPlain},
        {kPacked + kSize, 3, kBadPacked},
        {kPacked + kCompression, 1, kBadPacked},
        {kUnpackedSize, int(kRepetitive.size()) + 1, kBadPacked},
        {kUnpackedSize, INT32_MAX, kBadPacked},
        {kUnpackedSize, -1, kBadPacked},
    };
    for (const auto& c : cases) {
        Bytes bytes = sSample();
        PatchU32(bytes, c.field, uint32_t(c.value));
        EXPECT_THAT(sErrorOfLoading(bytes), AllOf(HasSubstr(c.error), EndsWith("resource file <b>")))
            << &c - cases;
    }

    const Bytes whole = sSample();
    // Cuts the file at every length short of the whole; below 20 bytes the header itself is
    // incomplete.
    for (size_t length = 0; length < whole.size(); ++length) {
        EXPECT_THAT(sErrorOfLoading(CutTo(whole, length)),
                    HasSubstr(length < kPlain ? "Error read header" : "Error read"));
    }
}

TEST_F(Containers, FailCleanlyWithoutMemory) {
    size_t granted = 0;
    // Grants one request more each round until loading succeeds. A failure of another kind ends
    // the test, so the loop cannot run on.
    for (;; ++granted) {
        mMemory.mfFailAfter(granted);
        const std::string error = sErrorOfLoading(sSample());
        if (error.empty()) break;
        ASSERT_THAT(error, HasSubstr("Can't allocate"));
    }
    EXPECT_GT(granted, 2u);

    mMemory.mfFailAfter(0);
    // The same bytes have just been loaded, so this also shows that closing kept no directory.
    EXPECT_EQ(sErrorOfLoading(sSample()),
              "CResFile::Open - Can't allocate memory for directory in resource file <b>");
    mMemory.mfStopFailing();
}

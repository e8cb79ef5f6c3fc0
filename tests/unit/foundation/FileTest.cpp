/*
 * Checks reading whole files, listing folders and the bounds-checked byte reader. A failed file
 * call answers with an empty result, and a failed read with zero and a state that lasts. Where
 * several failures are tried on the same bytes, each therefore gets its own copy of the reader or
 * a new section.
 */
#include "foundation/File.h"

#include "engine_link/Services.h"
#include "foundation/ByteReader.h"
#include "foundation/Directory.h"
#include "tests/unit/foundation/Fixtures.h"

using namespace testing;
using Files = CHostedTest;

TEST_F(Files, AreReadWholeAndTerminatedThroughEitherSlash) {
    host::SaveFile("dir/a.txt", "text");
    host::SaveFile("dir/empty", "");
    EXPECT_STREQ(ReadWholeFile("dir\\a.txt").As<char>(), "text");
    // An empty file gives an empty buffer, not none, which AsText would show as "(none)".
    EXPECT_EQ(AsText(ReadWholeFile("dir/empty")), "");
    EXPECT_FALSE(ReadWholeFile("dir/missing"));
    EXPECT_FALSE(FileExists("dir"));
    mMemory.mfFailAfter(0);
    EXPECT_FALSE(ReadWholeFile("dir/a.txt"));
}

TEST_F(Files, AreListedAlphabetically) {
    for (const char* path : {"dir/c", "dir/B/inner", "dir/a"}) host::SaveFile(path, "x");
    EXPECT_THAT(ListDirectory("dir\\"),
                ElementsAre(FieldsAre("a", false), FieldsAre("B", true), FieldsAre("c", false)));
    EXPECT_THAT(ListDirectory("missing"), IsEmpty());
}

using ByteReader = CHostedTest;

TEST_F(ByteReader, ReadsFieldsAndStaysFailedAfterTheEnd) {
    const uint8_t bytes[] = {0xFE, 0xFF, 0, 0, 0xC0, 0x3F, 'a', 'b', 'c', 1, 2, 3};
    CByteReader in(bytes);
    EXPECT_EQ(in.I16(), -2);
    EXPECT_EQ(in.FiniteF32(), 1.5f);
    char name[3];
    // Takes all three bytes but ends the text in the last, so 'c' is lost.
    in.Text(name);
    EXPECT_STREQ(name, "ab");
    EXPECT_TRUE(in.Ok());

    // Three bytes are left and four needed, so this fails, and even going back to 0 does not
    // revive the reader.
    EXPECT_EQ(in.U32(), 0u);
    EXPECT_FALSE(in.Seek(0));
    EXPECT_EQ(in.U8(), 0);
}

TEST_F(ByteReader, RefusesCountsAndRangesThatTheFileCannotHold) {
    const content::Bytes bytes(12, 0xFF);
    const CByteReader in(bytes);
    EXPECT_EQ(CByteReader(in).Records(3, 4).Size(), 12u);
    // 2^62 records of 4 bytes make 2^64, which wraps to 0 in 64 bits and would pass a check that
    // multiplies.
    for (const int64_t count : {int64_t{4}, int64_t{-1}, int64_t{1} << 62})
        EXPECT_FALSE(CByteReader(in).Records(count, 4).Ok());
    EXPECT_TRUE(in.Section(12, 0).Ok());
    for (const auto& [offset, size] : {std::pair{8, 5}, {-1, 2}, {13, 0}, {4, -1}})
        EXPECT_FALSE(in.Section(offset, size).Ok());

    CByteReader notANumber = in;
    EXPECT_EQ(notANumber.FiniteF32(), 0);
    EXPECT_FALSE(notANumber.Ok());
}

TEST_F(ByteReader, LetsTheHostConvertOnRequestAlsoInSections) {
    gfLongLE = [](int value) { return -value; };
    const uint8_t bytes[] = {5, 0, 0, 0};
    EXPECT_EQ(CByteReader(bytes).I32(), 5);
    EXPECT_EQ(CByteReader(bytes, CByteReader::kConvertByHost).Section(0, 4).I32(), -5);
}

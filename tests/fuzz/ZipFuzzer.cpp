/*
 * Opens the fuzz bytes as a zip archive, then reads by name the members that a directory listing
 * of the same bytes gives. One seed is built here and one is a file from the unit tests.
 */
#include "content/ZipWriter.h"
#include "engine_link/Refusal.h"
#include "foundation/resources/ZipArchive.h"
#include "tests/fuzz/Seeds.h"
#include "tests/support/HostedScope.h"

std::vector<FuzzInput> FuzzSeeds() {
    const FuzzInput text = TextSeed("squeeze me, squeeze me, squeeze me");
    return {content::CZipWriter().Add("a", text).Add("b", text, content::EZipMethod::Stored).Build("comment"),
            host::LoadFile(SourcePath("tests/unit/foundation/data/pack.zip"))};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CHostedScope scope;
    // A member may claim more than the host gives.
    CatchRefusal("fuzzing", [&] {
        const CZipArchive zip(CByteBuffer::CopyOf({data, size}));
        for (const SZipEntry& entry : ReadZipDirectory(CByteSource(CByteBuffer::CopyOf({data, size})))) {
            // Each member has a catch of its own, so a refusal of one does not end the loop over
            // the rest.
            CatchRefusal("reading a member", [&] { zip.ReadMember(entry.name.c_str()); });
        }
    });
    return 0;
}

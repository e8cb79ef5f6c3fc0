/*
 * Opens the input as a container held in memory, then loads a member by name and reads each one by
 * index through the different read calls. The seed holds the same text twice, once added with
 * Lzss.
 */
#include "content/ContainerWriter.h"
#include "foundation/resources/ResFile.h"
#include "tests/fuzz/Seeds.h"
#include "tests/support/HostedScope.h"

std::vector<FuzzInput> FuzzSeeds() {
    const FuzzInput text = TextSeed("round and round and round the ring it goes");
    return {content::CContainerWriter().Add("a", text).Add("b", text, content::ECompression::Lzss).Build()};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CHostedScope scope;
    CResFile file("fuzzed");
    if (file.OpenBlock(CByteBuffer::CopyOf({data, size}))) {
        file.mfFileLoad("b");
        // The number of members is not asked for: the first negative length ends the loop.
        for (int member = 0; file.mfFileLength(member) >= 0; ++member) {
            std::vector<uint8_t> buffer(size_t(file.mfFileLength(member)));
            file.mfFileRead(member, buffer);
            file.mfFileRead2(member, 5);
            file.mfFileRead(member);
            file.mfFileRead2(member, 30);
        }
    }
    file.mfClose();
    return 0;
}

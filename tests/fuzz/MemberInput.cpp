/*
 * Turns members into one input and back, and plants them as a packed container. Splitting relies
 * on the map's order, which is the same in both directions.
 */
#include "tests/fuzz/MemberInput.h"

#include <algorithm>

#include "engine_link/Services.h"
#include "foundation/resources/ResFile.h"

namespace {

constexpr uint8_t kMark[] = {'<', '|', '|', '>'};

}  // namespace

FuzzInput JoinMembers(const content::Members& members) {
    content::CByteWriter out;
    for (const auto& [name, bytes] : members) out.Raw(bytes).Raw(kMark);
    return out.Take();
}

content::Members SplitMembers(std::span<const uint8_t> input, content::Members members) {
    for (auto& [name, bytes] : members) {
        // Without a mark the member takes all that is left, and the clamp below leaves the later
        // ones empty. For two members, "ab<||>cd" gives "ab", skips 6 bytes, then gives "cd".
        const auto mark = std::search(input.begin(), input.end(), std::begin(kMark), std::end(kMark));
        bytes.assign(input.begin(), mark);
        input = input.subspan(std::min(input.size(), bytes.size() + sizeof kMark));
    }
    return members;
}

void PlantContainer(const char* name, const char* root, const content::Members& members) {
    char path[MAX_HOST_PATH];
    gFiles->mfMakePath(name, root, path);
    CResFile(path).OpenBlock(CByteBuffer::CopyOf(content::PackMembers(members)));
}

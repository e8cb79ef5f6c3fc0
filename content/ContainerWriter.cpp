/*
 * Collects named members and lays them out as one file. Add encodes a member at once and keeps the
 * stored bytes, so Build knows each size beforehand and can write the directory, with its offsets,
 * in one pass before the data.
 */
#include "content/ContainerWriter.h"

#include <utility>

#include "foundation/resources/ContainerFormat.h"

namespace content {

CContainerWriter& CContainerWriter::Add(std::string name, std::span<const uint8_t> data,
                                        ECompression compression) {
    CByteWriter stored;
    if (compression == ECompression::Stored) {
        stored.Raw(data);
    } else {
        // The prefix is the size before compression; the directory's size counts these four bytes
        // too.
        stored.U32(uint32_t(data.size())).Raw(EncodeLzss(data));
    }
    mMembers.push_back({std::move(name), stored.Take(), compression});
    return *this;
}

Bytes CContainerWriter::Build() const {
    const int count = int(mMembers.size());
    const auto recordOffset = [&](int index) { return kContainerHeaderSize + index * kContainerRecordSize; };
    // The last record links to -1, as does the header of an empty container.
    const auto linkTo = [&](int index) { return index < count ? recordOffset(index) : -1; };

    CByteWriter out;
    out.U32(kContainerIdent).I32(kContainerVersion).I32(0).I32(count).I32(linkTo(0));
    int dataOffset = recordOffset(count);
    for (int i = 0; i < count; ++i) {
        const SMember& member = mMembers[size_t(i)];
        const int size = int(member.stored.size());
        out.Text(member.name, kContainerNameSize).I32(size).I32(dataOffset).I32(linkTo(i + 1));
        out.I32(0).I32(0).I32(int(member.compression));
        dataOffset += size;
    }
    for (const SMember& member : mMembers) out.Raw(member.stored);
    return out.Take();
}

}  // namespace content

#pragma once

#include <span>
#include <string>
#include <vector>

#include "content/ByteWriter.h"

namespace content {

enum class ECompression { Stored = 0, Lzss = 2 };

/// Builds a resource container: the header, then the directory, then the members in the order of adding.
class CContainerWriter {
public:
    /// `name` has at most 63 characters.
    CContainerWriter& Add(std::string name, std::span<const uint8_t> data,
                          ECompression compression = ECompression::Stored);

    Bytes Build() const;

private:
    struct SMember {
        std::string name;
        Bytes stored;
        ECompression compression;
    };
    std::vector<SMember> mMembers;
};

/// The LZSS stream of `data`, without the size that a container puts before it.
Bytes EncodeLzss(std::span<const uint8_t> data);

}  // namespace content

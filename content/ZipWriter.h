#pragma once

#include <span>
#include <string>
#include <string_view>

#include "content/ByteWriter.h"

namespace content {

enum class EZipMethod { Stored = 0, Deflated = 8 };

/// Builds a ZIP archive, such as the data pack.
class CZipWriter {
public:
    CZipWriter& Add(const std::string& name, std::span<const uint8_t> data,
                    EZipMethod method = EZipMethod::Deflated);

    Bytes Build(std::string_view comment = {}) const;

private:
    CByteWriter mMembers;
    CByteWriter mDirectory;
    uint32_t mCount = 0;
};

}  // namespace content

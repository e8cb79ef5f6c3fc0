#pragma once

#include <map>
#include <string>

#include "content/ContainerWriter.h"

namespace content {

/// The members of a container by name: the stage at which a test can cut, patch or drop one.
using Members = std::map<std::string, Bytes>;

/// The container file. Empty members are left out.
inline Bytes PackMembers(const Members& members, ECompression compression = ECompression::Stored) {
    CContainerWriter container;
    for (const auto& [name, data] : members)
        if (!data.empty()) container.Add(name, data, compression);
    return container.Build();
}

/// One member of records; `write(out, record)` gives a record's layout.
template <class Records, class Write>
Bytes WriteRecords(const Records& records, Write write) {
    CByteWriter out;
    for (const auto& record : records) write(out, record);
    return out.Take();
}

}  // namespace content

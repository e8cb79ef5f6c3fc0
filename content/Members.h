#pragma once

#include <algorithm>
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

/// The position of `item` in a table of distinct entries, which gets it if it is new.
template <class T>
int IndexIn(std::vector<T>& table, const T& item) {
    const int index = int(std::ranges::find(table, item) - table.begin());
    if (index == int(table.size())) table.push_back(item);
    return index;
}

}  // namespace content

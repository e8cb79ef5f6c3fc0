#include "foundation/Directory.h"

#include <algorithm>

#include "foundation/Path.h"
#include "foundation/Platform.h"
#include "foundation/Text.h"

TLoadVector<SDirectoryEntry> ListDirectory(const char* directory) {
    TLoadVector<SDirectoryEntry> entries;
    const auto append = [](void* list, const char* name, bool isDirectory) {
        static_cast<decltype(entries)*>(list)->push_back({name, isDirectory});
    };
    char operation[kMaxPath + 32];
    FormatText(operation, "listing the directory '%s'", directory);
    if (!CatchRefusal(operation, [&] { SearchDirectory(directory, append, &entries); })) return {};

    std::sort(entries.begin(), entries.end(), [](const SDirectoryEntry& a, const SDirectoryEntry& b) {
        return CompareNoCase(a.name, b.name) < 0;
    });
    return entries;
}

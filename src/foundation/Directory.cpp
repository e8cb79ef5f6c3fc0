/*
 * SearchDirectory passes entries one at a time to a callback that appends them to a list, which is
 * sorted once the search has ended.
 */
#include "foundation/Directory.h"

#include <algorithm>

#include "foundation/Platform.h"
#include "foundation/Text.h"

TLoadVector<SDirectoryEntry> ListDirectory(const char* directory) {
    TLoadVector<SDirectoryEntry> entries;
    // Captures nothing: the list arrives through the untyped pointer.
    const auto append = [](void* list, const char* name, bool isDirectory) {
        static_cast<decltype(entries)*>(list)->push_back({name, isDirectory});
    };
    SearchDirectory(directory, append, &entries);

    std::sort(entries.begin(), entries.end(), [](const SDirectoryEntry& a, const SDirectoryEntry& b) {
        return CompareNoCase(a.name, b.name) < 0;
    });
    return entries;
}

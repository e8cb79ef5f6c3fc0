/*
 * Finds and rewrites the parts of path texts by scanning characters, without asking the file
 * system. The finders return pointers into the caller's text; the writers leave cutting and
 * terminating to CopyText and AppendText.
 */
#include "foundation/Path.h"

#include <cstring>
#include <string_view>

#include "foundation/Text.h"

const char* PathSkipDir(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

const char* PathExtension(const char* path) {
    const std::string_view text = path;
    // Whichever comes last decides: in "a.b/c" it is the slash, so there is no extension.
    const size_t last = text.find_last_of("./\\");
    return path + (last != text.npos && text[last] == '.' ? last : text.size());
}

void PathToBackslashes(std::span<char> dst, const char* src) {
    CopyText(dst, src);
    for (char& c : dst) {
        if (c == '\0') break;
        if (c == '/') c = '\\';
    }
}

void PathStripExt(const char* src, std::span<char> dst) {
    // "../a.b.c" gives "../a": the first two dots are passed over, the third ends the copy.
    const char* end = src;
    while (*end && (end[0] != '.' || end[1] == '.' || IsPathSeparator(end[1]))) ++end;
    CopyText(dst, std::string_view(src, end));
}

void PathDefaultExt(std::span<char> path, const char* extension) {
    const char* name = PathSkipDir(path.data());
    // A dot that begins the whole path starts no extension.
    if (name == path.data() && *name) ++name;
    if (!std::strchr(name, '.')) AppendText(path, extension);
}

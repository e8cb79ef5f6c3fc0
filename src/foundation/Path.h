#pragma once

// Path texts. Results that do not fit their destination are cut; source and destination may be one buffer.

#include <span>

#include "lumra/EngineServices.h"

/// Room for any path, and what the host's path service expects of its output buffer.
constexpr int kMaxPath = MAX_HOST_PATH;

constexpr bool IsPathSeparator(char c) {
    return c == '/' || c == '\\';
}

/// The text after the last "/", or all of `path`. A backslash is no separator here.
const char* PathSkipDir(const char* path);

/// The last component's extension with its dot, or the empty text at the end of `path`.
const char* PathExtension(const char* path);

void PathToBackslashes(std::span<char> dst, const char* src);

/// Copies `src` up to its FIRST dot, even one in a directory's name; the dots of "./" and "../" don't count.
void PathStripExt(const char* src, std::span<char> dst);

/// Appends `extension` (".dll") unless the text after the last "/" has a dot already.
void PathDefaultExt(std::span<char> path, const char* extension);

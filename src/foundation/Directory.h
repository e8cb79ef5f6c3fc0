#pragma once

#include <string>
#include <vector>

struct SDirectoryEntry {
    std::string name;  ///< Without the directory.
    bool isDirectory;
};

/// The entries of `directory` (a trailing slash is optional; "" is the current one) other than "." and "..".
/// They come in alphabetical order, ignoring case, on every file system. A missing directory has none.
std::vector<SDirectoryEntry> ListDirectory(const char* directory);

#pragma once

#include "engine_link/HostAllocator.h"

struct SDirectoryEntry {
    TLoadString name;  ///< Without the directory.
    bool isDirectory;
};

/// The entries of `directory` (a trailing slash is optional; "" is the current one) other than "." and "..".
/// They come in alphabetical order, ignoring case, on every file system. A missing directory has none.
TLoadVector<SDirectoryEntry> ListDirectory(const char* directory);

#pragma once

// All that shared code needs of the operating system. Paths may use either slash on every platform.

#include <cstdint>
#include <cstdio>

/// fopen, which never opens a directory. Prefer CFile (foundation/File.h).
std::FILE* OpenFile(const char* path, const char* mode);

/// The processor's time-stamp counter; the host says how many seconds a tick takes.
uint64_t ReadTicks();

/// Milliseconds since some fixed moment; wraps after 49 days.
uint32_t ReadMilliseconds();

using FDirectoryVisitor = void (*)(void* context, const char* name, bool isDirectory);

/// Calls `visit` for each entry of `directory` other than "." and "..", in the system's order.
/// Prefer ListDirectory (foundation/Directory.h).
void SearchDirectory(const char* directory, FDirectoryVisitor visit, void* context);

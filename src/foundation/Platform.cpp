/*
 * Wraps the clocks, file opening and directory search of the operating system, with one half for
 * Windows and one for POSIX systems. Both searches skip the dot entries, call the visitor while
 * the search is still open, and close it through TOnExit. A directory that cannot be opened, or
 * whose path is too long, yields no visits.
 */
#include "foundation/Platform.h"

#include <string_view>

#include "foundation/Path.h"
#include "foundation/Text.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#endif

uint64_t ReadTicks() {
    return __builtin_ia32_rdtsc();
}

static bool sIsDotEntry(std::string_view name) {
    return name == "." || name == "..";
}

/// Ends an open search when a visitor throws, too.
template <class Close>
struct TOnExit {
    Close close;
    ~TOnExit() { close(); }
};
template <class Close>
TOnExit(Close) -> TOnExit<Close>;

#ifdef _WIN32

std::FILE* OpenFile(const char* path, const char* mode) {
    return std::fopen(path, mode);
}

uint32_t ReadMilliseconds() {
    return timeGetTime();
}

void SearchDirectory(const char* directory, FDirectoryVisitor visit, void* context) {
    const std::string_view text = directory;
    // "maps" becomes "maps\*.*", while "maps/" gets no second separator. An empty directory gives
    // "*.*", which searches the current one.
    const bool needsSeparator = !text.empty() && !IsPathSeparator(text.back());
    char pattern[kMaxPath];
    if (!FormatText(pattern, "%s%s*.*", directory, needsSeparator ? "/" : "")) return;
    PathToBackslashes(pattern, pattern);

    _finddata_t entry;
    const intptr_t search = _findfirst(pattern, &entry);
    if (search == -1) return;
    // Declared only once the search is known to be open, so a failed one is never closed.
    const TOnExit end{[&] { _findclose(search); }};
    // _findfirst has filled the first entry already, so the visit comes before the step.
    do {
        if (!sIsDotEntry(entry.name)) visit(context, entry.name, (entry.attrib & _A_SUBDIR) != 0);
    } while (_findnext(search, &entry) == 0);
}

#else

static bool sToNativePath(std::span<char> native, const char* path) {
    // A path that does not fit is refused, since a cut one could name another file.
    if (!CopyText(native, path)) return false;
    // The bytes behind the terminator may be uninitialised, so the replacement stops there.
    std::replace(native.begin(), std::find(native.begin(), native.end(), '\0'), '\\', '/');
    return true;
}

static bool sIsDirectory(int parent, const char* path) {
    struct stat status;
    // Flag 0 follows symbolic links, so a link to a directory counts as a directory.
    return fstatat(parent, path, &status, 0) == 0 && S_ISDIR(status.st_mode);
}

std::FILE* OpenFile(const char* path, const char* mode) {
    char native[kMaxPath];
    // On POSIX systems fopen can open a directory for reading, and only the reads then fail, hence
    // the test beforehand.
    if (!sToNativePath(native, path) || sIsDirectory(AT_FDCWD, native)) return nullptr;
    return std::fopen(native, mode);
}

uint32_t ReadMilliseconds() {
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so an unsigned difference of two readings stays right across
    // one wrap.
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SearchDirectory(const char* directory, FDirectoryVisitor visit, void* context) {
    char native[kMaxPath];
    // opendir fails on an empty path, so "." stands in for it.
    DIR* search = sToNativePath(native, *directory ? directory : ".") ? opendir(native) : nullptr;
    if (!search) return;
    const TOnExit end{[&] { closedir(search); }};
    while (const dirent* entry = readdir(search)) {
        if (!sIsDotEntry(entry->d_name))
            visit(context, entry->d_name, sIsDirectory(dirfd(search), entry->d_name));
    }
}

#endif

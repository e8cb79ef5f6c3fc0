/*
 * Installs a process-wide filter for unhandled exceptions. Faults print their address and a stack
 * to stderr and end the process, while other exceptions go to the filter that was there before.
 */
#include "host/windows/CrashReport.h"

#include <windows.h>

#include <cstdio>
#include <fstream>

namespace host {
namespace {

constexpr int kMostFrames = 24;
constexpr UINT kCrashStatus = 3;

/// The address that a module was linked for. The loader overwrites the copy in memory.
uintptr_t sLinkedBase(const char* path) {
    // The headers start zeroed, so a file that does not open gives a base of 0.
    std::ifstream file(path, std::ios::binary);
    IMAGE_DOS_HEADER stub{};
    IMAGE_NT_HEADERS headers{};
    file.read(reinterpret_cast<char*>(&stub), sizeof(stub));
    file.seekg(stub.e_lfanew).read(reinterpret_cast<char*>(&headers), sizeof(headers));
    return headers.OptionalHeader.ImageBase;
}

void sPrintAddress(void* address) {
    constexpr DWORD kByAddress =
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    HMODULE module = nullptr;
    char path[MAX_PATH] = "?";
    if (GetModuleHandleExA(kByAddress, static_cast<const char*>(address), &module))
        GetModuleFileNameA(module, path, sizeof(path));
    // Code at 0x70001234 in a module loaded at 0x70000000 but linked for 0x10000000 prints as
    // 0x10001234. Without a module, the address prints unchanged.
    const uintptr_t offset = reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(module);
    std::fprintf(stderr, "  at %s 0x%zx\n", path, sLinkedBase(path) + offset);
}

LONG WINAPI sOnCrash(EXCEPTION_POINTERS* crash) {
    std::fflush(stdout);
    std::fprintf(stderr, "Crashed with exception 0x%lx\n", crash->ExceptionRecord->ExceptionCode);
    sPrintAddress(crash->ExceptionRecord->ExceptionAddress);
    void* frames[kMostFrames];
    const int count = CaptureStackBackTrace(1, kMostFrames, frames, nullptr);
    for (int i = 0; i < count; ++i) sPrintAddress(frames[i]);
    std::fflush(stderr);
    // Ends the process without running destructors or exit handlers, hence the flushes before it.
    TerminateProcess(GetCurrentProcess(), kCrashStatus);
    return EXCEPTION_EXECUTE_HANDLER;
}

LPTOP_LEVEL_EXCEPTION_FILTER gRuntimeFilter;

// The tested bit is the top one, which warnings and errors carry, such as an access violation,
// 0xC0000005.
LONG WINAPI sFilter(EXCEPTION_POINTERS* crash) {
    // GCC raises its C++ exceptions with codes of success, and relies on its own filter for them.
    const bool isFault = (crash->ExceptionRecord->ExceptionCode & ERROR_SEVERITY_WARNING) != 0;
    return isFault || !gRuntimeFilter ? sOnCrash(crash) : gRuntimeFilter(crash);
}

}  // namespace

// Call this once: a second call would store sFilter as its own fallback, and it would call itself
// without end.
void ReportCrashes() {
    gRuntimeFilter = SetUnhandledExceptionFilter(sFilter);
}

}  // namespace host

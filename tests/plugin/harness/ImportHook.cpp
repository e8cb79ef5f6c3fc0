#include "tests/plugin/harness/ImportHook.h"

#include <windows.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace {

template <class T>
T* sAt(void* module, uintptr_t offset) {
    return reinterpret_cast<T*>(static_cast<char*>(module) + offset);
}

IMAGE_THUNK_DATA* sFindImport(void* module, const char* function) {
    const auto* headers = sAt<IMAGE_NT_HEADERS>(module, sAt<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
    const DWORD table = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (auto* library = sAt<IMAGE_IMPORT_DESCRIPTOR>(module, table); library->Name; ++library) {
        const auto* names = sAt<IMAGE_THUNK_DATA>(module, library->OriginalFirstThunk);
        for (int i = 0; names[i].u1.AddressOfData; ++i) {
            if (IMAGE_SNAP_BY_ORDINAL(names[i].u1.Ordinal)) continue;
            const uintptr_t name = names[i].u1.AddressOfData + offsetof(IMAGE_IMPORT_BY_NAME, Name);
            if (!std::strcmp(sAt<char>(module, name), function))
                return sAt<IMAGE_THUNK_DATA>(module, library->FirstThunk) + i;
        }
    }
    return nullptr;
}

}  // namespace

void HookImport(void* module, const char* function, void* replacement) {
    IMAGE_THUNK_DATA* entry = sFindImport(module, function);
    if (!entry) throw std::runtime_error(std::string("the plug-in does not import ") + function);
    DWORD protection;
    VirtualProtect(entry, sizeof(*entry), PAGE_READWRITE, &protection);
    entry->u1.Function = reinterpret_cast<uintptr_t>(replacement);
    VirtualProtect(entry, sizeof(*entry), protection, &protection);
}

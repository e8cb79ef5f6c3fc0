#include "foundation/resources/DataPack.h"

#include "engine_link/Refusal.h"

#include "foundation/Path.h"
#include "foundation/Text.h"
#include "foundation/resources/ZipArchive.h"

CZipArchive* gDataPack;

/// Otherwise the pack's file would stay open in the host's process after the plug-in is unloaded.
static struct SUnmountAtUnload {
    ~SUnmountAtUnload() { OpenPackFile(nullptr); }
} gUnmountAtUnload;

void MountDataPack(const char* directory) {
    char path[kMaxPath];
    OpenPackFile(FormatText(path, "%s/Lumra.lpk", directory) ? path : nullptr);
}

bool OpenPackFile(const char* path) {
    delete gDataPack;
    gDataPack = nullptr;
    if (!path || !StartsWithZipHeader(CByteSource(path))) return false;
    // Without memory for its list of members the pack is not there, and the plug-in goes on without it.
    char operation[kMaxPath + 32];
    FormatText(operation, "mounting the pack '%s'", path);
    gDataPack = CatchRefusal(operation, static_cast<CZipArchive*>(nullptr), [&] {
        CZipArchive* pack = new CZipArchive(path);
        if (!pack) ThrowMemoryRefused(sizeof(CZipArchive), "new");
        return pack;
    });
    return gDataPack != nullptr;
}

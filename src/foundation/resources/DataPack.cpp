#include "foundation/resources/DataPack.h"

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
    if (path && StartsWithZipHeader(CByteSource(path))) gDataPack = new CZipArchive(path);
    return gDataPack != nullptr;
}

/*
 * Remembers texture names in a fixed table and writes a line to a text file for each name not yet
 * in it, ignoring case.
 */
#include "ossel/textures/UsedTextureLog.h"

#include <algorithm>

#include "effectors/RenderVariables.h"
#include "foundation/File.h"
#include "foundation/Text.h"

namespace {

constexpr int kMaxUsedTextures = 2048;
constexpr int kMaxNameSize = 128;

char gUsedTextures[kMaxUsedTextures][kMaxNameSize];
int gNumUsedTextures;
CFile gUsedTextureFile;

}  // namespace

void NoteUsedTexture(const char* name) {
    if (!r_LogUsedTextures.mInt || gNumUsedTextures == kMaxUsedTextures) return;
    if (!gUsedTextureFile) gUsedTextureFile = CFile("UsedTextures.txt", "w");
    if (!gUsedTextureFile) return;

    // The next free slot doubles as scratch space, so the name is compared after being cut like
    // the known ones. A duplicate leaves the count alone and the slot is reused.
    auto& entry = gUsedTextures[gNumUsedTextures];
    CopyText(entry, name);
    if (std::any_of(gUsedTextures, &entry, [&](const char* known) { return EqualNoCase(known, entry); }))
        return;
    ++gNumUsedTextures;
    std::fprintf(gUsedTextureFile.Get(), "%s\n", name);
    std::fflush(gUsedTextureFile.Get());
}

/*
 * Counts a level's lightmap pages in gNumLightmaps, which numbers both the next page's name and
 * its slot in gLightmapTextures.
 */
#include "pipeline/textures/LightmapPages.h"

#include "effectors/FrameState.h"
#include "effectors/Lightmaps.h"
#include "engine_link/Services.h"
#include "foundation/Text.h"
#include "lumra/Texture.h"

void BeginLightmapPages() {
    gFrameCount = 1;
    gNumLightmaps = 0;
}

const char* NextLightmapName() {
    static char name[sizeof STexPic::mShortName];
    FormatText(name, "$lightmap%d", gNumLightmaps);
    return gNumLightmaps < MAX_LIGHTMAPS ? name : nullptr;
}

// The slot is not checked here, so call this only while NextLightmapName gives a name.
void AddLightmapPage(STexPic* texture, const char* uploader) {
    gLightmapTextures[gNumLightmaps] = texture;
    if (texture) texture->mLightmapNum = gNumLightmaps;
    if (++gNumLightmaps == MAX_LIGHTMAPS)
        gLog->mfError("%s::mfUploadBlock() - MAX_LIGHTSURFS exceeded\n", uploader);
}

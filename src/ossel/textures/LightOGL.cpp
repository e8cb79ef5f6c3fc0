/*
 * Uploads a level's lightmaps, one texture per page, and patches the regions that light styles
 * change. Pages go up between mfBeginLightmaps and mfEndLightmaps, and GL_ReloadLightmaps runs
 * that sequence over the pages kept in gWorld.
 */
#include "ossel/textures/LightOGL.h"

#include "effectors/World.h"
#include "ossel/textures/GLBinding.h"
#include "ossel/textures/GLFilter.h"
#include "ossel/textures/GLUpload.h"
#include "pipeline/textures/LightStyleImage.h"
#include "pipeline/textures/LightmapPages.h"

namespace {

constexpr GLint kLightmapComponents = 3;

void sUploadPage(STexPic* texture, const uint8_t* texels) {
    if (!texture || !GL_CanUpload()) return;
    GL_BindTexture(*texture, 0);
    // Only level 0 is ever supplied, so a filter that reads mip-maps would leave the texture
    // incomplete.
    GL_SetFiltering(AsGLTexture(*texture), EFiltering::Linear);
    GL_UploadLevel({0, LIGHTMAP_SIZE, LIGHTMAP_SIZE, {texels, LIGHTMAP_BYTES}}, kLightmapComponents, GL_RGBA);
}

}  // namespace

void CLightOGL::mfBeginLightmaps(int) {
    BeginLightmapPages();
    if (GL_CanUpload()) GL_EnableTMU(true);
}

void CLightOGL::mfUploadBlock(const uint8_t* texels) {
    const char* name = NextLightmapName();
    if (!name) return;
    // The id is formed before AddLightmapPage records the page: with gNumLightmaps at 2 it is
    // 0x1102. The page is recorded even when there is no device to upload to.
    STexPic* texture = mfBuildTexImage(name, LIGHTMAP_SIZE, LIGHTMAP_SIZE, kFirstLightmapId + gNumLightmaps);
    sUploadPage(texture, texels);
    AddLightmapPage(texture, "CLightOGL");
}

void CLightOGL::mfEndLightmaps() {
    if (GL_CanUpload()) GL_EnableTMU(false);
}

int CLightOGL::mfUpdateLightStyles(int lightmap, int bind, SWorldSurface* queue) {
    if (!GL_CanUpload()) return 1;
    GL_SetTexture(bind);
    for (const SWorldSurface* surface = queue; surface; surface = surface->mNext) {
        // Surfaces that yield no patch are skipped.
        if (const auto patch = BuildLightStylePatch(lightmap, *surface)) {
            gGL.glTexSubImage2D(GL_TEXTURE_2D, 0, patch->x, patch->y, patch->width, patch->height, GL_RGBA,
                                GL_UNSIGNED_BYTE, patch->texels);
        }
    }
    return 1;
}

void GL_ReloadLightmaps() {
    if (!gWorld) return;
    gLight->mfBeginLightmaps(0);
    for (int page = 0; page < gWorld->mNumLightmaps; ++page) gLight->mfUploadBlock(gWorld->mfLightmap(page));
    gLight->mfEndLightmaps();
}

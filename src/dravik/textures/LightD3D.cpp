/*
 * Makes lightmap pages from blocks of texels and later patches them in place. Blocks are uploaded
 * between mfBeginLightmaps, which begins the pages and the second stage, and mfEndLightmaps, which
 * ends that stage. Style updates reach a finished page through its bind id.
 */
#include "dravik/textures/LightD3D.h"

#include "dravik/Render3DD3D.h"
#include "dravik/textures/D3DBinding.h"
#include "dravik/textures/D3DTextures.h"
#include "lumra/Level.h"
#include "pipeline/textures/LightStyleImage.h"
#include "pipeline/textures/LightmapPages.h"
#include "pipeline/textures/TextureRecord.h"

void CLightD3D::mfBeginLightmaps(int) {
    D3D_BeginSecondStage();
    BeginLightmapPages();
}

void CLightD3D::mfUploadBlock(const uint8_t* texels) {
    const char* name = NextLightmapName();
    if (!name) return;

    // When a level follows another without a free in between, the old page is still there.
    STexPic* texture = FindTexture(name);
    // D3D_UpdateTexImage takes only an image of the texture's own size, so both sides must match.
    if (texture && texture->mWidth == LIGHTMAP_SIZE && texture->mHeight == LIGHTMAP_SIZE) {
        D3D_UpdateTexImage(*texture, texels, ETT_Base, false, false);
    } else {
        texture = D3D_BuildLightImage(name, LIGHTMAP_SIZE, LIGHTMAP_SIZE, TF_LIGHTMAP | TF_LINEAR | TF_NOMIPS,
                                      texels, ETT_Base);
    }
    AddLightmapPage(texture, "CLightD3D");
}

void CLightD3D::mfEndLightmaps() {
    gRendererD3D->mfBindTexture(0, ETT_Base);
    D3D_EndSecondStage();
}

int CLightD3D::mfUpdateLightStyles(int lightmap, int bind, SWorldSurface* queue) {
    for (const SWorldSurface* surface = queue; surface; surface = surface->mNext) {
        if (const auto patch = BuildLightStylePatch(lightmap, *surface))
            D3D_UpdateTexRect(bind, patch->texels, patch->x, patch->y, patch->width, patch->height);
    }
    // The patches so far changed only the levels in memory; this one bind uploads them together.
    gRendererD3D->mfBindTexture(bind, ETT_Base);
    return 1;
}

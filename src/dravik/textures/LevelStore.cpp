/*
 * Builds a texture's level list from raw or compressed pixels and then marks the texture changed,
 * so that the device's copy follows at the next bind.
 */
#include "dravik/textures/LevelStore.h"

#include "dravik/D3DVariables.h"
#include "pipeline/textures/ProcTexture.h"

bool D3D_NeedMips(int type, bool isProcedure, uint32_t& flags) {
    const bool forBumpPass = !isProcedure && (type == ETT_Bump || type == ETT_Env);
    const SCVar& setting = isProcedure ? d3d_MipProcedures : forBumpPass ? d3d_MipBump : d3d_UseMipmapping;
    const bool withMips = setting.mInt && !(flags & kNoMipFlags);
    if (forBumpPass && !withMips) flags |= TF_LINEAR | TF_NOMIPS;
    return withMips;
}

void D3D_SetPicImage(SD3DTexture& texture, const uint8_t* pixels, int type, bool withMips) {
    SMipRule rule = {
        .filter = ConfiguredMipFilter(), .bytesPerTexel = type == ETT_Bump ? 1 : 4, .stopAtThinSide = true};
    // This has to come before the list is chosen, because the palette's rule also sets the texel
    // size.
    if (texture.mFlags & TF_PALETTED) rule = PaletteMipRule(texture);

    CMipList& levels = rule.bytesPerTexel == 1 ? texture.mMips8 : texture.mMips32;
    const int oldCount = levels.Count();
    levels.Store(pixels, texture.mWidth, texture.mHeight, rule, withMips);
    // Existing surfaces were made for the old number of levels. Going from 1 level to 9 drops
    // them, so that UploadSurfaces makes a longer chain; an equal count keeps them.
    if (oldCount != 0 && oldCount != levels.Count()) D3D_ReleaseSurfaces(texture);
    texture.mfMarkChanged();
}

void D3D_SetPicDXT(SD3DTexture& texture, const SSourceImage& image, int type) {
    const bool withMips = D3D_NeedMips(type, false, texture.mFlags);
    texture.mMips8.Store(CDxtChain(image.data.Bytes(), image.format, image.width, image.height, withMips));
    texture.mfMarkChanged();
}

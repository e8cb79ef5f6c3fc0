/*
 * Keeps the name index in step with the texture table, and cuts lookup names the way records hold
 * them.
 */
#include "pipeline/textures/TextureNames.h"

#include <cstring>

void NoteTextureName(int slot) {
    const STexPic* texture = TextureForNum(slot);
    if (texture)
        gTextureNames.mfEnter(slot, {texture->mName, strnlen(texture->mName, sizeof texture->mName)});
    else
        gTextureNames.mfRemove(slot);
}

std::string_view TextureKey(std::string_view name) {
    return name.substr(0, sizeof STexPic::mName - 1);
}

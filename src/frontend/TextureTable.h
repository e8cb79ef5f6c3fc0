#pragma once

#include "lumra/Texture.h"

/// Every texture record; the host reads this array. Entries are marked free and reused, never freed.
inline STexPic* gTextures[MAX_TEXTURES];
/// Every slot in use lies below this count.
inline int gNumTextures;
/// The longest side that a texture may be uploaded with; the back end sets it when it opens.
inline int gMaxTextureSize;

/// For numbers that come from the host: NULL outside the table.
inline STexPic* TextureForNum(int number) {
    return number >= 0 && number < MAX_TEXTURES ? gTextures[number] : nullptr;
}

#pragma once

#include "lumra/Texture.h"

/// Every texture record; the host reads this array. Entries are marked free and reused, never freed.
inline STexPic* gTextures[MAX_TEXTURES];
/// Every slot in use lies below this count.
inline int gNumTextures;

/// For numbers that come from the host: NULL outside the table.
inline STexPic* TextureForNum(int number) {
    return number >= 0 && number < MAX_TEXTURES ? gTextures[number] : nullptr;
}

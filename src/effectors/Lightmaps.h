#pragma once

// The current level's lightmap textures. The back end's uploader fills the table; it is declared this
// low because effectors are compiled against it.

struct STexPic;

inline constexpr int MAX_LIGHTMAPS = 512;

inline STexPic* gLightmapTextures[MAX_LIGHTMAPS];
inline int gNumLightmaps;

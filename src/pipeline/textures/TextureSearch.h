#pragma once

// From a texture's name to its image on disk.

#include "pipeline/textures/TexturePack.h"

/// The parts of a texture's name. "A/B/x.tga" has the key "A/B/x" and is the member "x" of "AB.ltx".
struct STextureName {
    explicit STextureName(const char* name);

    char key[sizeof STexPic::mName];
    char member[sizeof key];
    char pack[sizeof key + 4];  ///< Empty for a name without a directory.
    bool fits;                  ///< False when the key had to be cut; such a name is found nowhere.
};

struct STextureSearch {
    bool allowCompressed;
    /// Called for a DDS file of another format, before the next extension is tried.
    void (*reportUnknownDxt)(const char* key, uint32_t fourCC);
    const char* ddsGroup;  ///< The source name of a texture from a DDS file.
};

struct SFoundImage {
    EPackResult result = EPackResult::NotFound;
    bool fromPack = false;
    const char* source = "";  ///< The pack's file name or the image group; may point into the name.
    SSourceImage image;
};

/// The source name of a texture from an image file.
inline constexpr const char* kImageGroup = "AllImages";

/// Looks in the name's pack, then for the files .dds, .jpg, .jpeg, .png, .tga, .pcx and .gif in that order.
SFoundImage FindTextureImage(const STextureName& name, const STextureSearch& search);

/// Whether a texture of this type may be loaded compressed: the device must take it, and a bump map needs
/// its texels.
bool MayLoadCompressed(int type);

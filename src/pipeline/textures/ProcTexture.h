#pragma once

// Textures that procedures draw in. They keep a palette and an index image in their record.

#include "pipeline/textures/MipChain.h"
#include "pipeline/textures/TextureRecord.h"

/// The pack member behind a procedure's texture. Unlike other textures, "A/B/x" is "x" of "A/B.ltx".
struct SProcTextureSource {
    char member[sizeof STexPic::mName];
    char packName[sizeof STexPic::mName];  ///< The pack's file name without its directory.
    SSourceImage image;                    ///< With palette and indices, whatever its format says.
};

/// True colour is quantized. Gives nothing for a name without a directory or a member that cannot be used.
std::optional<SProcTextureSource> LoadProcTextureSource(const char* name);

/// For FindTexture. An ordinary texture of the same name must not be drawn over.
bool IsProcTexture(const STextureRecord& texture);

/// Gives an open record the image's description, indices and palette, the latter with blue first on request.
/// With TF_PALETTED in the record's flags it also gets the tables for paletted mip-maps; that flag is dropped
/// when the device has no paletted textures. Without memory the record is closed and the result is false.
bool AttachProcImage(STextureRecord& texture, const SSourceImage& image, bool blueFirst);

/// How to make the mip-maps of a texture with TF_PALETTED.
SMipRule PaletteMipRule(const STextureRecord& texture);

/// Indices of the texture's size, looked up in its palette. The result is valid until the next call, and is
/// NULL without a palette or memory. Repeated calls allocate nothing.
const uint8_t* ExpandThroughPalette(const STextureRecord& texture, const uint8_t* indices);
/// Gives the memory of ExpandThroughPalette back to the host.
void FreeExpansionScratch();

#pragma once

// The Direct3D texture manager: finding, loading and freeing the records of the texture table. A texture's
// levels stay in memory, so its surfaces can be made again whenever the device is. Its bind id is its
// slot + 1; 0 means no texture.

#include <cstdint>

class CImageFile;
struct STexPic;

/// Finds a texture by name, or loads it from its pack or else from an image file. A name that is found
/// nowhere gives a stand-in that shows the texture of slot 0 and carries the permanent flag.
/// `bind` 0 derives the bind id from the slot; `slot` -1 takes any.
/// NULL for a NULL name, a full table, or a paletted pack member whose palette is missing.
STexPic* D3D_LoadTexture(const char* name, uint32_t flags, int type, int bind, int slot);

/// Loads a pack member as palette and indices, for a procedure to draw in. NULL when there is none.
STexPic* D3D_LoadProcTexture(const char* name, uint32_t flags, int type, int bind, int slot);

/// Finds a texture by name or makes it, at just that size, from 32-bit texels with blue first.
STexPic* D3D_BuildLightImage(const char* name, int width, int height, uint32_t flags, const uint8_t* texels,
                             int type);

/// Makes a texture from a decoded image. It gets only a short name, so no later call finds it. When the host
/// refuses memory on the way, the record is freed and NULL given.
STexPic* D3D_UploadImage(const CImageFile* image, const char* name, const char* source, uint32_t flags,
                         int type);

/// Replaces a texture's image by one of the same size, and binds it. `pixels` are heights for ETT_Bump, else
/// indices with `is8Bit`, else 32-bit texels with blue first; they are left unchanged.
void D3D_UpdateTexImage(STexPic& texture, const uint8_t* pixels, int type, bool isProcedure, bool is8Bit);
/// Replaces a rectangle of a 32-bit texture's top level; the next bind uploads it. A rectangle that does not
/// lie inside the texture is ignored.
void D3D_UpdateTexRect(int bind, const uint32_t* texels, int x, int y, int width, int height);

/// Frees the texture's levels and surfaces and marks its record free; the record stays in the table.
void D3D_ReleaseTexture(STexPic& texture);
/// Deletes all procedures, and releases every texture but those with TF_KEEP.
void D3D_FreeTextures();
/// Loads the permanent textures that came from files into their old slots again.
void D3D_ReloadPermanentTextures();

/// Loads the renderer's no-texture, white, flare and fog textures, in this order, up to the first that the
/// host refuses memory for.
void D3D_LoadDefaultTextures();

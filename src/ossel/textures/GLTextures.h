#pragma once

// The OpenGL texture manager: finding, loading and freeing the records of the texture table.

#include <cstdint>

#include "pipeline/textures/TextureRecord.h"

class CImageFile;
struct STexPic;

/// The record in slot i is GL texture i + 256, unless its loader was given another name.
inline constexpr int kFirstTextureId = 256;

/// Finds a texture by name, or loads it from its pack or else from an image file. A name that is found
/// nowhere gives a stand-in that shows the texture of slot 0 and carries the permanent flag.
/// `bind` 0 derives the GL name from the slot; `slot` -1 takes any.
/// When the host refuses memory on the way, the texture's record stands in, and the next request for the
/// name loads the texture into it, as it was first asked for; without a record, the no-texture is given.
/// NULL for a NULL name, a full table, or a paletted pack member whose palette is missing.
STexPic* GL_LoadTexture(const char* name, uint32_t flags, int bind, int slot, int type);

/// Loads a pack member as palette and indices, for a procedure to draw in. NULL when there is none, or
/// when the host refuses memory on the way.
STexPic* GL_LoadProcTexture(const char* name, uint32_t flags, int bind, int slot);

/// Finds a texture by name or makes it from 32-bit texels in the order of `gTexUploadFormat`, which are
/// left unchanged. NULL texels only reserve the record. Without memory the record stands in, as in
/// GL_LoadTexture, and NULL is given only when there is no record.
STexPic* GL_BuildTexImage(const char* name, int width, int height, uint32_t flags, const uint8_t* texels,
                          int type);

// CLight::mfBuildTexImage, a member of CLight and so declared with it in frontend/Light.h, belongs to this
// texture manager: it finds or reserves a record for a lightmap or the video surface, for the caller to
// upload.

/// Finds a texture by name or makes it from a decoded image. NULL on failure; without memory, as
/// GL_BuildTexImage.
STexPic* UploadImage(const CImageFile* image, const char* name, const char* source, uint32_t flags, int type);

/// Deletes the texture's GL object and buffers and marks its record free; the record stays in the table.
void GL_ReleaseTexture(STexPic& texture);

/// Releases every texture, remembering the table for the two functions below. The images of textures that
/// were made from texels are kept for them too, unless `everything` is to go.
void GL_FreeTextures(bool everything);
/// After the device is opened again: loads what GL_FreeTextures released into the same slots and GL
/// names. Lightmaps come back only while there is a level.
void GL_ReloadTextures();
/// The same for the permanent textures only. Returns false when GL_FreeTextures had nothing to release.
bool GL_ReloadPermanentTextures();
/// While the device is closed for a restart: the record of that name, passing `accept`, that the next open
/// loads again, so that what holds it now shows it then. NULL when there is none.
STexPic* GL_FindKeptTexture(const char* name, FTextureTest accept);

/// Loads the renderer's no-texture, white, flare and fog textures, in this order, up to the first that the
/// host refuses memory for.
void GL_LoadDefaultTextures();

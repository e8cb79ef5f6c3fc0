#pragma once

// The texture calls that shared code makes by name, not through a slot. Each back end defines them;
// BackEndObligations.h lists all else that it must define.

#include <cstdint>

class CImageFile;
struct SEfStage;
struct STexPic;

/// Finds or makes the texture `name` from a decoded image, for a frame of a directory sequence, which links
/// it. NULL when the table is full, or when memory was refused and the frame has no record of its own to
/// stand in; never the renderer's no-texture, which every sequence would then link.
STexPic* BackEndUploadImage(CImageFile* image, const char* name, const char* source, uint32_t flags,
                            int type);

/// Binds the stage's texture, after stepping its procedure or rebuilding its lightmap. 0 when it has none.
int BackEndBindLayerTexture(SEfStage* stage, int bindKind, int unit);

#pragma once

// Giving a texture record its GL image. Each upload leaves the texture bound on the current unit, with its
// filters and wrap mode set; when there is no device, only the record is filled.

#include "ossel/textures/GLTextureRecord.h"
#include "pipeline/textures/MipChain.h"

/// As an internal format: overwrite the level that is there.
inline constexpr GLint kUpdateLevel = 0;

/// One level of the bound texture.
void GL_UploadLevel(const SMipLevel& level, GLint internalFormat, GLenum format);

/// Corrects the gamma of an image, brings it to a size that the device takes and uploads it, as a normal
/// map if the record's type is ETT_Bump. Without memory to resize it, the record becomes a stand-in.
void GL_UploadTexels(SGLTexture& texture, CTexels texels);
/// For a texture whose texels the host refused: reports it and makes the record a stand-in, which the next
/// request for its name loads again.
void GL_StandInForTexels(SGLTexture& texture);
/// A file's image: compressed blocks as they are, anything else through GL_UploadTexels.
void GL_UploadSourceImage(SGLTexture& texture, const SSourceImage& image);
/// The record's own palette and indices, at their own size.
void GL_UploadIndices(SGLTexture& texture);
/// Black, at the record's size and without mip-maps.
void GL_UploadBlank(SGLTexture& texture);

/// Sends colours through the gamma table unless the display does that, and before it, with `withIntensity`,
/// through the identity table.
void GL_GammaCorrectImage(CTexels& texels, bool withIntensity);

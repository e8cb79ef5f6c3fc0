#pragma once

// The texture filter setting.

enum class EFiltering;
struct SGLTexture;

/// Makes a filter such as "GL_LINEAR_MIPMAP_NEAREST" the setting and applies it, with the anisotropy
/// setting, to every texture that follows it. An unknown name is reported and changes nothing.
void GL_SetTextureFilter(const char* name);

/// Gives the bound texture the filters of the setting. A mip filter on a texture without mip-maps would draw
/// white, so such a texture is minified the way it is magnified.
void GL_ApplyTextureFilter(bool hasMips);
/// Gives the bound texture GL_LINEAR for both filters.
void GL_ApplyLinearFilter();

/// One of the two above for `texture`, which must be bound; its record remembers which.
void GL_SetFiltering(SGLTexture& texture, EFiltering filtering);

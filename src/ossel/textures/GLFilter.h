#pragma once

// The texture filter setting.

enum class EFiltering;
struct SGLTexture;

/// The GL filters that the setting stands for.
struct STexFilter {
    int minify;
    int magnify;
};

const STexFilter& GL_TextureFilter();

/// Makes a filter such as "GL_LINEAR_MIPMAP_NEAREST" the setting and applies it, with the anisotropy
/// setting, to every texture that follows it. An unknown name is reported and changes nothing.
void GL_SetTextureFilter(const char* name);

/// Sets the filters of `texture`, which must be bound. A mip filter on a texture without mip-maps would draw
/// white, so with EFiltering::Setting a texture is minified the way it is magnified.
void GL_SetFiltering(SGLTexture& texture, EFiltering filtering);

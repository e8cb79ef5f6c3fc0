#pragma once

// Texture packs (.ltx): resource containers whose members are textures. See docs/file-formats.md.

#include "pipeline/textures/SourceImage.h"

class CResFile;

enum class EPackResult {
    Loaded,
    NotFound,   ///< Also a member that is damaged, or compressed when that is not allowed.
    NoPalette,  ///< The member needs the pack's shared palette, and there is none.
};

/// Reads a texture from an open pack. With `allowCompressed` a sound "_tc" twin is preferred to the member.
EPackResult ReadPackTexture(CResFile& pack, const char* member, bool allowCompressed, SSourceImage& image);

/// The same from the pack `packFile` of the host's texture directory.
EPackResult LoadPackTexture(const char* packFile, const char* member, bool allowCompressed,
                            SSourceImage& image);

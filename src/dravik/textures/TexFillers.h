#pragma once

// A filler joins one form of a texture's levels to one pixel format of the device.

#include "dravik/textures/D3DTextureRecord.h"
#include "dravik/textures/TexelConversion.h"

/// What a draw needs of a texture.
enum ETexFamily : int { FAMILY_COLOR, FAMILY_ALPHA, FAMILY_BUMP, FAMILY_COUNT };

/// `type` is a render-state word or a texture type.
ETexFamily TexFamilyOfType(int type);

struct STexFiller {
    EPixelFormat mFormat;
    CMipList SD3DTexture::*mLevels;
    EChainSlot mChain;
    FConvertLevel UploadMipmap;
};

/// Gives each family the best of the renderer's pixel formats, and reports a lack of them. Call it whenever
/// they have been recognised anew.
void D3D_InitTexFillers();

/// The filler of a paletted or compressed texture, else that of the family; NULL when the device lacks it.
const STexFiller* ChooseTexFiller(uint32_t textureFlags, ETexFamily family);

/*
 * Picks the filler that takes a texture's stored levels to a pixel format the device offers.
 * D3D_InitTexFillers chooses one filler per family from the renderer's formats and must run before
 * ChooseTexFiller can answer for plain textures. At draw time TexFamilyOfType turns a type into a
 * family, and ChooseTexFiller looks that up unless the texture's flags dictate the format.
 */
#include "dravik/textures/TexFillers.h"

#include <initializer_list>

#include "dravik/Render3DD3D.h"
#include "engine_link/Services.h"
#include "lumra/RenderState.h"

namespace {

/// In the order of EPixelFormat.
constexpr STexFiller kTexFillers[PIXFMT_COUNT] = {
    {PIXFMT_8888, &SD3DTexture::mMips32, CHAIN_COLOR, CopyRows},
    {PIXFMT_1555, &SD3DTexture::mMips32, CHAIN_ALPHA, ConvertTo1555},
    {PIXFMT_4444, &SD3DTexture::mMips32, CHAIN_ALPHA, ConvertTo4444},
    {PIXFMT_0555, &SD3DTexture::mMips32, CHAIN_COLOR, ConvertTo0555},
    {PIXFMT_0565, &SD3DTexture::mMips32, CHAIN_COLOR, ConvertTo0565},
    {PIXFMT_U8V8, &SD3DTexture::mMips8, CHAIN_BUMP, ConvertToU8V8},
    {PIXFMT_U5V5L6, &SD3DTexture::mMips8, CHAIN_BUMP, ConvertToU5V5L6},
    {PIXFMT_DXT1, &SD3DTexture::mMips8, CHAIN_8BIT, CopyBlocks},
    {PIXFMT_DXT3, &SD3DTexture::mMips8, CHAIN_8BIT, CopyBlocks},
    {PIXFMT_DXT5, &SD3DTexture::mMips8, CHAIN_8BIT, CopyBlocks},
    {PIXFMT_PAL8, &SD3DTexture::mMips8, CHAIN_8BIT, CopyRows},
};

// Stands apart from the table because PIXFMT_8888 already has an entry there, which reads 32-bit
// texels. This one reads heights from mMips8 and fills the bump chain.
constexpr STexFiller kNormalsFiller = {PIXFMT_8888, &SD3DTexture::mMips8, CHAIN_BUMP, ConvertToNormals};

const STexFiller* gFamilyFillers[FAMILY_COUNT];

// The list is in order of preference, and a format with 0 bits per pixel is not offered. Indexing
// by format works only while the table keeps the enum's order.
const STexFiller* sFirstOffered(std::initializer_list<EPixelFormat> formats) {
    for (const EPixelFormat format : formats) {
        if (gRendererD3D->mPixelFormats[format].mBitsPerPixel) return &kTexFillers[format];
    }
    return nullptr;
}

}  // namespace

ETexFamily TexFamilyOfType(int type) {
    // Any bit under GS_ALPHA_MASK settles the matter before bump maps or blend factors are looked
    // at.
    if (uint32_t(type) & GS_ALPHA_MASK) return FAMILY_ALPHA;
    // The destination nibble of ETT_Bump is no blend factor.
    if ((uint32_t(type) & GS_DST_MASK) == ETT_Bump) return FAMILY_BUMP;
    // Only these three pairs count as alpha blending: GS_SRC_ONE with GS_DST_ONE_MINUS_SRC_ALPHA
    // needs alpha, GS_SRC_ONE on its own does not.
    switch (uint32_t(type) & GS_BLEND_MASK) {
        case GS_SRC_ONE | GS_DST_ONE_MINUS_SRC_ALPHA:
        case GS_SRC_SRC_ALPHA | GS_DST_ONE_MINUS_SRC_ALPHA:
        case GS_SRC_ONE_MINUS_SRC_ALPHA | GS_DST_SRC_ALPHA: return FAMILY_ALPHA;
        default: return FAMILY_COLOR;
    }
}

void D3D_InitTexFillers() {
    if (!sFirstOffered({PIXFMT_8888, PIXFMT_4444}))
        gLog->mfMessage(LOG_WARNING, "Can't find Pixel formats with alpha components\n");
    // The later entries have one alpha bit or none, so that a device without better formats still
    // gets a filler.
    gFamilyFillers[FAMILY_ALPHA] =
        sFirstOffered({PIXFMT_8888, PIXFMT_4444, PIXFMT_1555, PIXFMT_0565, PIXFMT_0555});
    gFamilyFillers[FAMILY_COLOR] = sFirstOffered({PIXFMT_8888, PIXFMT_0565, PIXFMT_0555});
    gFamilyFillers[FAMILY_BUMP] = gRendererD3D->mFeatures & RFT_BUMP_DOT3
                                      ? &kNormalsFiller
                                      : sFirstOffered({PIXFMT_U8V8, PIXFMT_U5V5L6});
    if (!gFamilyFillers[FAMILY_ALPHA]) gLog->mfError("Can't find alpha pixel formats\n");
    if (!gFamilyFillers[FAMILY_COLOR]) gLog->mfError("Can't find color pixel formats\n");
}

const STexFiller* ChooseTexFiller(uint32_t textureFlags, ETexFamily family) {
    // The stored form outranks the family, since blocks and indices cannot go through the
    // converters for 32-bit texels. There is no fallback to another format.
    if (textureFlags & TF_DXT1) return sFirstOffered({PIXFMT_DXT1});
    if (textureFlags & TF_DXT3) return sFirstOffered({PIXFMT_DXT3});
    if (textureFlags & TF_DXT5) return sFirstOffered({PIXFMT_DXT5});
    if (textureFlags & TF_PALETTED) return sFirstOffered({PIXFMT_PAL8});
    return gFamilyFillers[family];
}

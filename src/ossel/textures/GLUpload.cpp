/*
 * Turns images in memory into the GL image of a texture record, and later overwrites that image in
 * place. A source image goes up as compressed blocks, or is expanded, gamma corrected and resized
 * on its way through GL_UploadTexels; palette indices and blank textures have shorter paths. The
 * first upload of a texture ends in sFinishUpload, which stores mHasMips and picks the filter.
 * mfUpdateTexImage depends on that stored flag: it refreshes mip-maps only where they exist, and
 * turns to linear filtering when the old ones no longer match.
 */
#include "ossel/textures/GLUpload.h"

#include <utility>

#include "effectors/RenderVariables.h"
#include "effectors/World.h"
#include "foundation/images/TextureImage.h"
#include "ossel/GLVariables.h"
#include "ossel/Render3DOpenGL.h"
#include "ossel/textures/GLBinding.h"
#include "ossel/textures/GLFilter.h"
#include "ossel/textures/GLTextures.h"
#include "ossel/textures/NormalMap.h"
#include "pipeline/textures/Dxt.h"
#include "pipeline/textures/ProcTexture.h"
#include "pipeline/textures/TextureSize.h"

namespace {

GLint sComponents(uint32_t flags) {
    return flags & TF_ALPHA ? 4 : 3;
}

// TF_TRUECOLOR wins over r_TextureBits. With a setting other than 16 or 32, the plain component
// count (3 or 4) leaves the choice of depth to the driver.
GLint sInternalFormat(uint32_t flags) {
    if (flags & TF_TRUECOLOR) return 4;
    switch (r_TextureBits.mInt) {
        case 16: return flags & TF_ALPHA ? GL_RGBA4 : GL_RGB5;
        case 32: return flags & TF_ALPHA ? GL_RGBA8 : GL_RGB8;
        default: return sComponents(flags);
    }
}

SSizeRule sSizeRule() {
    const bool roundDown = gl_Round_Down.mInt != 0;
    return {.roundDown = roundDown,
            .square = gl_SquareTextures.mInt != 0,
            .squareDown = roundDown,
            .mayHalve = true};
}

/// Returns whether the texture has all its mip-maps now.
bool sUploadLevels(CMipChain chain, bool withMips, GLint internalFormat, GLenum format) {
    for (; chain; chain.Next()) {
        GL_UploadLevel(chain.Level(), internalFormat, format);
        // Without mip-maps the answer is false even for a 1x1 image, so callers never pick a
        // mip-map filter for it.
        if (!withMips) return false;
    }
    // Looks at the level where the chain stopped: one that ended before 1x1 counts as having no
    // mip-maps, since GL treats a texture with missing levels as incomplete under a mip-map
    // filter.
    return chain.Level().width == 1 && chain.Level().height == 1;
}

void sFinishUpload(SGLTexture& texture, bool hasMips, bool linear) {
    texture.mHasMips = hasMips;
    GL_SetFiltering(texture, linear    ? EFiltering::Linear
                             : hasMips ? EFiltering::SettingWithMips
                                       : EFiltering::Setting);
}

void sUploadColors(SGLTexture& texture, const uint8_t* texels, GLint internalFormat, bool withMips) {
    GL_BindTexture(texture, 0);
    // The chain reads the texels at the record's size, so mWidth and mHeight must already match
    // them.
    const CMipChain chain(texels, texture.mWidth, texture.mHeight, {.filter = ConfiguredMipFilter()});
    sFinishUpload(texture, sUploadLevels(chain, withMips, internalFormat, gTexUploadFormat),
                  texture.mFlags & TF_LINEAR);
}

void sUploadBump(SGLTexture& texture, const CTexels& texels) {
    const CByteBuffer heights =
        ExtractHeightChannel(texels.Data(), texels.Width(), texels.Height(), texture.mFlags);
    if (!heights) return;
    const bool withMips = !(texture.mFlags & TF_NOMIPS);
    GL_BindTexture(texture, 0);
    GL_UploadNormalMap(heights.Data(), texels.Width(), texels.Height(), withMips, false);
    // TF_LINEAR plays no part for bump maps: they are linear exactly when they have no mip-maps.
    sFinishUpload(texture, withMips, !withMips);
}

void sUploadCompressed(SGLTexture& texture, const SSourceImage& image) {
    // Whatever is neither DXT1 nor DXT3 is sent as DXT5, so a further compressed format needs a
    // case of its own here.
    const GLenum format = image.format == ETF_DXT1   ? GL_COMPRESSED_RGBA_S3TC_DXT1_EXT
                          : image.format == ETF_DXT3 ? GL_COMPRESSED_RGBA_S3TC_DXT3_EXT
                                                     : GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    GL_BindTexture(texture, 0);
    CDxtChain chain(image.data.Bytes(), image.format, image.width, image.height,
                    !(texture.mFlags & (TF_NOMIPS | TF_TRUECOLOR)));
    for (; chain; chain.Next()) {
        const SMipLevel& level = chain.Level();
        gGL.glCompressedTexImage2DARB(GL_TEXTURE_2D, level.number, format, level.width, level.height, 0,
                                      GLsizei(level.bytes.size()), level.bytes.data());
    }
    sFinishUpload(texture, chain.Count() > 1, texture.mFlags & TF_LINEAR);
}

/// After an update: mip-maps that it left stale must not show.
void sUseMips(SGLTexture& texture, bool upToDate) {
    const bool linear = !upToDate || (texture.mFlags & TF_LINEAR);
    const EFiltering filtering = linear ? EFiltering::Linear : EFiltering::SettingWithMips;
    // The comparison spares the GL calls when a texture is updated again and again with the same
    // outcome.
    if (texture.eFiltering != filtering) GL_SetFiltering(texture, filtering);
}

/// Overwrites the top left of the bound texture. Its mip-maps follow only a whole image, and only in a level.
void sUpdateLevels(SGLTexture& texture, const uint8_t* texels, int width, int height, const SMipRule& rule) {
    const bool withMips = gl_MipProcedures.mInt && gWorld && texture.mHasMips;
    // A part has a shorter chain than the texture. For 64x64 texels in a 128x128 texture, level 6
    // of the part is 1x1 where the texture has 2x2, and level 7 would never be written. So a part
    // updates level 0 alone, and sUseMips then hides the other levels.
    const bool whole = width == texture.mWidth && height == texture.mHeight;
    const GLenum format = rule.filter == EMipFilter::Palette ? GL_COLOR_INDEX : gTexUploadFormat;
    sUseMips(texture,
             sUploadLevels(CMipChain(texels, width, height, rule), withMips && whole, kUpdateLevel, format));
}

bool sTakesUpdate(const SGLTexture& texture, const void* pixels, int width, int height) {
    return GL_CanUpload() && pixels && texture.mInUse && !texture.mfIsStandIn() &&
           !(texture.mFlags & kDxtFlags) && width > 0 && width <= texture.mWidth && height > 0 &&
           height <= texture.mHeight;
}

}  // namespace

void GL_UploadLevel(const SMipLevel& level, GLint internalFormat, GLenum format) {
    // kUpdateLevel is a marker and never reaches GL as a format. It needs a level that exists
    // already and is at least as large as this one.
    if (internalFormat == kUpdateLevel) {
        gGL.glTexSubImage2D(GL_TEXTURE_2D, level.number, 0, 0, level.width, level.height, format,
                            GL_UNSIGNED_BYTE, level.bytes.data());
    } else {
        gGL.glTexImage2D(GL_TEXTURE_2D, level.number, internalFormat, level.width, level.height, 0, format,
                         GL_UNSIGNED_BYTE, level.bytes.data());
    }
}

void GL_GammaCorrectImage(CTexels& texels, bool withIntensity) {
    if (withIntensity) texels.MapColors(gRendererGL->mfGetIdentityTable());
    if (!(gRendererGL->mFeatures & RFT_HW_GAMMA)) texels.MapColors(gRendererGL->mfGetGammaTable());
}

void GL_UploadTexels(SGLTexture& texture, CTexels texels) {
    if (!texels) return;
    // The alpha plane is taken first, from texels that have been neither gamma corrected nor
    // resized.
    texture.mfKeepAlphaPlane(texels, texture.mFlags);
    if (NeedsSoftwareGamma(texture.mFlags)) GL_GammaCorrectImage(texels, true);

    // A procedure overwrites its bump map texel for texel, so that keeps the size it was given.
    STextureSize size = {texels.Width(), texels.Height()};
    if (!(texture.mFlags & TF_AUTOPROC)) size = ChooseTextureSize(size, texture.mFlags, sSizeRule());
    texels = ResizeTexels(std::move(texels), size);
    if (!texels) return GL_StandInForTexels(texture);
    // The final size is recorded before the device check, so the record is right even when nothing
    // can be uploaded.
    texture.mWidth = size.width;
    texture.mHeight = size.height;
    if (!GL_CanUpload()) return;

    // Bump maps leave before red and blue are swapped, so ExtractHeightChannel sees the channels
    // in their original order.
    if (texture.mType == ETT_Bump) return sUploadBump(texture, texels);
    if (GL_UploadsBlueFirst()) texels.SwapRedAndBlue();
    sUploadColors(texture, texels.Bytes(), sInternalFormat(texture.mFlags),
                  !(texture.mFlags & (TF_NOMIPS | TF_TRUECOLOR)));
}

void GL_StandInForTexels(SGLTexture& texture) {
    ReportNoTextureMemory(texture.mName, texture.mfTexelCount() * sizeof(uint32_t), "texels");
    texture.mfStandInForRefusal();
}

void GL_UploadSourceImage(SGLTexture& texture, const SSourceImage& image) {
    texture.mfDescribe(image);
    if (image.IsCompressed()) {
        // Blocks are sent as stored, so neither the gamma tables nor the size rules of
        // GL_UploadTexels apply to them.
        if (GL_CanUpload()) sUploadCompressed(texture, image);
        return;
    }
    CTexels texels = ExpandImage(image, texture.mFlags);
    // A format without an image expands to nothing too; only a lack of memory makes a stand-in.
    if (!texels && image.data) return GL_StandInForTexels(texture);
    // Empty texels are let through here; GL_UploadTexels returns at once and the record stays as
    // mfDescribe left it.
    GL_UploadTexels(texture, std::move(texels));
}

void GL_UploadIndices(SGLTexture& texture) {
    if (!GL_CanUpload()) return;
    // Mip-maps made here decide whether later updates can have any, because sUpdateLevels asks for
    // mHasMips.
    const bool withMips = gl_MipProcedures.mInt && !(texture.mFlags & TF_NOMIPS);
    if (!(texture.mFlags & TF_PALETTED)) {
        if (const uint8_t* texels = ExpandThroughPalette(texture, texture.Data))
            sUploadColors(texture, texels, sComponents(texture.mFlags), withMips);
        return;
    }

    // In EXT_paletted_texture the colour table belongs to the texture object, so the bind has to
    // come before it.
    GL_BindTexture(texture, 0);
    gGL.glColorTableEXT(GL_TEXTURE_2D, GL_RGBA, kPaletteColors, gTexUploadFormat, GL_UNSIGNED_BYTE,
                        texture.mPalette);
    // The alignment is context state and is not set back here. sUpdateLevels sends rows of indices
    // too, without setting it itself.
    gGL.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // the rows of the last levels are shorter than a word
    const CMipChain chain(texture.Data, texture.mWidth, texture.mHeight, PaletteMipRule(texture));
    sFinishUpload(texture, sUploadLevels(chain, withMips, GL_COLOR_INDEX8_EXT, GL_COLOR_INDEX),
                  texture.mFlags & TF_LINEAR);
}

void GL_UploadBlank(SGLTexture& texture) {
    // Zero in every byte makes alpha zero as well. If the memory for it is refused, no image is
    // uploaded.
    const CTexels black = CTexels::Filled(0, texture.mWidth, texture.mHeight);
    if (black && GL_CanUpload())
        sUploadColors(texture, black.Bytes(), sInternalFormat(texture.mFlags), false);
}

void CRender3DOpenGL::mfUpdateTexRect(int bind, void* pixels, int width, int height, int, int) {
    // The id is bound even when no record has it. For a record that has it, the texels count as
    // unpaletted, so a TF_PALETTED texture keeps its old image.
    GL_SetTexture(bind);
    if (SGLTexture* texture = GL_TextureWithId(bind))
        mfUpdateTexImage(texture, pixels, width, height, 0, ETT_Base, 0);
}

void CRender3DOpenGL::mfUpdateTexImage(STexPic* record, void* pixels, int width, int height, int, int type,
                                       int paletted) {
    if (!record) return;
    SGLTexture& texture = AsGLTexture(*record);
    // Binding comes before the checks, so the texture is current for the caller even when the
    // update is refused.
    GL_SetTexture(texture.mBind);
    if (!sTakesUpdate(texture, pixels, width, height)) return;

    const auto* bytes = static_cast<const uint8_t*>(pixels);
    const bool whole = width == texture.mWidth && height == texture.mHeight;
    if (texture.mFlags & TF_PALETTED) {
        // A paletted texture ignores texels that are not indices.
        if (paletted) sUpdateLevels(texture, bytes, width, height, PaletteMipRule(texture));
    } else if (type == ETT_Bump) {
        // The pixels are heights here, one byte each. A partial update, or one with
        // gl_MipProcedures off, rewrites level 0 only and leaves the texture on linear filtering.
        const bool withMips = gl_MipProcedures.mInt && texture.mHasMips && whole;
        GL_UploadNormalMap(bytes, width, height, withMips, true);
        sUseMips(texture, withMips);
    } else {
        // A paletted procedure may draw in a texture that was not asked to stay paletted.
        if (paletted) bytes = whole ? ExpandThroughPalette(texture, bytes) : nullptr;
        if (bytes) sUpdateLevels(texture, bytes, width, height, {.filter = EMipFilter::Box});
    }
}

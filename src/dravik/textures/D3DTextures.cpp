#include "dravik/textures/D3DTextures.h"

#include <cstring>
#include <utility>

#include "dravik/D3DVariables.h"
#include "dravik/Render3DD3D.h"
#include "dravik/textures/LevelStore.h"
#include "dravik/textures/SplineResample.h"
#include "effectors/BackEndLink.h"
#include "effectors/EffectorStore.h"
#include "effectors/RenderVariables.h"
#include "engine_link/Services.h"
#include "foundation/Text.h"
#include "foundation/images/TextureImage.h"
#include "frontend/StatusPage.h"
#include "pipeline/textures/ProcTexture.h"
#include "pipeline/textures/TextureLoad.h"
#include "pipeline/textures/TextureSearch.h"
#include "pipeline/textures/TextureSize.h"
#include "pipeline/textures/TextureStats.h"

namespace {

/// From this value of r_TexResampleType on, pack textures are resized with the spline.
constexpr int kSplineResampling = 2;

SD3DTexture* sOpenRecord(int slot, STextureRequest request, ETextureOrigin origin) {
    if (request.bind == 0) request.bind = slot + 1;
    auto* texture = OpenTextureRecord<SD3DTexture>(slot, request, origin);
    if (texture) texture->mBindType = request.type;
    return texture;
}

void sReportUnknownDxt(const char* key, uint32_t) {
    gLog->mfMessage(LOG_WARNING, " Unknown DXT format for '%s'\n", key);
}

/// Heights can be added to a texture in colour, unless its 8-bit levels are taken; colour cannot be added.
/// A texture that was not found serves either kind; one that stands in for want of memory, only its own.
bool sServesAsBumpMap(const STextureRecord& texture) {
    if (texture.eOrigin == ETextureOrigin::Refused) return texture.mfIsAskedAsBumpMap();
    return texture.mfIsStandIn() || !(texture.mFlags & kStorageFlags);
}
bool sServesInColor(const STextureRecord& texture) {
    return texture.eOrigin == ETextureOrigin::StandIn || !texture.mfIsAskedAsBumpMap();
}

/// Pixels that are missing for want of memory fail the load, which reports that; missing for any other
/// reason, they are a fault.
bool sHasPixels(const void* pixels) {
    return pixels || (!RefusedDuringTextureLoad() && D3D_AssertPixels(pixels));
}

/// Makes the surfaces now and not in the first frame. The stages of the bump pass are left empty.
void sFirstBind(const SD3DTexture& texture, int type) {
    gRendererD3D->mfBindTexture(texture.mBind, type);
    if (type == ETT_Bump || type == ETT_Env) gRendererD3D->mfBindTexture(0, type);
}

void sStoreHeights(SD3DTexture& texture, const CTexels& texels, uint32_t flags, bool withMips) {
    const CByteBuffer heights = ExtractHeightChannel(texels.Data(), texels.Width(), texels.Height(), flags);
    if (sHasPixels(heights.Data())) D3D_SetPicImage(texture, heights.Data(), ETT_Bump, withMips);
}

/// Stores an image, as heights for a bump map, and binds it.
void sStoreTexels(SD3DTexture& texture, CTexels texels, uint32_t flags, bool isProcedure = false) {
    if (!sHasPixels(texels.Data())) return;
    texture.mWidth = texels.Width();
    texture.mHeight = texels.Height();

    const int type = texture.mBindType;
    const bool withMips = D3D_NeedMips(type, isProcedure, texture.mFlags);
    if (type == ETT_Bump) {
        sStoreHeights(texture, texels, flags, withMips);
    } else if (!gNoRender) {
        texels.SwapRedAndBlue();
        D3D_SetPicImage(texture, texels.Bytes(), type, withMips);
    }
    sFirstBind(texture, type);
}

/// Gives a texture that was loaded in colour its heights too.
void sAddHeights(const STexPic& record, uint32_t flags) {
    SD3DTexture* texture = TextureForBind(record.mBind);
    if (!texture || texture->mMips8.Count() != 0 || texture->mMips32.Count() == 0) return;
    const CTexels texels =
        TexelsOfCaller(texture->mMips32.TopLevel(), texture->mWidth, texture->mHeight, 0, true);
    if (!texels) return;
    sStoreHeights(*texture, texels, flags, D3D_NeedMips(ETT_Bump, false, flags));
    sFirstBind(*texture, ETT_Bump);
}

STextureSize sDeviceSize(const SSourceImage& image, uint32_t flags, bool mayHalve) {
    return ChooseTextureSize({image.width, image.height}, flags,
                             {.roundDown = d3d_Round_Down.mInt != 0,
                              .square = d3d_SquareTextures.mInt != 0,
                              .squareDown = false,
                              .mayHalve = mayHalve});
}

CTexels sResizeWithSpline(const CTexels& texels, STextureSize size) {
    CTexels resized(size.width, size.height);
    const bool done = resized && ImageResampleSpline(texels.Bytes(), texels.Width(), texels.Height(),
                                                     resized.Bytes(), size.width, size.height);
    return done ? std::move(resized) : CTexels();
}

void sStorePackImage(SD3DTexture& texture, const SSourceImage& image, uint32_t flags) {
    CTexels texels = ExpandImage(image, flags);
    if (texels) {
        texture.mfKeepAlphaPlane(texels, flags);
        if (NeedsSoftwareGamma(flags)) texels.MapColors(gRendererD3D->mfGetGammaTable());
        const STextureSize size = sDeviceSize(image, flags, true);
        const bool spline =
            r_TexResampleType.mInt >= kSplineResampling && size != STextureSize{image.width, image.height};
        texels = spline ? sResizeWithSpline(texels, size) : ResizeTexels(std::move(texels), size);
    }
    sStoreTexels(texture, std::move(texels), flags);
}

/// Image files get neither gamma, nor the resolution settings, nor the spline.
void sStoreFileImage(SD3DTexture& texture, const SSourceImage& image, uint32_t flags) {
    CTexels texels = ExpandImage(image, flags);
    sStoreTexels(texture, ResizeTexels(std::move(texels), sDeviceSize(image, flags, false)), flags);
}

void sStoreFoundImage(SD3DTexture& texture, const SFoundImage& found, uint32_t flags) {
    texture.mfDescribe(found.image);
    if (!found.image.IsCompressed()) {
        (found.fromPack ? sStorePackImage : sStoreFileImage)(texture, found.image, flags);
    } else if (!gNoRender) {
        D3D_SetPicDXT(texture, found.image, texture.mBindType);
        sFirstBind(texture, texture.mBindType);
    }
}

/// While closed for a restart, the records stay in use, and the next open makes their surfaces again.
STexPic* sKeptTexture(const char* name, int type) {
    if (!name) return nullptr;
    const STextureName parts(name);
    return parts.fits ? FindTexture(parts.key, type == ETT_Bump ? sServesAsBumpMap : sServesInColor)
                      : nullptr;
}

STexPic* sLoadInto(int slot, const STextureName& name, uint32_t flags, int type, int bind) {
    const SFoundImage found =
        FindTextureImage(name, {MayLoadCompressed(type), sReportUnknownDxt, "AllImagesDDS"});
    // A pack without the palette gives nothing; a palette that memory was refused for, a stand-in.
    if (found.result == EPackResult::NoPalette && !RefusedDuringTextureLoad()) return nullptr;
    SD3DTexture* texture =
        sOpenRecord(slot, {name.key, name.member, found.source, flags, type, bind}, ETextureOrigin::File);
    if (!texture) return nullptr;

    if (found.result == EPackResult::Loaded)
        sStoreFoundImage(*texture, found, flags);
    else
        texture->mfBecomeStandIn();
    return texture;
}

}  // namespace

STexPic* D3D_LoadTexture(const char* name, uint32_t flags, int type, int bind, int slot) {
    if (!name) {
        gLog->mfError("D3D_LoadTexture: NULL name");
        return nullptr;
    }
    const STextureName parts(name);
    SSlotChoice choice = ChooseTextureSlot("D3D_LoadTexture", parts.key, slot,
                                           type == ETT_Bump ? sServesAsBumpMap : sServesInColor);
    // Loaded as it was first asked for, before this request's heights are added.
    STextureRequest first = {.flags = flags, .type = type, .bind = bind};
    if (const STextureRecord* refused = TakeRefusedTexture(choice))
        first = {.flags = refused->mLoadFlags, .type = refused->mLoadType, .bind = refused->mLoadBind};
    return LoadTexture(parts.key, choice.slot, EOnRefusal::StandIn, D3D_ReleaseTexture, [&] {
        STexPic* texture = choice.slot < 0
                               ? choice.loaded
                               : sLoadInto(choice.slot, parts, first.flags, first.type, first.bind);
        if (texture && type == ETT_Bump) sAddHeights(*texture, flags);
        return texture;
    });
}

STexPic* D3D_LoadProcTexture(const char* name, uint32_t flags, int type, int bind, int slot) {
    if (!name) return nullptr;
    const SSlotChoice choice = ChooseTextureSlot("D3D_LoadProcTexture", name, slot, IsProcTexture);
    if (choice.slot < 0) return choice.loaded;

    // A procedure draws into the texture's indices, so no other texture may stand in for it.
    return LoadTexture(name, choice.slot, EOnRefusal::Fail, D3D_ReleaseTexture, [&]() -> STexPic* {
        const auto source = LoadProcTextureSource(name);
        if (!source) return nullptr;
        if (type == ETT_Bump) flags &= ~TF_PALETTED;  // the heights take the 8-bit levels
        SD3DTexture* texture =
            sOpenRecord(choice.slot, {name, source->member, source->packName, flags, type, bind},
                        ETextureOrigin::Procedure);
        if (!texture || !AttachProcImage(*texture, source->image, true)) return nullptr;

        if (texture->mFlags & TF_PALETTED) {
            D3D_SetPicImage(*texture, texture->Data, type, false);
            sFirstBind(*texture, type);
        } else {
            CTexels texels(texture->mWidth, texture->mHeight);
            if (texels)
                ExpandIndices(texture->Data, texels.Pixels().size(), source->image.palette.data(),
                              texels.Data());
            sStoreTexels(*texture, std::move(texels), flags, true);
        }
        return texture;
    });
}

STexPic* D3D_BuildLightImage(const char* name, int width, int height, uint32_t flags, const uint8_t* texels,
                             int type) {
    if (!name || !IsTextureSize(width, height)) return nullptr;
    const SSlotChoice choice = ChooseTextureSlot("D3D_BuildLightImage", name, -1);
    if (choice.slot < 0) return choice.loaded;

    // A caller that made its own image takes NULL for failure.
    return LoadTexture(name, choice.slot, EOnRefusal::Fail, D3D_ReleaseTexture, [&]() -> STexPic* {
        SD3DTexture* texture = sOpenRecord(choice.slot, {name, name, "", flags & ~kStorageFlags, type, 0},
                                           ETextureOrigin::Texels);
        if (!texture) return nullptr;
        texture->mfSetSize(width, height);
        sStoreTexels(*texture, texels ? TexelsOfCaller(texels, width, height, flags, true) : CTexels(),
                     flags);
        return texture;
    });
}

STexPic* D3D_UploadImage(const CImageFile* image, const char* name, const char* source, uint32_t flags,
                         int type) {
    const STextureName parts(name);
    if (STexPic* loaded = FindTexture(parts.key); loaded && std::strcmp(loaded->mName, parts.key) == 0)
        return loaded;
    const int slot = FindFreeTextureSlot(parts.key);
    if (slot < 0) {
        gLog->mfMessage(LOG_WARNING, "D3D_UploadImage: too many textures");
        return nullptr;
    }

    // The record has no full name, so no request could load the image into it: without memory, the sequence
    // that asked goes on without this image.
    return LoadTexture(parts.key, slot, EOnRefusal::Fail, D3D_ReleaseTexture, [&]() -> STexPic* {
        const auto converted = ConvertImage(*image);
        SD3DTexture* texture =
            converted ? sOpenRecord(slot, {"", parts.key, source, 0, type, 0}, ETextureOrigin::Texels)
                      : nullptr;
        if (!texture) return nullptr;
        texture->mfDescribe(*converted);
        sStoreFileImage(*texture, *converted, flags);
        return texture;
    });
}

STexPic* BackEndUploadImage(CImageFile* image, const char* name, const char* source, uint32_t flags,
                            int type) {
    return D3D_UploadImage(image, name, source, flags, type);
}

STexPic* CRender3DD3D::mfLoadTexture(const char* name, uint32_t flags, int type) {
    // Between a restart's close and the next open, an effector compiled for a loading screen still finds
    // the textures that the restart kept.
    if (!mfCanMakeTextures()) return sKeptTexture(name, type);
    return D3D_LoadTexture(name, flags, type, 0, -1);
}

STexPic* CRender3DD3D::mfLoadProcTexture(const char* name, uint32_t flags, int bind, int type) {
    return mfCanMakeTextures() ? D3D_LoadProcTexture(name, flags, type, bind, -1) : nullptr;
}

STexPic* CRender3DD3D::mfBuildLightImage(const char* name, int width, int height, uint32_t flags,
                                         void* pixels, int type) {
    if (!mfCanMakeTextures()) return nullptr;
    return D3D_BuildLightImage(name, width, height, flags, static_cast<const uint8_t*>(pixels), type);
}

void CRender3DD3D::mfPrintTexStats() {
    PrintTextureCount();
    PrintStatusLine("Used %d (0x%x) Total VideoMemory\n", mVideoMemory, mVideoMemory);
    PrintStatusLine("Used %d Total Effectors\n\n", gNumEffectors);
    PrintCopyEffectorCount();
}

/*
 * Finds textures by name in the shared table and makes the ones that are not there, from packs,
 * image files, procedures or texels in memory. The loaders share one path: choose a slot, return
 * the record if the name is already loaded, or else run a lambda under LoadTexture that opens the
 * record and uploads the image. The policy passed to LoadTexture says what is given when memory is
 * refused. Each record notes its origin, from which a restart decides how to make the image again.
 * The CRender3DOpenGL members at the end are thin entries to these functions.
 */
#include "ossel/textures/GLTextures.h"

#include <utility>

#include "effectors/BackEndLink.h"
#include "effectors/EffectorStore.h"
#include "foundation/Text.h"
#include "frontend/Light.h"
#include "frontend/StatusPage.h"
#include "ossel/Render3DOpenGL.h"
#include "ossel/textures/GLUpload.h"
#include "ossel/textures/UsedTextureLog.h"
#include "pipeline/textures/ProcTexture.h"
#include "pipeline/textures/TextureLoad.h"
#include "pipeline/textures/TextureSearch.h"
#include "pipeline/textures/TextureStats.h"

namespace {

// The request is taken by value so that a bind of 0 can be filled in here: slot 3 becomes GL name
// 259. Other binds pass through unchanged.
SGLTexture* sOpenRecord(int slot, STextureRequest request, ETextureOrigin origin) {
    if (request.bind == 0) request.bind = slot + kFirstTextureId;
    return OpenTextureRecord<SGLTexture>(slot, request, origin);
}

void sReportUnknownDxt(const char* key, uint32_t fourCC) {
    gLog->mfMessage(LOG_WARNING, " Unknown DXT format (%d) for '%s'\n", int(fourCC), key);
}

/// A bump map is uploaded as normals, so it cannot share the record of the same picture in colour.
bool sIsBumpMap(const STextureRecord& texture) {
    return texture.mfIsAskedAsBumpMap();
}

// Together with sIsBumpMap this splits the records of one name in two, so a lookup for one kind
// passes over the other.
bool sIsInColor(const STextureRecord& texture) {
    return !sIsBumpMap(texture);
}

/// Without memory for the texels or for the copy kept for a restart, the record becomes a stand-in.
void sKeepAndUpload(SGLTexture& texture, CTexels texels) {
    // The copy has to be taken before the upload, which is given the texels by move.
    if (texels) texture.mKeptTexels = CTexels::CopyOf(texels.Data(), texels.Width(), texels.Height());
    if (!texture.mKeptTexels) return GL_StandInForTexels(texture);
    // Set only once the copy exists, since a reload after a restart uploads from that copy.
    texture.eOrigin = ETextureOrigin::Texels;
    GL_UploadTexels(texture, std::move(texels));
}

STexPic* sLoadInto(int slot, const STextureName& name, uint32_t flags, int type, int bind) {
    // The image is looked up before a record is opened, so a missing palette returns without
    // having touched the slot.
    const SFoundImage found = FindTextureImage(name, {MayLoadCompressed(type), sReportUnknownDxt, ""});
    // A pack without the palette gives nothing; a palette that memory was refused for, a stand-in.
    if (found.result == EPackResult::NoPalette && !RefusedDuringTextureLoad()) return nullptr;
    SGLTexture* texture =
        sOpenRecord(slot, {name.key, name.member, found.source, flags, type, bind}, ETextureOrigin::File);
    if (!texture) return nullptr;

    if (found.result == EPackResult::Loaded)
        GL_UploadSourceImage(*texture, found.image);
    else
        texture->mfBecomeStandIn();
    return texture;
}

}  // namespace

SGLTexture* GL_TextureWithId(int id) {
    const auto ownerIn = [id](int slot) {
        auto* texture = static_cast<SGLTexture*>(TextureForNum(slot));
        return texture && texture->mInUse && texture->mBind == id && !texture->mfIsStandIn() ? texture
                                                                                             : nullptr;
    };
    if (id <= 0) return nullptr;
    // Tries the slot that the default numbering implies, so id 259 looks in slot 3. The scan after
    // it finds textures whose loader was given a GL name of its own.
    SGLTexture* owner = ownerIn(id - kFirstTextureId);
    for (int slot = 0; !owner && slot < gNumTextures; ++slot) owner = ownerIn(slot);
    return owner;
}

STexPic* GL_LoadTexture(const char* name, uint32_t flags, int bind, int slot, int type) {
    if (!name) {
        gLog->mfError("GL_LoadTexture: NULL name");
        return nullptr;
    }
    // Comes before the lookup, so requests for textures already loaded are noted too.
    NoteUsedTexture(name);
    const STextureName parts(name);
    SSlotChoice choice =
        ChooseTextureSlot("GL_LoadTexture", parts.key, slot, type == ETT_Bump ? sIsBumpMap : sIsInColor);
    // A stand-in for want of memory is loaded as it was first asked for, into the record that others hold.
    if (const STextureRecord* refused = TakeRefusedTexture(choice)) {
        // The first request's flags and bind replace the caller's, because the record is already
        // held by others under those terms. The lambda below captures by reference and so sees the
        // replaced values.
        flags = refused->mLoadFlags;
        bind = refused->mLoadBind;
    }
    // No slot means there is nothing to load: the result is the texture that was found, or NULL
    // when there is none to give.
    if (choice.slot < 0) return choice.loaded;
    return LoadTexture(parts.key, choice.slot, EOnRefusal::StandIn, GL_ReleaseTexture,
                       [&] { return sLoadInto(choice.slot, parts, flags, type, bind); });
}

STexPic* GL_LoadProcTexture(const char* name, uint32_t flags, int bind, int slot) {
    if (!name) return nullptr;
    // IsProcTexture keeps an ordinary texture of the same name from being returned as one that a
    // procedure can draw in.
    const SSlotChoice choice = ChooseTextureSlot("GL_LoadProcTexture", name, slot, IsProcTexture);
    if (choice.slot < 0) return choice.loaded;

    // A procedure draws into the texture's indices, so no other texture may stand in for it.
    return LoadTexture(name, choice.slot, EOnRefusal::Fail, GL_ReleaseTexture, [&]() -> STexPic* {
        const auto source = LoadProcTextureSource(name);
        if (!source) return nullptr;
        SGLTexture* texture =
            sOpenRecord(choice.slot, {name, source->member, source->packName, flags, ETT_Base, bind},
                        ETextureOrigin::Procedure);
        // The procedure image is attached before GL_UploadIndices, which is given nothing but the
        // record. The last argument tells whether uploads put blue first.
        if (!texture || !AttachProcImage(*texture, source->image, GL_UploadsBlueFirst())) return nullptr;
        GL_UploadIndices(*texture);
        return texture;
    });
}

STexPic* GL_BuildTexImage(const char* name, int width, int height, uint32_t flags, const uint8_t* texels,
                          int type) {
    if (!name || !IsTextureSize(width, height)) return nullptr;
    // Any stand-in gives way to the texels, and one for want of memory also to a reservation.
    if (texels) DropStandIn(name);
    SSlotChoice choice = ChooseTextureSlot("GL_BuildTexImage", name, -1);
    TakeRefusedTexture(choice);
    if (choice.slot < 0) return choice.loaded;

    return LoadTexture(name, choice.slot, EOnRefusal::StandInOrNull, GL_ReleaseTexture, [&]() -> STexPic* {
        // The record is opened without the caller's storage flags, while TexelsOfCaller below
        // still gets the flags as passed. The origin starts as Reserved and becomes Texels in
        // sKeepAndUpload.
        SGLTexture* texture = sOpenRecord(choice.slot, {name, name, "", flags & ~kStorageFlags, type, 0},
                                          ETextureOrigin::Reserved);
        if (!texture) return nullptr;
        // A reservation gets its size as well, and is returned without an image when `texels` is
        // NULL.
        texture->mfSetSize(width, height);
        if (texels)
            sKeepAndUpload(*texture, TexelsOfCaller(texels, width, height, flags, GL_UploadsBlueFirst()));
        return texture;
    });
}

// `image` is dereferenced without a test when the name is not loaded yet, so it must not be NULL.
STexPic* UploadImage(const CImageFile* image, const char* name, const char* source, uint32_t flags,
                     int type) {
    const STextureName parts(name);
    SSlotChoice choice = {FindTexture(parts.key)};
    TakeRefusedTexture(choice);
    if (choice.loaded) return choice.loaded;
    // A slot already in `choice` is kept, and a free one is looked for only without it.
    if (choice.slot < 0) choice.slot = FindFreeTextureSlot(parts.key);
    if (choice.slot < 0) {
        gLog->mfMessage(LOG_WARNING, "UploadImage: too many textures");
        return nullptr;
    }

    return LoadTexture(
        parts.key, choice.slot, EOnRefusal::StandInOrNull, GL_ReleaseTexture, [&]() -> STexPic* {
            const auto converted = ConvertImage(*image);
            // An image of no known kind gives nothing; one that memory was refused for, a stand-in.
            if (!converted && !RefusedDuringTextureLoad()) return nullptr;
            SGLTexture* texture = sOpenRecord(choice.slot, {parts.key, parts.key, source, flags, type, 0},
                                              ETextureOrigin::Reserved);
            // After a refusal the opened record is returned without an image, and LoadTexture
            // deals with it by the StandInOrNull policy.
            if (!texture || !converted) return texture;
            texture->mfDescribe(*converted);
            // Expansion goes by the flags of the record after mfDescribe, not by the `flags`
            // argument.
            sKeepAndUpload(*texture, ExpandImage(*converted, texture->mFlags));
            return texture;
        });
}

STexPic* BackEndUploadImage(CImageFile* image, const char* name, const char* source, uint32_t flags,
                            int type) {
    return UploadImage(image, name, source, flags, type);
}

// Only opens the record and sets its size; no image is uploaded and LoadTexture is not involved.
// When the name is already loaded, that record is returned and `width`, `height` and `bind` are
// ignored.
STexPic* CLight::mfBuildTexImage(const char* name, int width, int height, int bind) {
    DropStandIn(name);
    const SSlotChoice choice = ChooseTextureSlot("CLight::mfBuildTexImage", name, -1);
    if (choice.slot < 0) return choice.loaded;

    // The prefix, compared without regard to case, marks the texture as a lightmap.
    // GL_SetTextureFilter then leaves its filters alone.
    const uint32_t flags = StartsWithNoCase(name, "$lightmap") ? uint32_t(TF_LIGHTMAP) : 0;
    SGLTexture* texture =
        sOpenRecord(choice.slot, {name, name, "", flags, ETT_Base, bind}, ETextureOrigin::Reserved);
    if (texture) texture->mfSetSize(width, height);
    return texture;
}

STexPic* CRender3DOpenGL::mfLoadTexture(const char* name, uint32_t flags, int type) {
    // Between a restart's close and the next open, an effector compiled for a loading screen still finds
    // the textures that the restart kept.
    if (!mfCanMakeTextures()) return GL_FindKeptTexture(name, type == ETT_Bump ? sIsBumpMap : sIsInColor);
    return GL_LoadTexture(name, flags, 0, -1, type);
}

// Unlike mfLoadTexture, gives NULL while textures cannot be made, even if a restart kept one of
// that name. The last argument is ignored.
STexPic* CRender3DOpenGL::mfLoadProcTexture(const char* name, uint32_t flags, int bind, int) {
    return mfCanMakeTextures() ? GL_LoadProcTexture(name, flags, bind, -1) : nullptr;
}

STexPic* CRender3DOpenGL::mfBuildLightImage(const char* name, int width, int height, uint32_t flags,
                                            void* pixels, int type) {
    return GL_BuildTexImage(name, width, height, flags, static_cast<const uint8_t*>(pixels), type);
}

void CRender3DOpenGL::mfPrintTexStats() {
    PrintTextureCount();
    PrintStatusLine("Used %d Total Effectors\n", gNumEffectors);
    PrintCopyEffectorCount();
}

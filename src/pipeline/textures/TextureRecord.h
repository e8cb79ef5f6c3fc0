#pragma once

// The life of a record in the texture table, as far as both back ends share it.

#include "engine_link/Memory.h"
#include "frontend/TextureTable.h"
#include "pipeline/textures/SourceImage.h"

/// Any of these flags keeps a texture from getting mip-maps.
inline constexpr uint32_t kNoMipFlags = TF_LINEAR | TF_NOMIPS | TF_TRUECOLOR;

enum class ETextureOrigin {
    None,       ///< Nothing is known from which to make it again.
    File,       ///< Loaded by name.
    StandIn,    ///< Looked for by name and not found: it shows the texture of slot 0 and owns nothing.
    Refused,    ///< A stand-in for want of memory: the next request for its name loads it into this record.
    Procedure,  ///< Loaded by name, as palette and indices.
    Texels,     ///< Made from a caller's image.
    Reserved,   ///< Only a record; the caller uploads the image.
};

/// What a texture was asked for with. The head's fields can differ: loading adds flags, and a stand-in has
/// those of slot 0.
struct STextureRequest {
    const char* name;
    const char* shortName;
    const char* source;
    uint32_t flags;
    int type;
    int bind;
};

/// The base of both back ends' records.
struct STextureRecord : STexPic {
    ETextureOrigin eOrigin;
    uint32_t mLoadFlags;
    int mLoadType;
    int mLoadBind;

    bool mfIsStandIn() const {
        return eOrigin == ETextureOrigin::StandIn || eOrigin == ETextureOrigin::Refused;
    }
    /// Whether it was asked for as a bump map, whose heights a texture in colour does not have. A stand-in
    /// for want of memory is loaded again as it was asked for, so it serves only requests of the same kind.
    bool mfIsAskedAsBumpMap() const { return mLoadType == ETT_Bump; }
    size_t mfTexelCount() const { return size_t(mWidth * mHeight); }
    const uint32_t* mfPalette() const { return reinterpret_cast<const uint32_t*>(mPalette); }

    /// Marks a cleared record in use, in `slot`, and raises gNumTextures above it. Long names are cut.
    void mfOpen(int slot, const STextureRequest& request, ETextureOrigin origin);
    /// Sets both the source size and the uploaded size.
    void mfSetSize(int width, int height);
    /// Takes size, format and average colour from an image, and the flag of its compression.
    void mfDescribe(const SSourceImage& image);
    /// Keeps the alpha of `texels` as the alpha plane, if `flags` have TF_ALPHA.
    void mfKeepAlphaPlane(const CTexels& texels, uint32_t flags);
    /// Takes over the description of slot 0, or that of an empty permanent 1 x 1 texture if there is none.
    void mfBecomeStandIn();
    /// Puts a released record back in use, as a stand-in for want of memory.
    void mfStandInForRefusal();
    /// Frees the side buffers and marks the record free. Its name and request stay, for a later reload.
    void mfClose();
};

/// Flags that say how a texture is stored, which a caller's plain texels cannot bear out.
inline constexpr uint32_t kStorageFlags = TF_DXT1 | TF_DXT3 | TF_DXT5 | TF_PALETTED;

/// A copy, with red first, of the texels from which a caller wants a texture made; black with TF_AUTOPROC.
CTexels TexelsOfCaller(const void* pixels, int width, int height, uint32_t flags, bool blueFirst);

using FTextureTest = bool (*)(const STextureRecord& texture);

/// The first texture in use, in slot order, of that name (cut as records hold names, in any case) that
/// passes `accept` if given. Only the records of gTextureNames whose names hash alike are compared.
STextureRecord* FindTexture(const char* name, FTextureTest accept = nullptr);

/// Before making a texture of the renderer's own: frees the stand-in that an earlier request for its name has
/// left, which would lead the image into slot 0. The new texture then gets that record.
void DropStandIn(const char* name);

/// A slot for a new texture: the free record of that name (the first, found through gTextureNames), else the
/// first that is empty or free. Free permanent records are spared while there is another, so they can come
/// back to their slots. -1 when full. The first empty or free slot comes from a walk over the slots that
/// compares no names and ends at the first empty slot or free ordinary record.
int FindFreeTextureSlot(const char* name);

struct SSlotChoice {
    STextureRecord* loaded = nullptr;  ///< The texture is there already; or else:
    int slot = -1;                     ///< where to load it, or -1 after an error.
};

/// Finds a texture or a slot for it. `wantedSlot` is used when it is not negative and is free or holds the
/// name. Errors go to the host's error operation, a full table in the name of `loader`.
SSlotChoice ChooseTextureSlot(const char* loader, const char* name, int wantedSlot,
                              FTextureTest accept = nullptr);

/// When `choice` found a texture that stands in for want of memory, it gives that record's slot instead, for
/// the caller to load the texture into the same record, and returns the record, which tells what it was
/// first asked for. NULL otherwise.
const STextureRecord* TakeRefusedTexture(SSlotChoice& choice);

/// Reports, once, that `size` bytes for `what` in the texture `name` were refused.
void ReportNoTextureMemory(const char* name, size_t size, const char* what);

/// Clears the record of a free slot, or of a stand-in for want of memory, making it if need be, and opens it.
/// NULL, reported, without memory.
template <class Record>
Record* OpenTextureRecord(int slot, const STextureRequest& request, ETextureOrigin origin) {
    constexpr const char* kTag = "new STexPic";
    if (!gTextures[slot]) gTextures[slot] = NewTagged<Record>(kTag);
    auto* record = static_cast<Record*>(gTextures[slot]);
    if (!record) {
        // A record that no request is to find has only its short name.
        ReportNoTextureMemory(*request.name ? request.name : request.shortName, sizeof(Record), kTag);
        return nullptr;
    }
    *record = Record{};
    record->mfOpen(slot, request, origin);
    return record;
}

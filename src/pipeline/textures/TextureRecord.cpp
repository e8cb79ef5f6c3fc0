#include "pipeline/textures/TextureRecord.h"

#include <algorithm>
#include <string_view>

#include "engine_link/Refusal.h"
#include "engine_link/Services.h"
#include "foundation/Path.h"
#include "foundation/Text.h"
#include "pipeline/textures/Dxt.h"
#include "pipeline/textures/TextureNames.h"

namespace {

/// Records hold long names cut, so they are compared cut.
bool sIsNamed(const STexPic& texture, std::string_view name) {
    return EqualNoCase(texture.mName, TextureKey(name));
}

// Clearing the pointer keeps a second mfClose from freeing the block again.
template <class T>
void sFree(T*& block) {
    MemFree(block);
    block = nullptr;
}

}  // namespace

void STextureRecord::mfOpen(int slot, const STextureRequest& request, ETextureOrigin origin) {
    CopyText(mName, request.name);
    // Takes the name from the record, so it must follow the copy.
    NoteTextureName(slot);
    CopyText(mShortName, request.shortName);
    CopyText(mSource, request.source);
    mInUse = 1;
    mSlot = slot;
    mFlags = mLoadFlags = request.flags;
    mType = mLoadType = request.type;
    mBind = mLoadBind = request.bind;
    mFormat = ETF_RGBA;
    // Not 0: the white texture stands in for missing lightmaps, and must not get page 0's light styles.
    mLightmapNum = -1;
    eOrigin = origin;
    // FindTexture stops at this count, so a record above it would not be found. Opening slot 9
    // when the count is 5 raises it to 10.
    gNumTextures = std::max(gNumTextures, slot + 1);
}

void STextureRecord::mfSetSize(int width, int height) {
    mWidth = mSrcWidth = width;
    mHeight = mSrcHeight = height;
}

void STextureRecord::mfDescribe(const SSourceImage& image) {
    mfSetSize(image.width, image.height);
    mFormat = image.format;
    mAvgColor = image.average;
    // Storage bits that came with the request are cleared, so the flags tell only how this image
    // is compressed.
    mFlags = (mFlags & ~kStorageFlags) | DxtFlag(image.format);
}

void STextureRecord::mfKeepAlphaPlane(const CTexels& texels, uint32_t flags) {
    // The old plane goes even when no new one is wanted, so it cannot outlive the texels it was
    // made from.
    sFree(mAlphaPlane);
    if (flags & TF_ALPHA) mAlphaPlane = MemAllocArray<uint8_t>(texels.Pixels().size(), "new");
    if (!mAlphaPlane) return;
    std::ranges::transform(texels.Pixels(), mAlphaPlane,
                           [](uint32_t pixel) { return PixelChannel(pixel, 3); });
}

void STextureRecord::mfBecomeStandIn() {
    eOrigin = ETextureOrigin::StandIn;
    const STexPic* model = gTextures[0];
    // Slot 0 may be this very record, or a free one, and then has no description to lend.
    if (!model || model == this || !model->mInUse) {
        mFlags = TF_PERMANENT;
        mfSetSize(1, 1);
        return;
    }
    mFlags = model->mFlags;
    mType = model->mType;
    mWidth = model->mWidth;
    mHeight = model->mHeight;
    mSrcWidth = model->mSrcWidth;
    mSrcHeight = model->mSrcHeight;
    mAvgColor = model->mAvgColor;
    mFormat = model->mFormat;
    mBind = model->mBind;
}

void STextureRecord::mfStandInForRefusal() {
    mInUse = 1;
    gNumTextures = std::max(gNumTextures, mSlot + 1);
    mfBecomeStandIn();
    // Must come last, since mfBecomeStandIn has just set the origin to StandIn.
    eOrigin = ETextureOrigin::Refused;
}

void STextureRecord::mfClose() {
    sFree(mPalette);
    sFree(Data);
    sFree(mMipPalette);
    sFree(mInversePalette);
    sFree(mAlphaPlane);
    // The flags were those of slot 0. If its TF_PERMANENT stayed, FindFreeTextureSlot would spare
    // this record as if it were permanent itself.
    if (mfIsStandIn()) mFlags = mLoadFlags;
    mInUse = 0;
}

CTexels TexelsOfCaller(const void* pixels, int width, int height, uint32_t flags, bool blueFirst) {
    // The caller's pixels are not read in this case.
    if (flags & TF_AUTOPROC) return CTexels::Filled(kOpaqueBlack, width, height);
    CTexels texels = CTexels::CopyOf(pixels, width, height);
    if (blueFirst) texels.SwapRedAndBlue();
    return texels;
}

STextureRecord* FindTexture(const char* name, FTextureTest accept) {
    const int slot = FirstTextureSlotNamed(name, gNumTextures, [accept](const STexPic& texture) {
        return texture.mInUse && (!accept || accept(static_cast<const STextureRecord&>(texture)));
    });
    return slot < 0 ? nullptr : static_cast<STextureRecord*>(gTextures[slot]);
}

const STextureRecord* TakeRefusedTexture(SSlotChoice& choice) {
    const STextureRecord* refused = choice.loaded;
    if (!refused || refused->eOrigin != ETextureOrigin::Refused) return nullptr;
    // The returned pointer is the record in the table, not a copy. OpenTextureRecord clears that
    // record in place, so the caller must read the old request first.
    choice = {nullptr, refused->mSlot};
    return refused;
}

void ReportNoTextureMemory(const char* name, size_t size, const char* what) {
    char operation[kMaxPath];
    FormatText(operation, "loading texture '%s'", name ? name : "");
    ReportMemoryRefused({size, what}, operation);
}

void DropStandIn(const char* name) {
    if (STextureRecord* texture = FindTexture(name); texture && texture->mfIsStandIn()) texture->mfClose();
}

int FindFreeTextureSlot(const char* name) {
    const int named =
        FirstTextureSlotNamed(name, MAX_TEXTURES, [](const STexPic& texture) { return !texture.mInUse; });
    if (named >= 0) return named;

    int firstPermanent = -1;
    // With slot 0 free but permanent, slot 1 in use and slot 2 free and ordinary, this gives 2;
    // were slot 2 in use as well and no other slot open, it would give 0.
    for (int slot = 0; slot < MAX_TEXTURES; ++slot) {
        const STexPic* texture = gTextures[slot];
        if (!texture || !(texture->mInUse || (texture->mFlags & TF_PERMANENT))) return slot;
        if (!texture->mInUse && firstPermanent < 0) firstPermanent = slot;
    }
    return firstPermanent;
}

SSlotChoice ChooseTextureSlot(const char* loader, const char* name, int wantedSlot, FTextureTest accept) {
    if (wantedSlot >= MAX_TEXTURES) {
        gLog->mfError("Error texture number for '%s'\n", name);
        return {};
    }
    if (wantedSlot >= 0) {
        auto* occupant = static_cast<STextureRecord*>(gTextures[wantedSlot]);
        if (!occupant || !occupant->mInUse) return {nullptr, wantedSlot};
        // An occupant of the right name is taken without asking `accept`. One of another name is
        // reported, and the search goes on as if no slot had been wanted.
        if (sIsNamed(*occupant, name)) return {occupant};
        gLog->mfError("Error custom texture definition for '%s'\n", name);
    }
    if (STextureRecord* loaded = FindTexture(name, accept)) return {loaded};

    const int slot = FindFreeTextureSlot(name);
    if (slot < 0) gLog->mfError("%s: too many textures", loader);
    return {nullptr, slot};
}

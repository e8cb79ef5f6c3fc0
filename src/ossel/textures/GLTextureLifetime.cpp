// The default textures, and what becomes of the texture table when the device closes and opens again.

#include <algorithm>
#include <utility>

#include "effectors/Evaluators.h"
#include "engine_link/Refusal.h"
#include "ossel/Render3DOpenGL.h"
#include "ossel/textures/GLBinding.h"
#include "ossel/textures/GLTextures.h"
#include "ossel/textures/GLUpload.h"
#include "ossel/textures/LightOGL.h"
#include "ossel/textures/NormalMap.h"
#include "pipeline/textures/ProcTexture.h"
#include "pipeline/textures/TextureNames.h"
#include "pipeline/textures/TextureRecord.h"
#include "pipeline/textures/TextureSearch.h"

namespace {

/// How many slots were in use when the textures were last freed.
int gSavedTexCount;

STexPic* sBuildFogTexture() {
    constexpr int kWidth = 256;
    constexpr int kHeight = 32;
    constexpr const char* kName = "T00/fog";
    CTexels ramp(kWidth, kHeight);
    // Without its ramp the record would have no image; fog passes go without a texture instead.
    if (!ramp) {
        ReportNoTextureMemory(kName, size_t(kWidth) * kHeight * sizeof(uint32_t), "texels");
        return nullptr;
    }
    for (int i = 0; i < kWidth * kHeight; ++i) {
        const float density = FogDensityLookup((i % kWidth + 0.5f) / kWidth, (i / kWidth + 0.5f) / kHeight);
        ramp.Data()[i] = PackPixel(255, 255, 255, uint32_t(255 * density));
    }
    STexPic* fog =
        GL_BuildTexImage(kName, kWidth, kHeight, TF_CLAMP | TF_PERMANENT | TF_ALPHA | TF_NOMIPS | TF_LINEAR,
                         ramp.Bytes(), ETT_Fog);
    if (!fog || !GL_CanUpload()) return fog;

    // Past the end of the ramp GL_CLAMP blends in the border, which must not thin the fog again.
    constexpr GLfloat kDensest[] = {1, 1, 1, 1};
    GL_SetTexture(fog->mBind);
    gGL.glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, kDensest);
    return fog;
}

void sCloseTexture(SGLTexture& texture) {
    const bool ownsObject = !texture.mfIsStandIn() || texture.mBind == texture.mLoadBind;
    if (ownsObject) GL_DeleteTexture(texture.mBind);
    texture.mClamped = false;
    texture.mfClose();
}

void sForget(SGLTexture& texture) {
    texture.eOrigin = ETextureOrigin::None;
    texture.mKeptTexels = {};
}

void sReloadFromTexels(SGLTexture& texture) {
    texture.mInUse = 1;
    gNumTextures = std::max(gNumTextures, texture.mSlot + 1);
    const CTexels& kept = texture.mKeptTexels;
    if (!kept) return GL_UploadBlank(texture);
    CTexels copy = CTexels::CopyOf(kept.Data(), kept.Width(), kept.Height());
    if (!copy) return GL_StandInForTexels(texture);
    GL_UploadTexels(texture, std::move(copy));
}

/// Effectors still point at the record and at its place in a sequence, so both stay.
void sReload(SGLTexture& texture) {
    const STextureRecord before = texture;
    switch (before.eOrigin) {
        case ETextureOrigin::File:
        case ETextureOrigin::StandIn:
        // The open is its next request: effectors kept over the restart, such as a font's, hold the record.
        case ETextureOrigin::Refused:
            GL_LoadTexture(before.mName, before.mLoadFlags, before.mLoadBind, before.mSlot, before.mLoadType);
            break;
        case ETextureOrigin::Procedure:
            GL_LoadProcTexture(before.mName, before.mLoadFlags, before.mLoadBind, before.mSlot);
            break;
        case ETextureOrigin::Texels:
        case ETextureOrigin::Reserved: sReloadFromTexels(texture); break;
        case ETextureOrigin::None: break;
    }
    texture.mNextInSequence = before.mNextInSequence;
}

void sReloadSaved(uint32_t requiredFlags) {
    for (int slot = 0; slot < gSavedTexCount; ++slot) {
        if (!gTextures[slot] || gTextures[slot]->mInUse) continue;
        SGLTexture& texture = AsGLTexture(*gTextures[slot]);
        if ((texture.mFlags & requiredFlags) == requiredFlags) sReload(texture);
    }
}

}  // namespace

void GL_LoadDefaultTextures() {
    // The open fails on a texture that memory was refused for, so the others are not asked for. Stand-ins
    // show slot 0, which is the no-texture picture's, and the table keeps its records for the next open: no
    // other texture may take the slot meanwhile.
    const size_t refusals = CountOfRefusals().mCount;
    const auto refused = [refusals] { return CountOfRefusals().mCount != refusals; };
    gRendererGL->mNoTexture = GL_LoadTexture("T00/notex", TF_PERMANENT, 0, -1, ETT_Base);
    if (refused()) return;
    gRendererGL->mWhiteTexture = GL_LoadTexture("T00/white", TF_PERMANENT, 0, -1, ETT_Base);
    if (refused()) return;
    gRendererGL->mFlareTexture = GL_LoadTexture("Lens/dot_r", TF_PERMANENT | TF_CLAMP, 0, -1, ETT_Base);
    if (refused()) return;
    gRendererGL->mFogTexture = sBuildFogTexture();
}

void GL_ReleaseTexture(STexPic& record) {
    SGLTexture& texture = AsGLTexture(record);
    if (texture.mInUse) sCloseTexture(texture);
    sForget(texture);
}

void GL_FreeTextures(bool everything) {
    gMemory->mfCheckpoint();
    for (int slot = 0; slot < MAX_TEXTURES; ++slot) {
        if (!gTextures[slot]) continue;
        SGLTexture& texture = AsGLTexture(*gTextures[slot]);
        if (!texture.mInUse) {
            // Too long gone to come back: it no longer holds its slot for a name.
            texture.mName[0] = '\0';
            NoteTextureName(slot);
            texture.mFlags = 0;
            sForget(texture);
            continue;
        }
        sCloseTexture(texture);
        const bool hasNoFile =
            texture.eOrigin == ETextureOrigin::Texels || texture.eOrigin == ETextureOrigin::Reserved;
        if (everything && hasNoFile) sForget(texture);
    }
    gSavedTexCount = std::exchange(gNumTextures, 0);
    FreeMipScratch();
    FreeExpansionScratch();
    FreeNormalMapScratch();
}

void GL_ReloadTextures() {
    if (gSavedTexCount == 0) return;
    sReloadSaved(0);
    GL_ReloadLightmaps();
    gSavedTexCount = 0;
}

STexPic* GL_FindKeptTexture(const char* name, FTextureTest accept) {
    if (!name) return nullptr;
    const STextureName parts(name);
    if (!parts.fits) return nullptr;
    const int slot = FirstTextureSlotNamed(parts.key, gSavedTexCount, [accept](STexPic& record) {
        const SGLTexture& texture = AsGLTexture(record);
        return texture.eOrigin != ETextureOrigin::None && (!accept || accept(texture));
    });
    return slot < 0 ? nullptr : gTextures[slot];
}

bool GL_ReloadPermanentTextures() {
    if (gSavedTexCount == 0) return false;
    sReloadSaved(TF_PERMANENT);
    gRendererGL->mFogTexture = sBuildFogTexture();
    return true;
}

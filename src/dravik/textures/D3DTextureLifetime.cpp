// The default textures, and freeing and rebuilding the texture table.

#include "dravik/Render3DD3D.h"
#include "dravik/textures/D3DBinding.h"
#include "dravik/textures/D3DTextureRecord.h"
#include "dravik/textures/D3DTextures.h"
#include "engine_link/Refusal.h"
#include "engine_link/Services.h"
#include "lumra/RenderState.h"
#include "lumra/TexProcedure.h"
#include "pipeline/textures/ProcTexture.h"

void D3D_LoadDefaultTextures() {
    constexpr uint32_t kPlain = TF_PERMANENT | TF_LINEAR | TF_NOMIPS;
    // The open fails on a texture that memory was refused for, so the others are not asked for. Stand-ins
    // show slot 0, which is the no-texture picture's, and the table keeps its records for the next open: no
    // other texture may take the slot meanwhile.
    const size_t refusals = CountOfRefusals().mCount;
    const auto refused = [refusals] { return CountOfRefusals().mCount != refusals; };
    gRendererD3D->mNoTexture = D3D_LoadTexture("T00/notex", TF_PERMANENT, ETT_Base, 0, -1);
    if (refused()) return;
    gRendererD3D->mWhiteTexture = D3D_LoadTexture("T00/white", kPlain, GS_BLEND_ALPHA, 0, -1);
    if (refused()) return;
    gRendererD3D->mFlareTexture = D3D_LoadTexture("Lens/dot_b", TF_PERMANENT, ETT_Base, 0, -1);
    if (refused()) return;
    gRendererD3D->mFogTexture = D3D_LoadTexture("T00/fog", kPlain | TF_ALPHA | TF_CLAMP, ETT_Fog, 0, -1);
}

void D3D_ReleaseTexture(STexPic& record) {
    SD3DTexture& texture = AsD3DTexture(record);
    D3D_ReleaseSurfaces(texture);
    texture.mMips32 = {};
    texture.mMips8 = {};
    texture.mfClose();
}

void D3D_FreeTextures() {
    gMemory->mfCheckpoint();
    CTexProcedure::mfClearAll();
    D3D_ReleaseTexSurfs();

    int lastKept = 0;
    for (int bind = 1; bind <= gNumTextures; ++bind) {
        SD3DTexture* texture = TextureForBind(bind);
        if (texture && (texture->mFlags & TF_KEEP))
            lastKept = bind;
        else if (texture)
            D3D_ReleaseTexture(*texture);
    }
    gNumTextures = lastKept;
    FreeMipScratch();
    FreeExpansionScratch();
}

void D3D_ReloadPermanentTextures() {
    for (STexPic* record : gTextures) {
        if (!record || record->mInUse || !(record->mFlags & TF_PERMANENT)) continue;
        const STextureRecord before = AsD3DTexture(*record);
        if (before.eOrigin == ETextureOrigin::File || before.mfIsStandIn())
            D3D_LoadTexture(before.mName, before.mLoadFlags, before.mLoadType, before.mLoadBind,
                            before.mSlot);
    }
}

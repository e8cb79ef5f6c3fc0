/*
 * Puts textures on the device's stages and skips calls that would change nothing. A bind picks a
 * stage, chooses the surface chain that suits the type, uploads it if it is stale, then sets
 * surface, mip filter and anisotropy. gStageCache mirrors the device, so code that changes those
 * states elsewhere has to be followed by D3D_ResetStageCache. The layer functions choose
 * mCurTexStage, which ordinary binds then read.
 */
#include "dravik/textures/D3DBinding.h"

#include <algorithm>

#include "dravik/D3DVariables.h"
#include "dravik/Render3DD3D.h"
#include "dravik/textures/SurfaceUpload.h"
#include "effectors/BackEndLink.h"
#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "engine_link/Services.h"
#include "foundation/ScalarMath.h"
#include "frontend/Light.h"
#include "lumra/EffectorLayer.h"
#include "lumra/TexProcedure.h"

namespace {

constexpr int kStages = 8;

/// What a stage of the device holds; a filter or anisotropy of 0 is unknown.
struct STexStageCache {
    IDirectDrawSurface7* surface;
    DWORD mipFilter;
    DWORD anisotropy;
};

// Zeroed entries match no real mip filter, as D3DTFP_NONE is 1, so the first bind after a reset
// sends its filters.
STexStageCache gStageCache[kStages];

IDirect3DDevice7& sDevice() {
    return *gRendererD3D->mDirect3DDevice7;
}

// With multitexturing, 9 becomes 7 and -1 becomes 0; without it, every request lands on stage 0.
int sUsableStage(int stage) {
    return gRendererD3D->mFeatures & RFT_MULTITEXTURE ? std::clamp(stage, 0, kStages - 1) : 0;
}

// The cache is updated even without a device, so surfaces can still be taken off their stages
// then.
void sSetSurface(int stage, IDirectDrawSurface7* surface) {
    if (gStageCache[stage].surface == surface) return;
    gStageCache[stage].surface = surface;
    if (gRendererD3D->mDirect3DDevice7) sDevice().SetTexture(DWORD(stage), surface);
}

void sSetMipFilter(int stage, bool hasMips) {
    const DWORD filter = hasMips ? D3D_MipFilter() : D3DTFP_NONE;
    if (gStageCache[stage].mipFilter == filter) return;
    gStageCache[stage].mipFilter = filter;
    sDevice().SetTextureStageState(DWORD(stage), D3DTSS_MIPFILTER, filter);
}

void sSetAnisotropy(int stage) {
    if (!(gRendererD3D->mFeatures & RFT_ANISOTROPIC)) return;
    const auto setting = DWORD(TruncToInt(r_Texture_Filter_Anisotropic.mFloat));
    // A setting of 4 asks for 8, or for 2 if that is the device's maximum; a setting of 0 gives 1,
    // which restores plain linear filtering.
    const DWORD level = setting == 0 ? 1 : std::min(2 * setting, DWORD(gRendererD3D->mMaxAnisotropy));
    if (level == 0 || gStageCache[stage].anisotropy == level) return;
    gStageCache[stage].anisotropy = level;
    sDevice().SetTextureStageState(DWORD(stage), D3DTSS_MAGFILTER,
                                   level == 1 ? D3DTFG_LINEAR : D3DTFG_ANISOTROPIC);
    sDevice().SetTextureStageState(DWORD(stage), D3DTSS_MINFILTER,
                                   level == 1 ? D3DTFN_LINEAR : D3DTFN_ANISOTROPIC);
    sDevice().SetTextureStageState(DWORD(stage), D3DTSS_MAXANISOTROPY, level);
}

void sBind(SD3DTexture& texture, int type, int stage, bool forBumpPass) {
    const STexFiller* filler = ChooseTexFiller(texture.mFlags, TexFamilyOfType(type));
    if (!filler) return gLog->mfError("Can't find best texture filler for '%s'", texture.mName);

    const SSurfaceChain& chain = texture.mChains[filler->mChain];
    // This also skips the filters, so a changed filter setting reaches the stage only when a bind
    // gets past this line.
    if (chain.mUpToDate && chain.mfTop() == gStageCache[stage].surface) return;

    const int levels = (texture.*filler->mLevels).Count();
    // A texture without levels, or one whose upload fails, empties the stage, so the previous
    // texture is not drawn in its place.
    if (levels == 0 || (!chain.mUpToDate && !UploadSurfaces(texture, *filler, stage, !forBumpPass)))
        return sSetSurface(stage, nullptr);
    // The top is read after the upload, which may have just made the surfaces.
    sSetSurface(stage, chain.mfTop());
    sSetMipFilter(stage, levels > 1);
    sSetAnisotropy(stage);
}

void sSetSecondStage(int colorOp, D3DTEXTUREOP alphaOp) {
    gRendererD3D->mfSetColorOp(ECO_Modulate, 0);
    gRendererD3D->mfSetColorOp(colorOp, 1);
    gRendererD3D->mfSetStageState(1, D3DTSS_ALPHAOP, alphaOp);
}

}  // namespace

void CRender3DD3D::mfBindTexture(int bind, int type) {
    const bool forBumpPass = type == ETT_Bump || type == ETT_Env;
    const int stage = sUsableStage(!forBumpPass       ? mCurTexStage
                                   : type == ETT_Bump ? kBumpStage
                                                      : kEnvironmentStage);
    // A bump or environment bind has its own stage, and sends the ordinary binds that follow back
    // to stage 0.
    if (forBumpPass) mCurTexStage = 0;
    if (!mDirect3DDevice7) return;

    if (SD3DTexture* texture = TextureForBind(bind))
        sBind(*texture, type, stage, forBumpPass);
    else
        sSetSurface(stage, nullptr);
}

// Stale chains are filled again at once, by binding each texture with its last type. Marking comes
// first, or the bind could find the chain up to date and upload nothing. The stages end up holding
// whichever textures were bound last.
int CRender3DD3D::mfInvalidateTextures() {
    for (int bind = 1; bind <= gNumTextures; ++bind) {
        SD3DTexture* texture = TextureForBind(bind);
        if (!texture || (texture->mFlags & TF_PERMANENT)) continue;
        texture->mfMarkChanged();
        mfBindTexture(texture->mBind, texture->mBindType);
    }
    return gNumTextures;
}

int D3D_BindLayerTexture(SEfStage* stage, int type, int stageNumber) {
    // Set before the texture is checked, so the stage becomes current even when 0 is returned.
    if (stageNumber >= 0) gRendererD3D->mCurTexStage = sUsableStage(stageNumber);
    const STexPic* texture = stage->mTexture;
    if (!texture) return 0;

    if (stage->mProcedure && r_TexProcedures.mInt) {
        stage->mProcedure->mfSetTexture(gAnimTime, stage, type);
        return 1;
    }
    // This has to precede the bind, because the bind is what uploads changed texels.
    if (stage->mIsLightmap && texture->mLightmapNum >= 0)
        gLight->mfRebuildQueued(texture->mLightmapNum, texture->mBind);
    gRendererD3D->mfBindTexture(texture->mBind, type);
    return 1;
}

int BackEndBindLayerTexture(SEfStage* stage, int bindKind, int unit) {
    return D3D_BindLayerTexture(stage, bindKind, unit);
}

int D3D_BindBumpLayer(SEfStage* stage, const SEfStage* firstStage, int regenerate) {
    const CTexProcedure* procedure = firstStage->mProcedure;
    // mfUpdateTexImage ends in a bind too, so both branches leave the bump stage set; without a
    // texture, bind 0 empties it.
    if (stage->mTexture && procedure && procedure->mImage && regenerate) {
        gRendererD3D->mfUpdateTexImage(stage->mTexture, procedure->mImage, procedure->mWidth,
                                       procedure->mHeight, 0, ETT_Bump, 0);
    } else {
        gRendererD3D->mfBindTexture(stage->mTexture ? stage->mTexture->mBind : 0, ETT_Bump);
    }
    return 1;
}

void D3D_BeginSecondStage() {
    gRendererD3D->mCurTexStage = sUsableStage(1);
    sSetSecondStage(ECO_Modulate, D3DTOP_SELECTARG2);
}

// Has to follow D3D_BeginSecondStage, or later ordinary binds would still go to stage 1.
void D3D_EndSecondStage() {
    gRendererD3D->mCurTexStage = 0;
    sSetSecondStage(ECO_None, D3DTOP_DISABLE);
}

D3DTEXTUREMIPFILTER D3D_MipFilter() {
    return !d3d_UseMipmapping.mInt ? D3DTFP_NONE : d3d_UseTrilinear.mInt ? D3DTFP_LINEAR : D3DTFP_POINT;
}

void D3D_ResetStageCache() {
    std::ranges::fill(gStageCache, STexStageCache{});
}

void D3D_ReleaseSurfaces(SD3DTexture& texture) {
    for (SSurfaceChain& chain : texture.mChains) {
        // The stages let go before the release; otherwise the cache would keep a dead pointer, and
        // a new surface at the same address would pass for one already set.
        for (int stage = 0; chain.mfTop() && stage < kStages; ++stage) {
            if (gStageCache[stage].surface == chain.mfTop()) sSetSurface(stage, nullptr);
        }
        chain.mfRelease();
    }
}

void D3D_ReleaseTexSurfs() {
    ReleaseStagingChains();
    for (int bind = 1; bind <= gNumTextures; ++bind) {
        if (SD3DTexture* texture = TextureForBind(bind)) D3D_ReleaseSurfaces(*texture);
    }
}

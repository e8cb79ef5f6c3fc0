/*
 * Writes a texture's levels into its surfaces through the filler's conversion routine. With
 * hardware, and if the caller allows it, the levels first go to a shared staging chain and are
 * then copied over in one call; otherwise the texture's own surfaces are locked and filled
 * directly. The outcome ends up in mUpToDate.
 */
#include "dravik/textures/SurfaceUpload.h"

#include "dravik/Render3DD3D.h"
#include "engine_link/Services.h"

namespace {

// A failure has released the device by the time this returns false, so callers must stop without
// touching a surface again.
bool sSucceeded(HRESULT result, const char* failure) {
    if (SUCCEEDED(result)) return true;
    gRendererD3D->mfError(failure, result);
    gLog->mfError("Texture management error");
    return false;
}

bool sFillLevels(const SSurfaceChain& chain, const CMipList& levels, const STexFiller& filler,
                 DWORD lockFlags) {
    for (const SMipLevel& level : levels.Levels()) {
        // The chain may have fewer levels than the list, and mLevels is filled only up to mCount.
        if (level.number >= chain.mCount) break;
        IDirectDrawSurface7* surface = chain.mLevels[level.number];
        auto locked = SizedRecord<DDSURFACEDESC2>();
        if (!sSucceeded(surface->Lock(nullptr, &locked, DDLOCK_WAIT | DDLOCK_NOSYSLOCK | lockFlags, nullptr),
                        "D3D Driver: Lock failed while loading system surface"))
            return false;
        filler.UploadMipmap(level, static_cast<uint8_t*>(locked.lpSurface), locked.lPitch);
        surface->Unlock(nullptr);
    }
    return true;
}

/// A managed texture is best written in one operation.
bool sCopyStaged(IDirectDrawSurface7* video, IDirectDrawSurface7* staging, int levels) {
    // With one level, only the top of the staging chain holds this texture's image, so just that
    // surface is copied. Load takes the mip levels along.
    if (levels == 1)
        return sSucceeded(video->Blt(nullptr, staging, nullptr, DDBLT_WAIT, nullptr), "Failed blt");
    return sSucceeded(gRendererD3D->mDirect3DDevice7->Load(video, nullptr, staging, nullptr, 0),
                      "Failed Load");
}

}  // namespace

bool UploadSurfaces(SD3DTexture& texture, const STexFiller& filler, int stage, bool allowStaging) {
    const STexPixelFormat& format = gRendererD3D->mPixelFormats[filler.mFormat];
    const CMipList& levels = texture.*filler.mLevels;
    SSurfaceChain& chain = texture.mChains[filler.mChain];
    // Surfaces are made only when there are none, so a change in the number of levels must release
    // them first, as D3D_SetPicImage does.
    if (!chain.mfTop()) chain = CreateVideoChain(format, texture, levels.Count(), stage);
    if (!chain.mfTop()) return false;

    const bool staged = allowStaging && gRendererD3D->mHardware;
    const SSurfaceChain staging =
        staged ? FindStagingChain(format, texture.mWidth, texture.mHeight) : SSurfaceChain{};
    // Without a staging chain the direct path takes over. A failed lock skips the copy, and a
    // failed staged upload is not tried again directly.
    chain.mUpToDate = staging.mfTop() ? sFillLevels(staging, levels, filler, 0) &&
                                            sCopyStaged(chain.mfTop(), staging.mfTop(), levels.Count())
                                      : sFillLevels(chain, levels, filler, DDLOCK_WRITEONLY);
    return chain.mUpToDate;
}

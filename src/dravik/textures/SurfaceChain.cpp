/*
 * Creates DirectDraw texture surfaces and collects their mip levels into chains. Video chains are
 * made for one texture and belong to the caller, while staging chains are kept in a table by
 * format and size and are shared. Both kinds start from sDescribeTexture, get their own caps added
 * and go through sCreateChain, which gives an empty chain when the surface cannot be created.
 */
#include "dravik/textures/SurfaceChain.h"

#include "dravik/Render3DD3D.h"
#include "dravik/device/GuardedCall.h"
#include "engine_link/Services.h"
#include "lumra/TArray.h"
#include "pipeline/textures/TextureRecord.h"

namespace {

constexpr DWORD kMipChainCaps = DDSCAPS_COMPLEX | DDSCAPS_MIPMAP;

struct STexSysSurf {
    const STexPixelFormat* format;
    int width;
    int height;
    SSurfaceChain chain;
};

TArray<STexSysSurf> gStagingChains;

DDSURFACEDESC2 sDescribeTexture(const STexPixelFormat& format, int width, int height) {
    auto description = SizedRecord<DDSURFACEDESC2>();
    description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    description.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
    description.dwWidth = DWORD(width);
    description.dwHeight = DWORD(height);
    description.ddpfPixelFormat = format.mPixelFormat;
    return description;
}

SSurfaceChain sCreateChain(DDSURFACEDESC2 description) {
    SSurfaceChain chain;
    IDirectDrawSurface7* level = nullptr;
    if (FAILED(gRendererD3D->mDirectDraw7->CreateSurface(&description, &level, nullptr))) return chain;

    // GetAttachedSurface adds a reference to the level it returns, which is dropped at once
    // because the top surface keeps the level alive. The walk ends when no further level is
    // attached: a full 4 x 4 chain yields 4 x 4, 2 x 2 and 1 x 1, so mCount is 3.
    while (level && chain.mCount < kMaxMipLevels) {
        chain.mLevels[chain.mCount++] = level;
        DDSCAPS2 nextLevel = {};
        nextLevel.dwCaps = DDSCAPS_TEXTURE | DDSCAPS_MIPMAP;
        if (FAILED(level->GetAttachedSurface(&nextLevel, &level))) break;
        level->Release();
    }
    return chain;
}

void sAttachPalette(IDirectDrawSurface7* surface, const STextureRecord& texture) {
    PALETTEENTRY entries[kPaletteColors];
    for (int i = 0; i < kPaletteColors; ++i) {
        const SColor8 blueFirst = texture.mPalette[i];
        // PALETTEENTRY is ordered red, green, blue, flags, so the record's b member goes into the
        // red place and r into the blue one. The flags byte carries alpha, which counts only with
        // DDPCAPS_ALPHA.
        entries[i] = {blueFirst.b, blueFirst.g, blueFirst.r, blueFirst.a};
    }
    const DWORD caps = DDPCAPS_8BIT | DDPCAPS_ALLOW256 | (texture.mPaletteAlpha ? DDPCAPS_ALPHA : 0);
    IDirectDrawPalette* palette = nullptr;
    if (FAILED(gRendererD3D->mDirectDraw7->CreatePalette(caps, entries, &palette, nullptr))) return;
    surface->SetPalette(palette);
    // The surface took its own reference in SetPalette, so from here the palette lives as long as
    // the surface needs it.
    palette->Release();
}

}  // namespace

// Releasing the top level frees the whole chain. The reset then clears the pointers to the lower
// levels as well as mUpToDate, so a second call does nothing.
void SSurfaceChain::mfRelease() {
    if (mfTop()) mfTop()->Release();
    *this = {};
}

SSurfaceChain CreateVideoChain(const STexPixelFormat& format, const STextureRecord& texture, int levels,
                               int stage) {
    DDSURFACEDESC2 description = sDescribeTexture(format, texture.mWidth, texture.mHeight);
    description.dwFlags |= DDSD_TEXTURESTAGE;
    description.dwTextureStage = DWORD(stage);
    if (levels > 1) description.ddsCaps.dwCaps |= kMipChainCaps;
    // Without a count DirectDraw makes every level down to 1 x 1, so the count is given only when
    // the texture stores fewer.
    if (levels > 1 && levels < CountMipLevels(texture.mWidth, texture.mHeight)) {
        // A level that nothing fills would show in the distance.
        description.dwFlags |= DDSD_MIPMAPCOUNT;
        description.dwMipMapCount = DWORD(levels);
    }
    // With hardware, Direct3D moves the texture in and out of video memory itself; otherwise the
    // surfaces stay in system memory.
    if (gRendererD3D->mHardware)
        description.ddsCaps.dwCaps2 = DDSCAPS2_TEXTUREMANAGE;
    else
        description.ddsCaps.dwCaps |= DDSCAPS_SYSTEMMEMORY;

    const SSurfaceChain chain = sCreateChain(description);
    if (chain.mfTop() && texture.mPalette && (format.mPixelFormat.dwFlags & DDPF_PALETTEINDEXED8))
        sAttachPalette(chain.mfTop(), texture);
    return chain;
}

SSurfaceChain FindStagingChain(const STexPixelFormat& format, int width, int height) {
    // The format is compared by address, so callers must pass the renderer's own table entry; a
    // copy would never match. The chain found still belongs to the table, and the caller must not
    // release it.
    for (const STexSysSurf& staging : gStagingChains) {
        if (staging.format == &format && staging.width == width && staging.height == height)
            return staging.chain;
    }

    // Without room to keep it, a chain would be lost; the texture is then filled without one.
    if (!gStagingChains.TryReserve(gStagingChains.Num() + 1)) return {};
    DDSURFACEDESC2 description = sDescribeTexture(format, width, height);
    // No level count is set, so textures with different numbers of levels can share the chain.
    description.ddsCaps.dwCaps |= DDSCAPS_SYSTEMMEMORY | kMipChainCaps;
    const SSurfaceChain chain = sCreateChain(description);
    // Failures are not remembered, so the next request for this format and size tries again.
    if (chain.mfTop())
        gStagingChains.Add({&format, width, height, chain});
    else
        gLog->mfError("D3D Driver: CreateSurface for system failed '%s'", format.mName);
    return chain;
}

// Chains handed out earlier are dead after this; the next FindStagingChain makes new ones.
void ReleaseStagingChains() {
    for (STexSysSurf& staging : gStagingChains)
        GuardedCall("It.Value()->SystemSurfaces7[j]->Release()", [&] { staging.chain.mfRelease(); });
    gStagingChains.Free();
}

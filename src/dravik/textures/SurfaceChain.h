#pragma once

// DirectDraw texture surfaces with their mip levels.

#include "dravik/device/PixelFormat.h"
#include "dravik/textures/MipList.h"

struct STextureRecord;

struct SSurfaceChain {
    /// Only level 0 holds a reference; the others live and die with it.
    IDirectDrawSurface7* mLevels[kMaxMipLevels] = {};
    int mCount = 0;
    bool mUpToDate = false;

    IDirectDrawSurface7* mfTop() const { return mLevels[0]; }
    void mfRelease();
};

/// The surfaces that the device draws a texture from, with exactly `levels` levels; an empty chain on
/// failure. An 8-bit format gets the record's palette.
SSurfaceChain CreateVideoChain(const STexPixelFormat& format, const STextureRecord& texture, int levels,
                               int stage);

/// System-memory surfaces, down to 1 x 1, through which all textures of this format and size are uploaded.
/// Made on first use; a failure is reported and gives an empty chain. So does a refusal of the memory to keep
/// it, without a report: the caller can do without.
SSurfaceChain FindStagingChain(const STexPixelFormat& format, int width, int height);
void ReleaseStagingChains();

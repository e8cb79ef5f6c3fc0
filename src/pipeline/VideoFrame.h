#pragma once

#include <cstdint>

#include "engine_link/Memory.h"

inline constexpr char kVideoSurfaceName[] = "$videoSurf";

/// The staging image of the video surface: 32-bit texels, top row first.
class CVideoFrame {
public:
    /// Makes a black image with room for a video of the given size: sides are powers of two, at most
    /// gMaxTextureSize, and equal with `square`. False for 8-bit video, an empty size or lack of memory.
    bool mfCreate(int videoWidth, int videoHeight, int bitsPerPixel, bool square);
    void mfFree();

    /// Takes a frame of the image's own size, bottom row first, of 16 (5-5-5), 24 or 32 bits a pixel with
    /// blue lowest. Other depths change nothing. Texels have blue first, or red with `redFirst`.
    void mfConvert(const void* pixels, int bitsPerPixel, bool redFirst);

    uint32_t* mfTexels() const { return mTexels.get(); }
    int mfWidth() const { return mWidth; }
    int mfHeight() const { return mHeight; }

private:
    TMemPtr<uint32_t[]> mTexels;
    int mWidth = 0;
    int mHeight = 0;
};

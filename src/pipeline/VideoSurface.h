#pragma once

// What both renderers keep of the one texture that the host streams video frames into.

#include "pipeline/VideoFrame.h"

struct STexPic;

/// The back end's way to give a texture record and its device texture back.
using FReleaseTexture = void (*)(STexPic& texture);

struct SVideoSurface {
    STexPic* mTexture = nullptr;  ///< NULL while there is no surface
    CVideoFrame mFrame;

    /// True when the surface exists and the host knows it as texture `number`.
    bool mfIs(int number) const;
    /// Releases the surface when it is texture `number`; other numbers are not the surface's, and change
    /// nothing.
    void mfDelete(int number, FReleaseTexture release);
    /// Releases the texture and the frame. Safe to call when there is no surface.
    void mfRelease(FReleaseTexture release);
};

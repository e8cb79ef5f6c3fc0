/*
 * Ties the host's texture number to the one video surface, and gives up its texture and staging
 * frame together.
 */
#include "pipeline/VideoSurface.h"

#include "lumra/Texture.h"

bool SVideoSurface::mfIs(int number) const {
    return mTexture && mTexture->mSlot == number;
}

void SVideoSurface::mfDelete(int number, FReleaseTexture release) {
    if (mfIs(number)) mfRelease(release);
}

void SVideoSurface::mfRelease(FReleaseTexture release) {
    if (mTexture) release(*mTexture);
    // Cleared so that a second release does not hand the same texture back again.
    mTexture = nullptr;
    mFrame.mfFree();
}

#include "frontend/elements/LevelElement.h"

#include "effectors/FrameState.h"
#include "frontend/Light.h"
#include "frontend/RenderList.h"
#include "lumra/Level.h"

void CRELitSurface::mfList(SWorldSurface* surface) {
    AddToRenderList(this, 0, surface->mEffector, surface->mFogNum, mDLightMask != 0);
    if (surface->mNumLightStyles) CLight::mfCheckLightStyles(surface);
}

void CRELitSurface::mfAddToList(SWorldSurface* surface) {
    if (!surface->mEffector || !mfIsVisible(*surface)) return;
    mDLightMask = 0;
    mfList(surface);
}

void CRELitSurface::mfAddToListLit(SWorldSurface* surface, uint32_t lights) {
    if (!surface->mEffector || !mfIsVisible(*surface)) return;
    // The mask lives for a frame, so that a portal view adds to what the main view found.
    if (mDLightFrame != gFrameCount) {
        mDLightFrame = gFrameCount;
        mDLightMask = 0;
    }
    if (lights) mfMarkLights(lights);
    mfList(surface);
}

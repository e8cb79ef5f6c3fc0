/*
 * Tracks surfaces whose light styles changed colour in one linked list per lightmap, threaded
 * through the surfaces themselves. A change is recorded in the style's rectangle and the surface
 * is queued; mfRebuildQueued later hands the list to the uploader and empties it. A level-wide
 * switch does both in one call.
 */
#include "frontend/Light.h"

#include <utility>

#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "effectors/World.h"
#include "engine_link/Services.h"
#include "lumra/Level.h"
#include "lumra/RendElement.h"
#include "lumra/Texture.h"

/// The last surface of each queue: the one queued surface without a link.
static SWorldSurface* sQueueTails[MAX_LIGHTMAPS];

static void sEnqueue(SWorldSurface* surface) {
    const int lightmap = surface->mLightmap;
    if (lightmap < 0 || lightmap >= MAX_LIGHTMAPS) return;
    // A link marks a surface as queued, but the last one has none and is known by the tail.
    // Without that second test, queueing it again would close the list into a ring.
    if (surface->mNext || surface == sQueueTails[lightmap]) return;

    surface->mNext = gLightmapQueues[lightmap];
    // New surfaces go in front, so the first one into an empty queue remains its tail.
    if (!surface->mNext) sQueueTails[lightmap] = surface;
    gLightmapQueues[lightmap] = surface;
}

static void sClearQueue(int lightmap) {
    // Each link must be cleared, since a leftover one would make sEnqueue take the surface for
    // queued and pass it over for good.
    for (SWorldSurface* surface = gLightmapQueues[lightmap]; surface;)
        surface = std::exchange(surface->mNext, nullptr);
    gLightmapQueues[lightmap] = sQueueTails[lightmap] = nullptr;
}

void CLight::mfClearQueues() {
    for (int lightmap = 0; lightmap < MAX_LIGHTMAPS; ++lightmap) sClearQueue(lightmap);
}

bool CLight::mfRebuildQueued(int lightmap, int bind) {
    if (lightmap < 0 || lightmap >= MAX_LIGHTMAPS || !gLightmapQueues[lightmap]) return false;
    // The uploader needs the links, so the queue is emptied only afterwards.
    mfUpdateLightStyles(lightmap, bind, gLightmapQueues[lightmap]);
    sClearQueue(lightmap);
    return true;
}

static bool sIsFlareStyle(const SLightStyleRect& rect) {
    return rect.mStyle >= FIRST_FLARE_STYLE;
}

void CLight::mfCheckLightStyles(SWorldSurface* surface) {
    if (gEditorMode || !gFrameView.mLightStyles) return;
    for (SLightStyleRect& rect : surface->mfLightStyles()) {
        const SCVar& frozen = sIsFlareStyle(rect) ? r_NoLightStylesFlare : r_NoLightStyles;
        const Vec3& color = gFrameView.mLightStyles[rect.mStyle].mColor;
        // A frozen style keeps its last recorded colour, so the change is picked up once the
        // variable is cleared.
        if (frozen.mInt || color == rect.mColor) continue;
        rect.mColor = color;
        sEnqueue(surface);
    }
}

/// False when the flags leave the style as it is.
static bool sSwitchStyle(SLightStyleRect& rect, int flags) {
    const bool flare = sIsFlareStyle(rect);
    // Off wins when both flags of a kind are set. LSU_STYLES_OFF with LSU_FLARES_ON blackens style
    // 5 and gives style 130 its current colour.
    if (flags & (flare ? LSU_FLARES_OFF : LSU_STYLES_OFF)) {
        rect.mColor = {};
        return true;
    }
    if (!(flags & (flare ? LSU_FLARES_ON : LSU_STYLES_ON)) || !gFrameView.mLightStyles) return false;
    rect.mColor = gFrameView.mLightStyles[rect.mStyle].mColor;
    return true;
}

void CLight::mfUpdateLightmaps(int flags) {
    if (!gWorld || !flags || gEditorMode) return;

    // What is queued already stays queued: its new colours are recorded, and would never be applied.
    for (SWorldSurface& surface : gWorld->mfSurfaces()) {
        if (!surface.mElement || !surface.mElement->mTakesLights) continue;
        for (SLightStyleRect& rect : surface.mfLightStyles())
            if (sSwitchStyle(rect, flags)) sEnqueue(&surface);
    }
    for (int lightmap = 0; lightmap < MAX_LIGHTMAPS; ++lightmap)
        if (const STexPic* texture = gLightmapTextures[lightmap]) mfRebuildQueued(lightmap, texture->mBind);
    // Drops what is left on lightmaps that have no texture.
    mfClearQueues();
}

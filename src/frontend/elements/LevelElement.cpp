#include "frontend/elements/LevelElement.h"

#include "effectors/FrameState.h"
#include "effectors/RenderBuffer.h"
#include "frontend/Light.h"
#include "frontend/RenderList.h"
#include "lumra/Level.h"

void WriteLevelVertices(std::span<const SLevelVertex> vertices, const uint32_t* edgeWords) {
    const int base = gRB.mNumVerts;
    SRBVector* __restrict positions = gRB.mVerts + base;
    STexCoord* __restrict texCoords = gRB.mFillTexCoords + base;
    SColor8* __restrict colors = gRB.mSrcColors + base;
    for (size_t i = 0; i < vertices.size(); ++i) {
        positions[i] = {vertices[i].mPos, 0};
        texCoords[i] = vertices[i].mST;
        colors[i] = vertices[i].mColor;
    }
    if (gRB.mVertFormat & VFMT_LIGHTMAP) {
        STexCoord* lightmapCoords = gRB.mFillLMTexCoords + base;
        for (size_t i = 0; i < vertices.size(); ++i) lightmapCoords[i] = vertices[i].mLightmapST;
    }
    if ((gRB.mVertFormat & VFMT_EDGE) && edgeWords)
        for (size_t i = 0; i < vertices.size(); ++i) positions[i].word = edgeWords[i];
}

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

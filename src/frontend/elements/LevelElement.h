#pragma once

#include <span>

#include "lumra/RendElement.h"

/// A vertex of a level's face or mesh.
struct SLevelVertex {
    Vec3 mPos;
    STexCoord mST;
    STexCoord mLightmapST;
    SColor8 mColor;
};
static_assert(sizeof(SLevelVertex) == 32);

/// Writes vertices into the open batch, but for their normals. `edgeWords` may be NULL.
void WriteLevelVertices(std::span<const SLevelVertex> vertices, const uint32_t* edgeWords);

/// What faces and curves share: they take dynamic lights and light styles.
class CRELitSurface : public CRendElement {
public:
    void mfAddToList(SWorldSurface* surface) override;
    void mfAddToListLit(SWorldSurface* surface, uint32_t lights) override;

protected:
    explicit CRELitSurface(EElementType type) : CRendElement(type, REF_OBJECT_SPACE) { mTakesLights = 1; }

    /// Culls the element for the current view, and counts it for its status page.
    virtual bool mfIsVisible(const SWorldSurface& surface) = 0;

private:
    void mfList(SWorldSurface* surface);
};

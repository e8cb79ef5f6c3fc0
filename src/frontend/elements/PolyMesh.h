#pragma once

#include "frontend/elements/LevelElement.h"
#include "frontend/elements/LevelVertex.h"

/// A planar face of a level. The level reader fills it; the arrays come from new[].
/// A copy borrows the arrays of its source.
class CREPolyMesh : public CRELitSurface {
public:
    CREPolyMesh() : CRELitSurface(ERE_PolyMesh) {}
    ~CREPolyMesh();

    void* mfDelete(unsigned flags) override { return DestroyObject(this, flags); }
    void mfFillRB() override;
    void mfMarkLights(uint32_t lights) override { mfCheckLights(lights); }
    CRendElement* mfCopy() override;
    void mfGetPlane(SPlane* out) override { *out = mPlane; }

    /// Adds those of the lights whose sphere touches the plane to the mask.
    void mfCheckLights(uint32_t lights);
    static void mfPrintStatus();

    SPlane mPlane = {};
    SWorldSurface* mSurface = nullptr;
    int mNumVerts = 0;
    int mNumIndices = 0;
    SLevelVertex* mVerts = nullptr;
    uint32_t* mEdgeWords = nullptr;  ///< one per vertex, or NULL for all zero
    uint32_t* mIndices = nullptr;
    int mFileWord = 0;  ///< kept from the surface's record for the host

private:
    CREPolyMesh(const CREPolyMesh&) = default;
    bool mfIsVisible(const SWorldSurface& surface) override;
    bool mfMakeRoom() const;

    bool mOwnsArrays = true;
};

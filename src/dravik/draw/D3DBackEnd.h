#pragma once

#include "pipeline/DrawBackEnd.h"

/// Submits the pipeline's views (D3DView.cpp) and batches (D3DBatch.cpp) to Direct3D. A failed call
/// releases the device in the middle of a frame, after which all of this does nothing.
///
/// Between batches, texture stage 0 is current and modulates, and the other stages are off. Objects are
/// placed by the view matrix; the world matrix stays the identity.
class CDrawBackEndD3D final : public CDrawBackEnd {
public:
    constexpr CDrawBackEndD3D() : CDrawBackEnd(kTraits) {}

    bool mfLoadProjection() override;
    void mfBeginView() override;
    void mfClearView(SViewClear clear) override;
    void mfDrawSky() override;
    void mfEndWalk(uint64_t startTicks) override;
    void mfDrawSunFlares() override;
    void mfEndViews() override;
    /// This back end does not count pixels.
    float mfCountOverdraw() override { return 0; }

    void mfLoadTransform(const STransform& transform) override;
    void mfSetDepthRange(SDepthRange range) override;
    void mfSetCull(int cull) override;
    void mfSetDecalOffset(bool on) override;

    /// There is one set of arrays, which the device reads where it is.
    void mfSelectArrays(const SEffector&) override {}
    /// This back end has no stencil shadows.
    void mfDrawShadowVolume() override {}
    void mfBeginLayers() override;
    void mfDrawSpotPass(const SLightPass& pass) override;
    void mfDrawDetailPass(const SLightPass& pass) override;
    void mfDrawFogOverlay(uint32_t state) override;
    void mfEndLayers() override;
    void mfDrawOutlines(uint32_t state) override;
    void mfDrawPlain(EPlainShape shape, std::span<const SPlainVertex> vertices, uint32_t state) override;
    void mfDrawFan(STexPic& texture, std::span<const SFanVertex> vertices, uint32_t state) override;

    uint64_t mLayersStartTicks = 0;  ///< kept while the render log is open

private:
    static constexpr SDrawTraits kTraits = {
        .mClassName = "CRender3DD3D",
        .mNoWorldError = "CRender3DD3D::mfRenderView: NULL world model",
        .mBadSortError = "ERROR: bad eSort value (%d) in Effector '%s'\n",
        .mIndexOverrunError = "CRender3DD3D::mfRB_End: Effector MAX_RENDTRIS hit\n",
        .mVertexOverrunError = "CRender3DD3D::mRB_End: Effector MAX_RENDVERTS hit\n",
        .mBatchLogLine = " RendEffector '%s', ID: %d, LM: %d, Obj: 0x%x, FB: %d (%d verts, %d inds)\n",
        .mBlobBrightness = 1,
        .mViewCountsAsFrame = false,
        .mBumpTakesLights = false,
    };
};

inline constinit CDrawBackEndD3D gBackEndD3D;

/// For the render log: the time since a reading of the tick counter, less what the readings cost.
double MillisecondsSince(uint64_t ticks);

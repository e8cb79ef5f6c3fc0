#pragma once

#include "pipeline/DrawBackEnd.h"

/// Submits the pipeline's views (GLView.cpp) and batches (GLBatch.cpp) to OpenGL.
///
/// Between batches, unit 0 is current and modulates, unit 1 is off, the colour is white, and the only
/// client array enabled is that of the positions.
class CDrawBackEndGL final : public CDrawBackEnd {
public:
    constexpr CDrawBackEndGL() : CDrawBackEnd(kTraits) {}

    bool mfLoadProjection() override;
    void mfBeginView() override;
    void mfClearView(SViewClear clear) override;
    void mfDrawSky() override;
    void mfEndWalk(uint64_t startTicks) override;
    void mfDrawSunFlares() override;
    void mfEndViews() override;
    float mfCountOverdraw() override;

    void mfLoadTransform(const STransform& transform) override;
    void mfSetDepthRange(SDepthRange range) override;
    void mfSetCull(int cull) override;
    void mfSetDecalOffset(bool on) override;

    void mfSelectArrays(const SEffector& effector) override;
    void mfDrawShadowVolume() override;
    void mfBeginLayers() override;
    void mfDrawSpotPass(const SLightPass& pass) override;
    void mfDrawDetailPass(const SLightPass& pass) override;
    void mfDrawFogOverlay(uint32_t state) override;
    void mfEndLayers() override;
    void mfDrawOutlines(uint32_t state) override;
    void mfDrawPlain(EPlainShape shape, std::span<const SPlainVertex> vertices, uint32_t state) override;
    void mfDrawFan(STexPic& texture, std::span<const SFanVertex> vertices, uint32_t state) override;

private:
    static constexpr SDrawTraits kTraits = {
        .mClassName = "CRender3DOpenGL",
        .mNoWorldError = "CRender3DOpenGL::mfRenderView: NULL world model",
        .mBadSortError = "ERROR: bad eSort (%d) in Effector '%s'\n",
        .mIndexOverrunError = "CRender3DOpenGL::mfRB_End: Effector MAX_RENDTRIS hit\n",
        .mVertexOverrunError = "CRender3DOpenGL::mRB_End: Effector MAX_RENDVERTS hit\n",
        .mBatchLogLine = " RendEffector '%s', ID: %d, LM: %d, Obj: 0x%x, Fog: %d (%d verts, %d inds)\n",
        .mBlobBrightness = 0.2f,
        .mViewCountsAsFrame = true,
        .mBumpTakesLights = true,
    };

    uint64_t mSkyEndTicks = 0;  ///< kept while the render log is open
};

inline constinit CDrawBackEndGL gBackEndGL;

/*
 * Answers the pipeline's device calls with empty bodies, so that views, batches and layers can be
 * worked through with nothing drawn. Only two of the calls return a value: loading the projection
 * succeeds, and the overdraw count is 0.
 */
#pragma once

#include "pipeline/DrawBackEnd.h"

/// Lets the pipeline run without a device. A test overrides the calls that it wants to see.
class CNullBackEnd : public CDrawBackEnd {
public:
    // The conversions in these texts fix the order and type of the arguments: the bad sort line
    // takes a number and then a name, so swapping them would make a number be read as a string
    // pointer.
    static constexpr SDrawTraits kTraits = {
        .mClassName = "CNullRenderer",
        .mNoWorldError = "NULL world model",
        .mBadSortError = "bad eSort (%d) in Effector '%s'\n",
        .mIndexOverrunError = "MAX_RENDTRIS hit\n",
        .mVertexOverrunError = "MAX_RENDVERTS hit\n",
        .mBatchLogLine = "'%s' %d %d %x %d %d %d\n",
        .mBlobBrightness = 1,
        .mViewCountsAsFrame = true,
        .mBumpTakesLights = false,
    };

    // The default has static storage, so it outlives every back end made from it.
    explicit CNullBackEnd(const SDrawTraits& traits = kTraits) : CDrawBackEnd(traits) {}
    virtual ~CNullBackEnd() = default;

    bool mfLoadProjection() override { return true; }
    void mfBeginView() override {}
    void mfClearView(SViewClear) override {}
    void mfDrawSky() override {}
    void mfEndWalk(uint64_t) override {}
    void mfDrawSunFlares() override {}
    void mfEndViews() override {}
    float mfCountOverdraw() override { return 0; }
    void mfLoadTransform(const STransform&) override {}
    void mfSetDepthRange(SDepthRange) override {}
    void mfSetCull(int) override {}
    void mfSetDecalOffset(bool) override {}
    void mfSelectArrays(const SEffector&) override {}
    void mfDrawShadowVolume() override {}
    void mfBeginLayers() override {}
    void mfDrawSpotPass(const SLightPass&) override {}
    void mfDrawDetailPass(const SLightPass&) override {}
    void mfDrawFogOverlay(uint32_t) override {}
    void mfEndLayers() override {}
    void mfDrawOutlines(uint32_t) override {}
    void mfDrawPlain(EPlainShape, std::span<const SPlainVertex>, uint32_t) override {}
    void mfDrawFan(STexPic&, std::span<const SFanVertex>, uint32_t) override {}
};

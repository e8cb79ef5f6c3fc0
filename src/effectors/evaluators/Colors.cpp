// A layer's vertex colours, and the evaluators that need neither light nor fog.

#include <algorithm>

#include "effectors/evaluators/VertexEvaluators.h"
#include "foundation/ScalarMath.h"
#include "lumra/Render3D.h"
#include "lumra/RenderObject.h"

namespace {

void sFill(SColor8* colors, SColor8 color) {
    std::ranges::fill(PerVertex(colors), color);
}

// Keeps the other channels. It has to run after the colour generators, as several of them write
// whole colours and would overwrite the alpha.
void sFillAlpha(SColor8* colors, uint8_t alpha) {
    for (SColor8& color : PerVertex(colors)) color.a = alpha;
}

/// The host and the elements always give red first.
SColor8 sInVertexOrder(SColor8 color, bool swap) {
    return swap ? SColor8{color.b, color.g, color.r, color.a} : color;
}

// Inverts the alpha too, which fAlphaOneMinusObject_C relies on.
SColor8 sInverted(SColor8 color) {
    const auto invert = [](uint8_t value) { return static_cast<uint8_t>(kFull - value); };
    return {invert(color.r), invert(color.g), invert(color.b), invert(color.a)};
}

// Rounds down and leaves the alpha alone: 255 at a scale of 0.5 is 127.5 and becomes 127.
SColor8 sDimmed(SColor8 color, float scale) {
    const auto dim = [=](uint8_t value) { return static_cast<uint8_t>(static_cast<int>(value * scale)); };
    return {dim(color.r), dim(color.g), dim(color.b), color.a};
}

void sFromClient(SColor8* colors) {
    const float scale = gRenderer->mOverbrightScale;
    const bool swap = gSwapRB;
    const std::span<SColor8> source = PerVertex(gRB.mSrcColors);
    // At a scale of 1 dimming would change nothing, so the arithmetic on each channel is spared.
    if (scale == 1) {
        std::ranges::transform(source, colors, [=](SColor8 color) { return sInVertexOrder(color, swap); });
    } else {
        std::ranges::transform(source, colors,
                               [=](SColor8 color) { return sDimmed(sInVertexOrder(color, swap), scale); });
    }
}

// Unlike sFromClient, this keeps the alpha that stands in the target. The inverted alpha of the
// source is thrown away, and sGenerateAlphas has to supply the final one.
void sOneMinusFromClient(SColor8* colors) {
    const float scale = gRenderer->mOverbrightScale;
    const bool swap = gSwapRB;
    for (const SColor8 source : PerVertex(gRB.mSrcColors)) {
        const SColor8 color = sDimmed(sInverted(sInVertexOrder(source, swap)), scale);
        *colors = {color.r, color.g, color.b, colors->a};
        ++colors;
    }
}

void sAlphaFromClient(SColor8* colors) {
    for (const SColor8 source : PerVertex(gRB.mSrcColors)) colors++->a = source.a;
}

// First of the three steps of EvalColors. Some generators write the alpha as well, and
// sGenerateAlphas depends on knowing which. An unlisted generator leaves the colours as they
// stand.
void sGenerateColors(const SEfLayer& layer, SColor8* colors) {
    switch (layer.eRGBGen) {
        case ERGB_Identity: sFill(colors, {kFull, kFull, kFull, kFull}); break;
        case ERGB_Object: gEvalFuncs.rgbObject(colors); break;
        case ERGB_OneMinusObject: gEvalFuncs.rgbOneMinusObject(colors); break;
        case ERGB_FromClient: sFromClient(colors); break;
        case ERGB_OneMinusFromClient: sOneMinusFromClient(colors); break;
        case ERGB_Wave: gEvalFuncs.rgbWave(&layer.mRGBWave, colors); break;
        case ERGB_LightingDiffuse: gEvalFuncs.rgbLightingDiffuse(colors); break;
        case ERGB_FogBlend: gEvalFuncs.rgbFogBlend(colors); break;
        case ERGB_FogModulate: gEvalFuncs.rgbFogModulate(colors); break;
        case ERGB_FogAdd: gEvalFuncs.rgbFogAdd(colors); break;
        case ERGB_Fixed: sFill(colors, layer.mColor); break;
        case ERGB_DynLightingDiffuse: gEvalFuncs.rgbDynLightingDiffuse(colors); break;
        default: break;
    }
}

/// Leaves alone the alphas that the colour generator has set already.
void sGenerateAlphas(const SEfLayer& layer, SColor8* colors) {
    const SEfDecay decay = layer.mDecay;
    switch (layer.eAlphaGen) {
        case EAG_Identity:
            // Identity has filled the alpha with kFull already. Fixed has filled in the alpha of
            // mColor, which stays even though the alpha generator is Identity.
            if (layer.eRGBGen != ERGB_Identity && layer.eRGBGen != ERGB_Fixed) sFillAlpha(colors, kFull);
            break;
        case EAG_FromClient:
            // sFromClient has copied the alpha along with the colour. The one-minus variant has
            // not, so there it is copied here.
            if (layer.eRGBGen != ERGB_FromClient) sAlphaFromClient(colors);
            break;
        case EAG_Fixed:
            if (layer.eRGBGen != ERGB_Fixed) sFillAlpha(colors, layer.mColor.a);
            break;
        case EAG_Object: gEvalFuncs.alphaObject(colors); break;
        case EAG_OneMinusObject: gEvalFuncs.alphaOneMinusObject(colors); break;
        case EAG_LightingSpecular: gEvalFuncs.alphaLightingSpecular(colors); break;
        case EAG_DynLightingSpecular: gEvalFuncs.alphaDynLightingSpecular(colors); break;
        case EAG_Wave: gEvalFuncs.alphaWave(&layer.mAlphaWave, colors); break;
        case EAG_VertDecay: gEvalFuncs.alphaVertDecay(colors, decay.mStart, decay.mEnd, decay.mCount); break;
        case EAG_TimeDecay: gEvalFuncs.alphaTimeDecay(colors, decay.mStart, decay.mEnd, decay.mCount); break;
        default: break;
    }
}

/// Whether the layer is one that fades in fog by itself.
bool sAttenuateByFog(const SEfLayer& layer, SColor8* colors) {
    switch (layer.eFogAdjust) {
        case EFA_RGB: gEvalFuncs.fogAttenuateRGB(colors); return true;
        case EFA_RGBA: gEvalFuncs.fogAttenuateRGBA(colors); return true;
        case EFA_Alpha: gEvalFuncs.fogAttenuateAlpha(colors); return true;
        default: return false;
    }
}

}  // namespace

// The order matters: colours first, since they may overwrite the alpha, then alphas, then the fog,
// which scales the finished values. The attenuators may read gRB.mFog, so they run for a batch
// with a fog number alone, and mFogApplied is not written otherwise.
void EvalColors(const SEfLayer* layer) {
    sGenerateColors(*layer, gRB.mColors);
    sGenerateAlphas(*layer, gRB.mColors);
    if (gRB.mFogNum) gRB.mFogApplied = sAttenuateByFog(*layer, gRB.mColors);
}

// Without a current object the colours stay as they are, here and in the three functions that
// follow. The object's alpha is written too, until an alpha generator replaces it.
void fRGBObject_C(SColor8* colors) {
    if (gCurObject) sFill(colors, sInVertexOrder(gCurObject->mColor, gSwapRB));
}

void fRGBOneMinusObject_C(SColor8* colors) {
    if (gCurObject) sFill(colors, sInverted(sInVertexOrder(gCurObject->mColor, gSwapRB)));
}

void fAlphaObject_C(SColor8* colors) {
    if (gCurObject) sFillAlpha(colors, gCurObject->mColor.a);
}

void fAlphaOneMinusObject_C(SColor8* colors) {
    if (gCurObject) sFillAlpha(colors, sInverted(gCurObject->mColor).a);
}

// The clamp catches waves that swing below 0 or above 1. A wave at 0.5 with an overbright scale of
// 1 gives a grey of half kFull.
void fRGBWave_C(const SWaveForm* wave, SColor8* colors) {
    const uint8_t grey = ClampToByte(EvalWaveForm(wave) * gRenderer->mOverbrightScale * kFull);
    sFill(colors, {grey, grey, grey, kFull});
}

// The overbright scale is left out, as it is meant for the colour and not for the alpha.
void fAlphaWave_C(const SWaveForm* wave, SColor8* colors) {
    sFillAlpha(colors, ClampToByte(EvalWaveForm(wave) * kFull));
}

// Fades the alpha from start at the highest vertex to end at count units below it, measured along
// z. With start 255, end 0 and count 100, a vertex 25 units down has a nearTop of 0.75 and gets
// about 191. Vertices further down than count keep the end value.
void fAlphaVertDecay_C(SColor8* colors, uint8_t start, uint8_t end, uint16_t count) {
    // The top must be known before the first alpha can be worked out, hence two passes over the
    // vertices.
    float top = -99999;
    for (const SRBVector& vertex : PerVertex(gRB.mVerts)) top = std::max(top, vertex.v.z);
    for (const SRBVector& vertex : PerVertex(gRB.mVerts)) {
        const float drop = top - vertex.v.z;
        // Over no distance at all, only the topmost vertices keep the start value.
        const float nearTop = count > 0 ? ClampF(1 - drop / count, 0, 1) : drop == 0;
        // The bytes are subtracted as int, so end may be the larger: from 0 to 200 with a nearTop
        // of 0.25 gives -50 + 200 = 150.
        colors++->a = ClampToByte((start - end) * nearTop + end);
    }
}

#include "pipeline/Gamma.h"

#include <algorithm>
#include <cmath>

#include "effectors/RenderVariables.h"
#include "engine_link/Services.h"
#include "foundation/ScalarMath.h"
#include "lumra/Render3D.h"

constexpr float kMinGamma = 0.5f;
constexpr float kMaxGamma = 3.0f;

/// Kept from the last look-up, which every open makes, so that a frame needs none.
static SCVar* gVidGamma;

void ChooseOverbright(CRender3D& renderer, bool hardwareGamma) {
    // In a window the ramp would brighten the rest of the desktop too; 16 bits have few levels to spare.
    const int limit = !hardwareGamma || !renderer.mFullScreen ? 0 : renderer.mColorBits > 16 ? 2 : 1;
    renderer.mOverbrightShift = std::clamp(r_OverbrightBits.mInt, 0, limit);
    renderer.mOverbrightScale = 1.0f / float(1 << renderer.mOverbrightShift);
    renderer.mOverbrightMax = 255 >> renderer.mOverbrightShift;
}

bool TakeGammaChange() {
    return gVidGamma && gVidGamma->mfTakeModified();
}

float ReadHostGamma() {
    const SCVar* gamma = gVidGamma = gfFindVariable("vid_gamma");
    if (!gamma) return 1;
    if (gamma->mFloat < kMinGamma) gfSetVariable("vid_gamma", "0.5");
    if (gamma->mFloat > kMaxGamma) gfSetVariable("vid_gamma", "3.0");
    return ClampF(gamma->mFloat, kMinGamma, kMaxGamma);
}

void BuildGammaTable(std::span<uint8_t, kGammaLevels> table, float gamma, int overbrightShift) {
    for (int i = 0; i < kGammaLevels; ++i) {
        const int level = gamma == 1 ? i : int(255 * std::pow(i / 255.0, 1.0 / gamma) + 0.5);
        table[i] = uint8_t(std::min(level << overbrightShift, 255));
    }
}

void ApplyGammaTable(std::span<const uint8_t, kGammaLevels> table, std::span<uint8_t> rgba) {
    for (size_t pixel = 0; pixel < rgba.size(); pixel += sizeof(SColor8)) {
        for (uint8_t& channel : rgba.subspan(pixel, 3)) channel = table[channel];
    }
}

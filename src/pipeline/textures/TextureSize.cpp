/*
 * Settles the size at which an image is uploaded, resamples it to that size, and decides whether
 * gamma goes into its texels.
 */
#include "pipeline/textures/TextureSize.h"

#include <algorithm>

#include "PluginConfig.h"
#include "effectors/RenderVariables.h"
#include "engine_link/Services.h"
#include "foundation/images/Resample.h"
#include "foundation/images/TextureImage.h"
#include "frontend/TextureTable.h"
#include "lumra/Render3D.h"

namespace {

bool sIsLowResolution(uint32_t flags) {
    // Sky is tested first, so it follows r_SkyQuality alone, even with TF_FULL_SIZE.
    if (flags & TF_SKY) return r_SkyQuality.mInt == 0;
    return !(flags & (TF_PERMANENT | TF_FULL_SIZE)) && r_TexResolution.mInt == 0;
}

}  // namespace

STextureSize ChooseTextureSize(STextureSize source, uint32_t flags, const SSizeRule& rule) {
    const int limit = gMaxTextureSize > 0 ? std::min(gMaxTextureSize, kMaxResampledSide) : kMaxResampledSide;
    int width = std::min(RoundTextureSize(source.width, rule.roundDown), limit);
    int height = std::min(RoundTextureSize(source.height, rule.roundDown), limit);
    // Rounding up makes 300 x 100 into 512 x 128; squaring to the longer side gives 512 x 512, and
    // halving 256 x 256.
    if (rule.square) width = height = rule.squareDown ? std::min(width, height) : std::max(width, height);

    const int shift = rule.mayHalve && sIsLowResolution(flags) ? 1 : 0;
    return {std::max(1, width >> shift), std::max(1, height >> shift)};
}

CTexels ResizeTexels(CTexels texels, STextureSize size) {
    // Empty texels pass through, and a matching size costs no second buffer.
    if (!texels || size == STextureSize{texels.Width(), texels.Height()}) return texels;
    CTexels resized(size.width, size.height);
    if (resized) {
        txImgResample(resized.Data(), size.width, size.height, texels.Data(), texels.Width(), texels.Height(),
                      ChooseResampleMode(r_TexResampleType.mInt, kHasImageLibrary));
    }
    return resized;
}

bool NeedsSoftwareGamma(uint32_t flags) {
    // TF_PERMANENT overrides TF_NOGAMMA.
    return !(gRenderer->mFeatures & RFT_HW_GAMMA) && (!(flags & TF_NOGAMMA) || (flags & TF_PERMANENT));
}

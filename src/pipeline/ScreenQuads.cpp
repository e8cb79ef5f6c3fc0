/*
 * Turns a rectangle of a picture, given in texels, into texture coordinates and adds a quad of an
 * effector that shows it. `AddPartialEffector` uses the caller's scales when `scaleS` is not 0,
 * and otherwise the source size of the effector's texture. Either way a negative size in `source`
 * is overwritten, so the caller sees the size that was used.
 */
#include "pipeline/ScreenQuads.h"

#include <algorithm>

#include "engine_link/Services.h"
#include "foundation/ScalarMath.h"
#include "lumra/Effector.h"

STexWindow WindowOfSource(SRect& source, const STexPic* texture) {
    const int width = texture ? std::max(texture->mSrcWidth, 1) : 1;
    const int height = texture ? std::max(texture->mSrcHeight, 1) : 1;
    // The whole image's size is filled in, not what remains right of x: with a width of 256 and x
    // at 64, the window runs from 0.25 to 1.25.
    if (source.width < 0) source.width = width;
    if (source.height < 0) source.height = height;
    const float x = source.x, y = source.y;
    return {x / width, y / height, (x + source.width) / width, (y + source.height) / height};
}

static STexWindow sWindowOfScales(SRect& source, float scaleS, float scaleT) {
    // A scale is one over the image's side, so 1/256 stands for a width of 256.
    if (source.width < 0) source.width = TruncToInt(1 / scaleS);
    if (source.height < 0) source.height = TruncToInt(1 / scaleT);
    const float x = source.x, y = source.y;
    return {x * scaleS, y * scaleT, (x + source.width) * scaleS, (y + source.height) * scaleT};
}

// May return NULL, which `WindowOfSource` accepts.
static const STexPic* sDisplayTexture(const SEffector& effector) {
    if (const STexPic* texture = effector.mfGetFirstTexture()) return texture;
    return effector.mLayers.Num() ? effector.mLayers(0).mStages[0].mTexture : nullptr;
}

int AddPartialEffector(CRender3D& renderer, const char* caller, const SEffector* effector,
                       const SRect& destination, SRect& source, const SColorF& color, float scaleS,
                       float scaleT) {
    if (!effector) {
        gLog->mfMessage(LOG_WARNING, "%s: NULL effector\n", caller);
        return 0;
    }
    const STexWindow window = scaleS != 0 ? sWindowOfScales(source, scaleS, scaleT)
                                          : WindowOfSource(source, sDisplayTexture(*effector));
    AddEffectorQuad(renderer, *effector, destination, window, color);
    return 1;
}

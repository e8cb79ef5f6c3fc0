#include "pipeline/passes/SkyFan.h"

#include "foundation/Bounds.h"
#include "lumra/Render3D.h"

SColorF LitByFlash(const SColorF& color) {
    constexpr float kFlashBrightness = 1.5f;
    if (!(gFrameView.mFlags & VF_FLASH_SHOWN)) return color;
    return {color.r * kFlashBrightness, color.g * kFlashBrightness, color.b * kFlashBrightness, color.a};
}

void DrawSkyFan(STexPic* texture, std::span<const SFanVertex> fan, uint32_t state) {
    if (!texture) return;
    SBounds bounds;
    for (const SFanVertex& vertex : fan) bounds.mfAdd(vertex.mPos);
    if (CRender3D::mfCullBox(bounds.mMins, bounds.mMaxs)) return;
    // Fans cover each other in the order of drawing. Not every driver gives them all the very same depth.
    gBackEnd->mfDrawFan(*texture, fan, state & ~(GS_DEPTH_WRITE | GS_DEPTH_EQUAL));
}

// A flare's visibility, from nine samples of the depth buffer around it.

#include <algorithm>
#include <cstring>
#include <optional>

#include "dravik/Render3DD3D.h"
#include "engine_link/Services.h"
#include "frontend/elements/Flare.h"
#include "pipeline/passes/FlareVisibility.h"

constexpr int kSampleSpacing = 5;
constexpr int kSampleWeights[3][3] = {{1, 2, 1}, {2, 3, 2}, {1, 2, 1}};
/// Less than all weights together, so a flare keeps its brightness until a good part of it is covered.
constexpr float kFullWeight = 9;

template <class Word>
static double sReadFraction(const uint8_t* row, int x) {
    Word word;
    std::memcpy(&word, row + x * sizeof(Word), sizeof(Word));
    return word / double(uint64_t(1) << 8 * sizeof(Word));
}

/// 0 to 1. A format that is not understood hides nothing.
static double sStoredDepth(const DDSURFACEDESC2& buffer, int x, int y) {
    x = std::clamp(x, 0, int(buffer.dwWidth) - 1);
    y = std::clamp(y, 0, int(buffer.dwHeight) - 1);
    const uint8_t* row = static_cast<const uint8_t*>(buffer.lpSurface) + y * buffer.lPitch;

    const DWORD bits = buffer.ddpfPixelFormat.dwZBufferBitDepth;
    if (bits == 16) return sReadFraction<uint16_t>(row, x);
    // 24 bits of depth lie at the top of a word.
    const bool inWords =
        (bits == 24 || bits == 32) && DWORD(buffer.lPitch) >= buffer.dwWidth * sizeof(uint32_t);
    return inWords ? sReadFraction<uint32_t>(row, x) : 1;
}

/// 0 to 1; nothing when the depth buffer cannot be read.
static std::optional<float> sUncoveredPart(const SFlareView& flare) {
    IDirectDrawSurface7* surface = gRendererD3D->mZSurface7;
    if (!surface) return std::nullopt;

    auto buffer = SizedRecord<DDSURFACEDESC2>();
    const HRESULT result =
        surface->Lock(nullptr, &buffer, DDLOCK_WAIT | DDLOCK_READONLY | DDLOCK_NOSYSLOCK, nullptr);
    if (FAILED(result)) {
        if (result != DDERR_SURFACELOST)
            gLog->mfMessage(LOG_WARNING, "D3D Driver: Lock on Zbuffer failed (%s)\n",
                            CRender3DD3D::mfGetErrorString(result));
        return std::nullopt;
    }

    const int left = std::max(flare.mWindowX - kSampleSpacing, 0);
    const int top = std::max(gRenderer->mHeight - flare.mWindowY - kSampleSpacing, 0);
    int weight = 0;
    for (int row = 0; row < 3; row++) {
        for (int column = 0; column < 3; column++) {
            const double depth =
                sStoredDepth(buffer, left + column * kSampleSpacing, top + row * kSampleSpacing);
            if (LetsFlareThrough(flare, depth, EClipDepth::ZeroToOne)) weight += kSampleWeights[row][column];
        }
    }
    surface->Unlock(nullptr);
    return std::min(weight / kFullWeight, 1.0f);
}

void CREFlare::mfUpdateVisibility(SColorF* color) {
    SFlareView& view = mfCurrentView();
    const std::optional<float> uncovered = sUncoveredPart(view);
    if (!uncovered) return;
    *color = view.mColor;
    color->a = AdvanceFlareFade(view, *uncovered > 0) * *uncovered;
}

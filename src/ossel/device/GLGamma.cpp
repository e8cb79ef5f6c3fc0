// The display's gamma ramp: saved at open, ours while open, given back at close.

#include <algorithm>
#include <numeric>

#include "effectors/RenderVariables.h"
#include "engine_link/Services.h"
#include "foundation/File.h"
#include "ossel/Render3DOpenGL.h"
#include "pipeline/Gamma.h"
#include "window/RenderWindow.h"

namespace {

using SGammaRamp = uint16_t[3][kGammaLevels];

void sWriteRamp(HDC dc, SGammaRamp& ramp) {
    if (gGL.wglSetDeviceGammaRamp3DFX) {
        gGL.wglSetDeviceGammaRamp3DFX(dc, ramp);
    } else {
        SetDeviceGammaRamp(dc, ramp);
    }
}

bool sRises(const uint16_t (&channel)[kGammaLevels]) {
    return HIBYTE(channel[kGammaLevels - 1]) > HIBYTE(channel[0]);
}

void sDumpRamp(const SGammaRamp& ramp) {
    const CFile file("Gamma.dat", "w");
    if (!file) return;
    for (int i = 0; i < kGammaLevels; ++i) {
        std::fprintf(file.Get(), "%04x %04x %04x\n", ramp[0][i], ramp[1][i], ramp[2][i]);
    }
}

/// Reads the desktop's ramp. False when there is none, or none that would be safe to put back.
bool sReadRamp(SGammaRamp& ramp) {
    const CDesktopDC desktop;
    if (gGL.wglGetDeviceGammaRamp3DFX) return gGL.wglGetDeviceGammaRamp3DFX(desktop, ramp);
    if (!GetDeviceGammaRamp(desktop, ramp)) return false;
    if (std::ranges::all_of(ramp, sRises)) return true;

    gLog->mfMessage(LOG_WARNING, "Device has broken gamma support, generated 'Gamma.dat'\n");
    sDumpRamp(ramp);
    return false;
}

}  // namespace

void CRender3DOpenGL::mfGetGammaRamp() {
    mFeatures &= ~RFT_HW_GAMMA;
    if (!r_NoHWgamma.mInt && sReadRamp(mSavedGammaRamp)) mFeatures |= RFT_HW_GAMMA;
}

void CRender3DOpenGL::mfSetGammaRamp(const uint8_t* red, const uint8_t* green, const uint8_t* blue) {
    if (!(mFeatures & RFT_HW_GAMMA) || r_NoHWgamma.mInt || !mhDC) return;
    constexpr int kByteToWord = 0x101;
    SGammaRamp ramp;
    for (int i = 0; i < kGammaLevels; ++i) {
        ramp[0][i] = red[i] * kByteToWord;
        ramp[1][i] = green[i] * kByteToWord;
        ramp[2][i] = blue[i] * kByteToWord;
    }
    sWriteRamp(mhDC, ramp);
}

void CRender3DOpenGL::mfRestoreGammaRamp() {
    // Whatever r_NoHWgamma says by now: it may have been set after our ramp went onto the display.
    if (mFeatures & RFT_HW_GAMMA) sWriteRamp(CDesktopDC(), mSavedGammaRamp);
}

void CRender3DOpenGL::mfUpdateGamma() {
    ChooseOverbright(*this, mFeatures & RFT_HW_GAMMA);
    if (r_Intensity.mFloat <= 1) gfSetVariable("r_intensity", "1");
    BuildGammaTable(mGammaTable, ReadHostGamma(), mOverbrightShift);
    std::iota(std::begin(mIdentityTable), std::end(mIdentityTable), 0);
    mfSetGammaRamp(mGammaTable, mGammaTable, mGammaTable);
}

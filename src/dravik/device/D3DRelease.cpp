// Giving the device back: at a close, before a set-up, and after any call that failed.

#include "dravik/Render3DD3D.h"
#include "dravik/device/GuardedCall.h"
#include "dravik/device/NormalizationCubeMap.h"
#include "dravik/textures/D3DBinding.h"
#include "engine_link/Guard.h"
#include "engine_link/Services.h"
#include "frontend/elements/tree/TreeParts.h"

// Takes the whole device down in one fixed order, and makes a failed call end the same way:
// mfError logs the reason, runs mfUnSetRes and returns 0, which a caller can pass on as its own
// failure. mfUnSetRes releases what depends on the DirectDraw object before the object itself. The
// flags for display mode, cooperative level, saved gamma and COM are cleared as they are acted on,
// so a second run skips those steps.
int CRender3DD3D::mfError(const char* what, HRESULT result) {
    if (what) gLog->mfMessage(LOG_INFO, "%s (%s)\n", what, mfGetErrorString(result));
    mfUnSetRes();
    return 0;
}

void CRender3DD3D::mfUnsetTextures() try {
    // Without a device the loop runs zero times, but the stage cache is still reset, so it cannot
    // go on describing textures bound on a device that is gone.
    const DWORD stages = mDirect3DDevice7 ? mDeviceDesc.wMaxSimultaneousTextures : 0;
    for (DWORD stage = 0; stage < stages; ++stage) mDirect3DDevice7->SetTexture(stage, nullptr);
    D3D_ResetStageCache();
} catch (...) {
    ReportAndRethrow("UnsetTextures");
}

void CRender3DD3D::mfFlush() try {
    mfUnsetTextures();
    mfUpdateGamma();
    D3D_ReleaseTexSurfs();
} catch (...) {
    ReportAndRethrow("CRender3DD3D::mfFlush");
}

void CRender3DD3D::mfReleaseDeviceResources() try {
    D3D_ReleaseTexSurfs();
    ReleaseNormalizationCubeMap();
    CRETreePart::mfReleaseAllGeometry();
    mVertexBuffer.Exit();
} catch (...) {
    ReportAndRethrow("ReleaseTextures");
}

// Both halves call the DirectDraw object, so this has to run before mfUnSetRes releases it.
void CRender3DD3D::mfLeaveDisplay() {
    if (std::exchange(mDisplayModeSet, 0)) {
        GuardedCall("mDirectDraw7->RestoreDisplayMode()", [&] { mDirectDraw7->RestoreDisplayMode(); });
        GuardedCall("mDirectDraw7->FlipToGDISurface()", [&] { mDirectDraw7->FlipToGDISurface(); });
    }
    if (std::exchange(mCoopLevelSet, 0)) {
        GuardedCall("mDirectDraw7->SetCooperativeLevel(mhWnd,DDSCL_NORMAL)",
                    [&] { mDirectDraw7->SetCooperativeLevel(mhWnd, DDSCL_NORMAL); });
    }
}

int CRender3DD3D::mfUnSetRes() try {
    mfUnsetTextures();
    mfReleaseDeviceResources();

    // Not only at a close: the next set-up would take our ramp for the desktop's.
    if (std::exchange(mGammaSaved, false)) mGammaControl->SetGammaRamp(0, &mSavedGammaRamp);
    GuardedRelease(mGammaControl, "mGammaControl->Release()");
    GuardedRelease(mDirect3DDevice7, "mDirect3DDevice7->Release()");
    GuardedRelease(mZSurface7, "mZSurface7->Release()");
    GuardedRelease(mClipper, "mClipper->Release()");
    GuardedRelease(mBackSurface7, "mBackSurface7->Release()");
    GuardedRelease(mPrimarySurface7, "mPrimarySurface7->Release()");
    mfLeaveDisplay();
    GuardedRelease(mDirect3D7, "mDirect3D7->Release()");
    GuardedRelease(mDirectDraw7, "mDirectDraw7->Release()");

    // COM ends after the last interface is released, and the library is unloaded last because
    // Release runs code inside it.
    if (std::exchange(mComInitialized, 0)) CoUninitialize();
    if (mhDDrawLib) FreeLibrary(std::exchange(mhDDrawLib, nullptr));
    return 1;
} catch (...) {
    ReportAndRethrow("CRender3DD3D::mfUnSetRes");
}

// The bracket around a frame: its start finds or rebuilds the device and applies changed settings, and its
// end shows it.

#include "dravik/D3DVariables.h"
#include "dravik/Render3DD3D.h"
#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "engine_link/Guard.h"
#include "engine_link/Services.h"
#include "pipeline/FrameBracket.h"
#include "pipeline/RenderLog.h"

static HRESULT sTestCooperativeLevel(IDirectDraw7& directDraw) try {
    return directDraw.TestCooperativeLevel();
} catch (...) {
    ReportAndRethrow("TestCooperativeLevel");
}

bool CRender3DD3D::mfEnsureDevice() {
    if (mDirectDraw7) {
        const HRESULT level = sTestCooperativeLevel(*mDirectDraw7);
        if (level == DD_OK && !mDeviceLost) return true;
        mDeviceLost = true;
        // A changed desktop mode is not worth waiting out: only a new DirectDraw object ends it.
        if (level != DD_OK && level != DDERR_WRONGMODE) return false;
    }
    if (mfSetRes()) return true;
    gLog->mfError("Failed resetting 3D environment\n");
    return false;
}

int CRender3DD3D::mfLock(int, float, float animTime, float eventTime) {
    ++gFrameCount;
    BeginFrame(*this, animTime, eventTime);
    if (!mIsOpen || !mfEnsureDevice()) return 0;

    ApplyCommonVariables();
    if (r_Shadows.mfTakeModified() && r_Shadows.mInt && mStencilBits < kMinStencilBits) RefuseShadows();
    if (TakeGammaChange()) mfUpdateGamma();
    if (!mDirect3DDevice7) return 0;

    if (d3d_Clear.mInt) mDirect3DDevice7->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1, 0);
    if (const HRESULT result = mDirect3DDevice7->BeginScene(); FAILED(result)) {
        gLastResult = result;
        // The display can be taken and given back between two locks, which leaves only this trace.
        mDeviceLost = result == DDERR_SURFACELOST;
        return 0;
    }
    mfResetViewState();
    if (d3d_Log.mfTakeModified()) SwitchRenderLog(*this, kLogName, d3d_Log.mInt);
    return mDirect3DDevice7 != nullptr;
}

void CRender3DD3D::mfUnLock() try {
    EndFrame(*this);
    if (mDirect3DDevice7) mDirect3DDevice7->EndScene();
    mfSwapBuffers();
} catch (...) {
    ReportAndRethrow("CRender3DD3D::mfUnlock");
}

RECT CRender3DD3D::mfScreenArea() const {
    POINT origin = {};
    if (!mFullScreen) ClientToScreen(mhWnd, &origin);
    return {origin.x, origin.y, origin.x + mWidth, origin.y + mHeight};
}

/// Of all monitors together.
static RECT sDesktopArea() {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
            top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

void CRender3DD3D::mfSwapBuffers() try {
    FlushRenderLog(*this);
    if (!mDirect3DDevice7) return;

    if (mFullScreen) {
        // Settings files rely on the variable meaning the opposite of its name.
        mPrimarySurface7->Flip(nullptr, DDFLIP_WAIT | (d3d_UseVSync.mInt ? DDFLIP_NOVSYNC : 0));
    } else {
        // Not every clipper stops at the desktop's edge, and a copy that crosses it would fail whole.
        const RECT area = mfScreenArea(), desktop = sDesktopArea();
        RECT target;
        if (!IntersectRect(&target, &area, &desktop)) return;
        RECT source = target;
        OffsetRect(&source, -area.left, -area.top);
        mPrimarySurface7->Blt(&target, mBackSurface7, &source, DDBLT_WAIT, nullptr);
    }
} catch (...) {
    ReportAndRethrow("CRender3DD3D::mfSwapBuffers");
}

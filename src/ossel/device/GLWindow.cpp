// The window and the display mode, with the fall-backs for modes that cannot be had.

#include "effectors/RenderVariables.h"
#include "engine_link/Guard.h"
#include "engine_link/Services.h"
#include "frontend/elements/tree/TreeParts.h"
#include "ossel/Render3DOpenGL.h"
#include "pipeline/HostVariables.h"
#include "window/RenderWindow.h"

namespace {

// Opening and closing the window both use this name, so they must go on sharing it.
constexpr char kWindowClass[] = "Lumra";
constexpr int kSafeWidth = 640;
constexpr int kSafeHeight = 480;
constexpr int kMinColorBits = 15;

void sPrintModeError(LONG result) {
    switch (result) {
        case DISP_CHANGE_RESTART: return gLog->mfMessage(LOG_INFO, "Restart required\n");
        case DISP_CHANGE_BADPARAM: return gLog->mfMessage(LOG_INFO, "Bad param\n");
        case DISP_CHANGE_BADFLAGS: return gLog->mfMessage(LOG_INFO, "Bad flags\n");
        case DISP_CHANGE_NOTUPDATED: return gLog->mfMessage(LOG_INFO, "Not updated\n");
        case DISP_CHANGE_BADMODE: return gLog->mfMessage(LOG_INFO, "Bad mode\n");
        case DISP_CHANGE_FAILED: return gLog->mfMessage(LOG_INFO, "DISP_CHANGE_FAILED\n");
        default: return gLog->mfMessage(LOG_INFO, "Unknown error %d\n", int(result));
    }
}

/// Whether to go on although the desktop's colour depth is one that few drivers can draw on.
bool sAcceptDesktopDepth(int desktopBits, bool fullScreen) {
    // Desktops of 16 or 32 bits pass at once; 8 and 24 bits go on to the checks below.
    if (desktopBits >= kMinColorBits && desktopBits != 24) return true;
    const int wantedBits = HostInt("vid_colordepth");
    // A full-screen mode brings its own depth, so the desktop's matters less once vid_colordepth
    // names one. In a window, a wish for 8 bits passes without a question, but a wish for 16 leads
    // to the message box.
    if (wantedBits && (fullScreen || wantedBits < kMinColorBits)) return true;
    return MessageBoxA(
               nullptr,
               "It is highly unlikely that a correct\n"
               "windowed display can be initialized with\n"
               "the current desktop display depth.  Select\n"
               "'Ok' to try any way.  Press 'Cancel' if you have a 3Dfx Voodoo, Voodoo-2, or Voodoo Rush\n"
               "3D accelerator installed, or if you otherwise\n"
               "wish to quit.",
               "Low Desktop Color Depth", MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
}

// Windows heeds just the members named in dmFields, so the refresh rate is left to the system
// unless r_displayRefresh is set.
DEVMODEA sModeRequest(int width, int height, int desktopBits) {
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    if (r_displayRefresh.mInt) {
        mode.dmFields |= DM_DISPLAYFREQUENCY;
        mode.dmDisplayFrequency = r_displayRefresh.mInt;
    }
    if (const int wantedBits = HostInt("vid_colordepth")) {
        mode.dmBitsPerPel = wantedBits;
        gLog->mfMessage(LOG_INFO, "...attempting to use colorsbits: %d\n", wantedBits);
    } else {
        mode.dmBitsPerPel = desktopBits;
        gLog->mfMessage(LOG_INFO, "...attempting to use desktop display depth of %d\n", desktopBits);
    }
    return mode;
}

}  // namespace

// Tries the wanted mode, then the same without alpha bits, then a window if full screen can't be
// had, and last a window of 640 by 480. Returns 0 only when that last attempt fails too. Host
// variables are rewritten on the way to match what was obtained.
int CRender3DOpenGL::mfSetMode() try {
    SCVar& fullScreen = *gfFindVariable("vid_fullscreen");
    // The modified mark is taken first, so it is used up even when the driver allows mode changes.
    if (fullScreen.mfTakeModified() && !mCDSAllowed) {
        gLog->mfMessage(LOG_INFO, "CRender3DOpenGL::mfSetMode - CDS not allowed with this driver\n");
        // Puts the switch back: a request for 1 becomes 0 again. The mark is then taken once more,
        // as this write is not a new request.
        SetHostInt("vid_fullscreen", !fullScreen.mInt);
        fullScreen.mfTakeModified();
    }

    const int width = HostInt("vid_width");
    const int height = HostInt("vid_height");
    EWindowResult result = mfCreateWindow(fullScreen.mInt, width, height);
    if (result != EWindowResult::Created && HostInt("vid_alphadepth")) {
        gLog->mfMessage(LOG_INFO, "Assume AlphaBits = 0\n");
        SetHostInt("vid_alphadepth", 0);
        result = mfCreateWindow(fullScreen.mInt, width, height);
    }

    // This result means that neither the wanted mode nor a larger one could be set, so the same
    // size is tried in a window.
    if (result == EWindowResult::NoFullScreen) {
        SetHostInt("vid_fullscreen", 0);
        fullScreen.mfTakeModified();
        gLog->mfMessage(LOG_INFO, "CRender3DOpenGL::mfSetMode - fullscreen unavailable in this mode\n");
        result = mfCreateWindow(false, width, height);
    } else if (result == EWindowResult::InvalidMode) {
        gLog->mfMessage(LOG_INFO, "CRender3DOpenGL::mfSetMode - invalid mode\n");
    }

    // Also reached when the windowed attempt just above fails. The safe size goes into the host
    // variables only after its window exists, and mfCreateDevice then reads mWidth and mHeight
    // from them.
    if (result != EWindowResult::Created) {
        if (mfCreateWindow(false, kSafeWidth, kSafeHeight) != EWindowResult::Created) {
            gLog->mfMessage(LOG_INFO, "CRender3DOpenGL::mfSetMode - could not revert to safe mode\n");
            return 0;
        }
        SetHostInt("vid_width", kSafeWidth);
        SetHostInt("vid_height", kSafeHeight);
    }
    SetHostInt("vid_fullscreen", mFullScreenMode);
    return 1;
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfSetMode");
}

EWindowResult CRender3DOpenGL::mfCreateWindow(bool fullScreen, int width, int height) try {
    gLog->mfMessage(LOG_INFO, "Initializing OpenGL display...\n");
    gLog->mfMessage(LOG_INFO, "Setting - Width: %i, Height: %i, (%s)\n", width, height,
                    fullScreen ? "Full screen" : "Windowed");
    {
        // The block gives the desktop's DC back before any display mode is changed.
        const CDesktopDC desktop;
        mDesktopBits = GetDeviceCaps(desktop, BITSPIXEL);
        mDesktopWidth = GetDeviceCaps(desktop, HORZRES);
        mDesktopHeight = GetDeviceCaps(desktop, VERTRES);
    }
    if (mMiniDriver != DRIVER_3DFX && !sAcceptDesktopDepth(mDesktopBits, fullScreen)) {
        return EWindowResult::InvalidMode;
    }
    if (fullScreen) return mfCreateFullScreenWindow(width, height);

    gLog->mfMessage(LOG_INFO, "...setting windowed mode\n");
    // A null mode returns the display to the one stored in the registry.
    ChangeDisplaySettingsA(nullptr, 0);
    return mfSetOpenGLWindow(width, height, false) ? EWindowResult::Created : EWindowResult::InvalidMode;
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfCreateWindow");
}

EWindowResult CRender3DOpenGL::mfCreateFullScreenWindow(int width, int height) {
    gLog->mfMessage(LOG_INFO, "...attempting to use full screen\n");
    // The old window and its context must go before the display changes mode under them.
    if (mhWnd) mfDestroyWindow();
    DEVMODEA mode = sModeRequest(width, height, mDesktopBits);
    gLog->mfMessage(LOG_INFO, "...attempting to use alphabits: %d\n", HostInt("vid_alphadepth"));
    gLog->mfMessage(LOG_INFO, "...calling CDS\n");

    // CDS_FULLSCREEN makes the change temporary: nothing is written to the registry, so a later
    // call with a null mode undoes it.
    const LONG result = ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN);
    if (result != DISP_CHANGE_SUCCESSFUL) {
        gLog->mfMessage(LOG_INFO, "...failed\n");
        sPrintModeError(result);
        return mfTryLargerModes(width, height, result) ? EWindowResult::Created : EWindowResult::NoFullScreen;
    }
    // Set before the window is opened, because mfSetOpenGLWindow relies on it to restore the
    // desktop if it fails.
    mFullScreenMode = 1;
    gLog->mfMessage(LOG_INFO, "...ok\n");
    return mfSetOpenGLWindow(width, height, true) ? EWindowResult::Created : EWindowResult::InvalidMode;
}

// Takes the first mode that works in the order Windows lists them, which need not be the closest
// in size. For a wish of 800 by 600, 1024 x 768 x 16 qualifies, but 1024 x 480 x 16 and 800 x 600
// x 8 don't.
bool CRender3DOpenGL::mfTryLargerModes(int minWidth, int minHeight, LONG lastError) {
    gLog->mfMessage(LOG_INFO, "...Trying next higher resolution\n");
    DEVMODEA mode = {};
    mode.dmSize = sizeof mode;
    for (DWORD index = 0; EnumDisplaySettingsA(nullptr, index, &mode); ++index) {
        const int width = mode.dmPelsWidth, height = mode.dmPelsHeight, bits = mode.dmBitsPerPel;
        if (width < minWidth || height < minHeight || bits < kMinColorBits) continue;

        if (const LONG result = ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN);
            result != DISP_CHANGE_SUCCESSFUL) {
            lastError = result;
            continue;
        }
        mFullScreenMode = 1;
        gLog->mfMessage(LOG_INFO, "...ok (%d x %d x %d)\n", width, height, bits);
        // By now the failed attempt has put the desktop mode back and cleared mFullScreenMode, so
        // the next mode starts afresh.
        if (!mfSetOpenGLWindow(width, height, true)) continue;

        SetHostInt("vid_height", height);
        SetHostInt("vid_width", width);
        SetHostInt("vid_colordepth", bits);
        return true;
    }
    gLog->mfMessage(LOG_INFO, "failed: ");
    sPrintModeError(lastError);
    return false;
}

// Succeeds only with both a window and a GL context. Either failure also takes back a full-screen
// mode, so callers can go straight on to another one.
int CRender3DOpenGL::mfSetOpenGLWindow(int width, int height, bool fullScreen) try {
    // CS_OWNDC gives the window a DC of its own, whose settings last as long as the window.
    const SWindowKind kind = {.className = kWindowClass,
                              .classStyle = CS_OWNDC,
                              .instance = mhInstance,
                              .procedure = mWindowProc,
                              .cursor = LoadCursorA(mhInstance, IDC_ARROW),
                              .fullScreenStyle = WS_CLIPSIBLINGS};
    mhWnd = OpenRenderWindow(kind, mTitle, width, height, fullScreen);
    if (!mhWnd) {
        mfRestoreDesktopMode();
        return 0;
    }
    mWidth = width;
    mHeight = height;
    if (mfInitGLContext()) return 1;

    mfDestroyWindow();
    gLog->mfMessage(LOG_INFO, "InitGL failed\n");
    return 0;
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfSetOpenGLWindow");
}

// The order matters: geometry is released while the context is still current, the context is
// detached before it is deleted, and the DC is released before its window closes. The wgl entries
// must still be bound, which is why mfClose calls this before mfFreeLibrary.
void CRender3DOpenGL::mfDestroyWindow() try {
    // A failed step is logged and the teardown goes on, so that the desktop mode is still
    // restored.
    const auto warnUnless = [](bool succeeded, const char* call) {
        if (!succeeded) gLog->mfMessage(LOG_TEARDOWN, "WARNING: DestroyWindow - %s failed\n", call);
    };
    CRETreePart::mfReleaseAllGeometry();
    warnUnless(gGL.wglMakeCurrent(nullptr, nullptr), "wglMakeCurrent");
    if (mhGLRC) warnUnless(gGL.wglDeleteContext(mhGLRC), "wglDeleteContext");
    // mfCanMakeTextures takes a non-null handle as a sign that textures can be made, so it must
    // not outlive the context.
    mhGLRC = nullptr;
    if (mhDC) warnUnless(ReleaseDC(mhWnd, mhDC), "ReleaseDC");
    mhDC = nullptr;
    CloseRenderWindow(mhWnd, kWindowClass, mhInstance);
    mfRestoreDesktopMode();
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfDestroyWindow");
}

// Does nothing unless a full-screen mode was set, so it can be called for windowed displays and
// more than once.
void CRender3DOpenGL::mfRestoreDesktopMode() {
    if (mFullScreenMode) ChangeDisplaySettingsA(nullptr, 0);
    mFullScreenMode = 0;
}

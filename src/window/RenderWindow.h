#pragma once

// The window that a back end draws in. It runs on the host's window procedure.

#include <windows.h>

/// What differs between the windows of the back ends.
struct SWindowKind {
    const char* className;  ///< also names the icon in `instance`
    UINT classStyle;
    HINSTANCE instance;
    WNDPROC procedure;
    HCURSOR cursor;
    DWORD windowedStyle = 0;    ///< beyond caption and system menu
    DWORD fullScreenStyle = 0;  ///< beyond topmost pop-up
};

/// Registers the class, shows a window with a client area of the given size and hands it to the host.
/// Failures are reported as errors; NULL then, with the class unregistered again.
HWND OpenRenderWindow(const SWindowKind& kind, const char* title, int width, int height, bool fullScreen);

/// Destroys the window, if there is one, clears the handle and unregisters the class.
void CloseRenderWindow(HWND& window, const char* className, HINSTANCE instance);

/// Holds the desktop's device context.
class CDesktopDC {
public:
    CDesktopDC() = default;
    CDesktopDC(const CDesktopDC&) = delete;
    ~CDesktopDC() { ReleaseDC(GetDesktopWindow(), mDC); }
    operator HDC() const { return mDC; }

private:
    HDC mDC = GetDC(GetDesktopWindow());
};

/*
 * Opens and closes the window that a back end draws in. Opening registers the class, creates and
 * focuses the window and stores its handle through gWindowPtr; closing undoes the window and the
 * class in the reverse order.
 */
#include "window/RenderWindow.h"

#include "engine_link/Services.h"
#include "pipeline/HostVariables.h"

static void sRegisterClass(const SWindowKind& kind) {
    WNDCLASSA windowClass = {};
    windowClass.style = kind.classStyle;
    windowClass.lpfnWndProc = kind.procedure;
    windowClass.hInstance = kind.instance;
    windowClass.hIcon = LoadIconA(kind.instance, kind.className);
    windowClass.hCursor = kind.cursor;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    windowClass.lpszClassName = kind.className;
    if (!RegisterClassA(&windowClass)) gLog->mfError("Couldn't register window class (%s)\n", kind.className);
}

HWND OpenRenderWindow(const SWindowKind& kind, const char* title, int width, int height, bool fullScreen) {
    sRegisterClass(kind);

    const DWORD style = WS_VISIBLE | (fullScreen ? WS_POPUP | kind.fullScreenStyle
                                                 : WS_CAPTION | WS_SYSMENU | kind.windowedStyle);
    RECT outer = {0, 0, width, height};
    // Grows the rectangle from the client area to the whole window. Its left and top can become
    // negative, so the size passed on is right - left and bottom - top, not right and bottom.
    AdjustWindowRect(&outer, style, FALSE);
    const int x = fullScreen ? 0 : HostInt("vid_xpos");
    const int y = fullScreen ? 0 : HostInt("vid_ypos");
    HWND window = CreateWindowExA(fullScreen ? WS_EX_TOPMOST : 0, kind.className, title, style, x, y,
                                  outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                                  kind.instance, nullptr);
    if (!window) {
        // Leaves the class name free, so that a later attempt can register it again.
        UnregisterClassA(kind.className, kind.instance);
        gLog->mfError("Couldn't create window\n");
        return nullptr;
    }

    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    SetForegroundWindow(window);
    SetFocus(window);
    *gWindowPtr = window;
    return window;
}

void CloseRenderWindow(HWND& window, const char* className, HINSTANCE instance) {
    if (window) DestroyWindow(window);
    window = nullptr;
    // Comes after DestroyWindow, since Windows refuses to unregister a class that still has
    // windows.
    UnregisterClassA(className, instance);
}

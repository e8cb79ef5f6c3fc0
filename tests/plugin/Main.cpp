#include <gmock/gmock.h>
#include <windows.h>

#include "host/windows/CrashReport.h"

/// A full-screen DirectDraw has Wine confine the pointer to a helper window of its desktop process. Under
/// emulation the X server does not know that window, and the error ends the program. No test needs it.
static void sForgetWinesPointerWindow() {
    RemovePropA(GetDesktopWindow(), "__wine_x11_clip_window");
}

int main(int argc, char** argv) {
    host::ReportCrashes();
    sForgetWinesPointerWindow();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}

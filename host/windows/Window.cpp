/*
 * Keeps key, activation and close state in globals, which the window procedure writes as messages
 * arrive and the query functions read. OfferWindowProcedure must run before the plug-in creates
 * its window.
 */
#include "host/windows/Window.h"

#include <windows.h>

#include <bitset>

namespace host {
namespace {

constexpr size_t kNumKeys = 256;

std::bitset<kNumKeys> gHeld;
std::bitset<kNumKeys> gPressed;
bool gCloseAsked = false;
bool gActive = true;

LRESULT CALLBACK sWindowProcedure(HWND window, UINT message, WPARAM word, LPARAM details) {
    const size_t key = word % kNumKeys;
    switch (message) {
        case WM_KEYDOWN:
            // Windows repeats WM_KEYDOWN while a key is held, so only the first one counts as a
            // press.
            if (!gHeld[key]) gPressed.set(key);
            gHeld.set(key);
            Engine().mShared.mKey = static_cast<int>(key);
            return 0;
        case WM_KEYUP: gHeld.reset(key); return 0;
        // The release of a held key would go to another window, and the key would seem stuck.
        case WM_KILLFOCUS: gHeld.reset(); return 0;
        case WM_ACTIVATEAPP: gActive = word != 0; return 0;
        // The window is the plug-in's to destroy.
        case WM_CLOSE: gCloseAsked = true; return 0;
        default: return DefWindowProcA(window, message, word, details);
    }
}

}  // namespace

void OfferWindowProcedure(SSharedState& shared) {
    shared.mInstance = GetModuleHandleA(nullptr);
    shared.mWndProc = reinterpret_cast<void*>(sWindowProcedure);
}

bool PumpMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    return !gCloseAsked;
}

bool IsKeyDown(int key) {
    return gHeld.test(key);
}

// A press waits here until taken, even if the key is already up; several before one call count as
// one.
bool TakeKeyPress(int key) {
    const bool pressed = gPressed.test(key);
    gPressed.reset(key);
    return pressed;
}

bool IsWindowActive() {
    return gActive;
}

}  // namespace host

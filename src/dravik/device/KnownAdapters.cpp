/*
 * Tunes the renderer to the graphics adapter found, by comparing the vendor and device ids held in
 * CRender3DD3D with constant tables. ApplyAdapterTable logs what it recognises and, for 3dfx
 * boards, overwrites limits that earlier set-up steps stored in the renderer. The four predicates
 * change nothing and can be asked at any time once the ids, and for the two buffer questions
 * mColorBits, are set. Device ids are compared as plain numbers, so a test such as "below TNT2"
 * relies on older boards having lower ids.
 */
#include "dravik/device/KnownAdapters.h"

#include <algorithm>

#include "dravik/device/DeviceSetUp.h"

namespace {

enum EVendor : int {
    VENDOR_ATI = 0x1002,
    VENDOR_MATROX = 0x102B,
    VENDOR_NVIDIA = 0x10DE,
    VENDOR_3DFX = 0x121A,
    VENDOR_NVIDIA_SGS = 0x12D2,
    VENDOR_INTEL = 0x8086,
};

// These ids mean something only together with a vendor, so each test checks mVendorId first.
enum EBoard : int {
    BOARD_VOODOO = 1,
    BOARD_VOODOO2 = 2,
    BOARD_VOODOO3 = 5,
    BOARD_TNT2 = 0x28,
    BOARD_TNT2_ULTRA = 0x29,
    BOARD_G400 = 0x525,
};

// Written as the limit of every 3dfx board, where 8 means textures up to 8:1; mfSetFinalLimits
// narrows it again later.
constexpr int kMaxAspectOf3dfx = 8;

constexpr struct SVendor {
    int id;
    const char* name;
} kVendors[] = {{VENDOR_ATI, "ATI"},       {VENDOR_3DFX, "3dfx"},         {VENDOR_INTEL, "Intel"},
                {VENDOR_NVIDIA, "NVidia"}, {VENDOR_NVIDIA_SGS, "NVidia"}, {VENDOR_MATROX, "Matrox"}};

// Both ends of an id range are inclusive; a single board has the same id twice.
constexpr struct {
    int vendor;
    int firstId, lastId;
    const char* name;
} kBoards[] = {
    {VENDOR_ATI, 0x4742, 0x4742, "ATI Rage Pro"},
    {VENDOR_ATI, 0x5246, 0x5246, "ATI Rage 128"},
    {VENDOR_3DFX, BOARD_VOODOO, BOARD_VOODOO, "3dfx Voodoo"},
    {VENDOR_3DFX, BOARD_VOODOO2, BOARD_VOODOO2, "3dfx Voodoo2"},
    {VENDOR_3DFX, 3, 3, "3dfx Voodoo Banshee"},
    {VENDOR_3DFX, BOARD_VOODOO3, BOARD_VOODOO3, "3dfx Voodoo3"},
    {VENDOR_INTEL, 0x7800, 0x7800, "Intel i740"},
    {VENDOR_INTEL, 0x1BD1, 0x1BD1, "Intel 810L"},
    {VENDOR_INTEL, 0x1BD3, 0x1BD3, "Intel 810 DC100"},
    {VENDOR_INTEL, 0x1BD5, 0x1BD5, "Intel 810E"},
    {VENDOR_NVIDIA, 0x20, 0x20, "Riva TNT"},
    {VENDOR_NVIDIA, BOARD_TNT2, BOARD_TNT2, "Riva TNT2"},
    {VENDOR_NVIDIA, BOARD_TNT2_ULTRA, BOARD_TNT2_ULTRA, "Riva TNT2 Ultra"},
    {VENDOR_NVIDIA, 0x100, 0x103, "GeForce256 (or higher)"},
    {VENDOR_NVIDIA, 0x110, 0x113, "GeForce256 (or higher)"},
    {VENDOR_NVIDIA, 0x150, 0x153, "GeForce256 (or higher)"},
    {VENDOR_NVIDIA_SGS, 0x18, 0x19, "Riva 128"},
    {VENDOR_MATROX, 0x521, 0x521, "Matrox G200"},
    {VENDOR_MATROX, BOARD_G400, BOARD_G400, "Matrox G400"},
};

void sLogAdapter(int vendorId, int deviceId) {
    const SVendor* vendor = std::ranges::find(kVendors, vendorId, &SVendor::id);
    // An unknown vendor ends the search here, since every entry of kBoards belongs to a vendor in
    // kVendors.
    if (vendor == std::end(kVendors)) return LogInfo("D3D Detected: Generic 3D accelerator\n");

    LogInfo("D3D Detected: %s video card\n", vendor->name);
    for (const auto& board : kBoards) {
        // The ranges of one vendor do not overlap, so at most one board is logged. A known vendor
        // with an unlisted device id gets the vendor line alone.
        if (board.vendor == vendorId && deviceId >= board.firstId && deviceId <= board.lastId)
            LogInfo("D3D Detected: %s\n", board.name);
    }
}

// Replaces the maxima that mfEnumDisplayModes gathered from the driver's mode list.
void sLimitResolution(CRender3DD3D& renderer, int width, int height) {
    renderer.mMaxResWidth = width;
    renderer.mMaxResHeight = height;
}

}  // namespace

bool NeedsLowDetailWorld(const CRender3DD3D& renderer) {
    // For NVidia, 0x20 (Riva TNT) is below 0x28 and qualifies, while 0x28 and above do not. For
    // 3dfx only ids below 2 qualify.
    return (renderer.mVendorId == VENDOR_NVIDIA && renderer.mDeviceId < BOARD_TNT2) ||
           (renderer.mVendorId == VENDOR_3DFX && renderer.mDeviceId < BOARD_VOODOO2);
}

bool NeedsLowDetailSkins(const CRender3DD3D& renderer) {
    // Skins are cut on more boards than the world is: this adds NVidia ids 0x28 and 0x29, the TNT2
    // and TNT2 Ultra.
    return NeedsLowDetailWorld(renderer) ||
           (renderer.mVendorId == VENDOR_NVIDIA && renderer.mDeviceId <= BOARD_TNT2_ULTRA);
}

bool AllowsDeepZBuffer(const CRender3DD3D& renderer) {
    // At 16-bit colour only Matrox ids from 0x525 pass, so a G200 (0x521) keeps a 16-bit depth
    // buffer.
    return renderer.mColorBits > kHighColorBits ||
           (renderer.mVendorId == VENDOR_MATROX && renderer.mDeviceId >= BOARD_G400);
}

bool AllowsWBuffer(const CRender3DD3D& renderer) {
    return renderer.mVendorId != VENDOR_NVIDIA || renderer.mColorBits == kHighColorBits;
}

// Needs mDeviceDesc already filled by GetCaps, which would otherwise overwrite the aspect limit.
// For other vendors nothing but the log is touched, mVoodoo3 included.
void ApplyAdapterTable(CRender3DD3D& renderer) {
    sLogAdapter(renderer.mVendorId, renderer.mDeviceId);
    if (renderer.mVendorId != VENDOR_3DFX) return;

    if (renderer.mDeviceId == BOARD_VOODOO) sLimitResolution(renderer, 640, 480);
    if (renderer.mDeviceId == BOARD_VOODOO2) sLimitResolution(renderer, 800, 600);
    renderer.mVoodoo3 = renderer.mDeviceId == BOARD_VOODOO3;
    renderer.mDeviceDesc.dwMaxTextureAspectRatio = kMaxAspectOf3dfx;
}

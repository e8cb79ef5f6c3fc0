// The order of a set-up, and its first half: finding the adapters and asking one what it is.

#include "dravik/device/DeviceSetUp.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "dravik/D3DVariables.h"
#include "dravik/device/KnownAdapters.h"
#include "dravik/textures/TexFillers.h"
#include "foundation/Text.h"
#include "pipeline/HostVariables.h"

namespace {

// Runs a set-up from loading DirectDraw to a working device. mfSetRes releases the old device,
// then a temporary CDeviceSetUp lists the adapters once and tries one or several of them, as the
// driver name asks. Each try is a chain of steps that stops at the first failure. Such a failure
// has released everything, COM and the library included, so the next try starts those again while
// the adapter list stays valid.
struct SAdapterChoice {
    enum { Automatic, Second, Numbered } kind;
    int number = 0;
};

/// The adapter is named after the point of the driver name, as in "Dravik.primary".
SAdapterChoice sReadAdapterChoice() {
    char text[64];
    const char* dot = std::strchr(gDriverName, '.');
    CopyText(text, dot ? dot + 1 : "");

    // Prefixes are compared, so "AutoDetect" counts as "auto".
    if (StartsWithNoCase(text, "auto")) return {SAdapterChoice::Automatic};
    // The number keeps its default of 0, the first adapter in the list.
    if (StartsWithNoCase(text, "primary")) return {SAdapterChoice::Numbered};
    for (const char* word : {"3dfx", "second", "Voodoo"}) {
        if (StartsWithNoCase(text, word)) return {SAdapterChoice::Second};
    }
    // Parsing stops at the first character that is no digit, so "Dravik.2x" asks for adapter 2. As
    // a digit must come first, the number cannot be negative.
    if (*text >= '0' && *text <= '9') return {SAdapterChoice::Numbered, int(std::strtol(text, nullptr, 10))};

    gLog->mfPrintf("Unknown device name '%s' (use AutoDetect)\n", text);
    gLog->mfPrintf("Only 'Auto', 'Primary', '3dfx' or digital number of device are supported\n");
    return {SAdapterChoice::Automatic};
}

BOOL WINAPI sEnumDDrawCallback(GUID* guid, char* description, char* driverName, void* list, HMONITOR) {
    // DirectDraw passes a null GUID for the primary display driver.
    SDDrawDevice adapter = {guid ? *guid : GUID{}, ""};
    CopyText(adapter.mDescription, description);
    // A FALSE here ends the enumeration early; mfEnumAdapters then raises the refusal through
    // mfFinish.
    if (!static_cast<CEnumerated<SDDrawDevice>*>(list)->mfAdd(adapter)) return FALSE;
    LogInfo("   %s (%s)\n", driverName ? driverName : "None", description ? description : "None");
    return TRUE;
}

HRESULT CALLBACK sEnumDevicesCallback(char*, char*, D3DDEVICEDESC7* Desc, void* list) {
    // A missing description is skipped and the enumeration goes on. Direct3D's enumeration results
    // have the same values as DirectDraw's, so CollectEnumerated can answer for both.
    return LUMRA_ASSERT(Desc) ? CollectEnumerated(Desc, list) : D3DENUMRET_OK;
}

template <class Function>
bool sFindEntry(HMODULE library, const char* name, Function& entry) {
    entry = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    return entry;
}

}  // namespace

int CRender3DD3D::mfSetRes() try {
    mDeviceLost = false;
    mVoodoo3 = 0;
    mfUnSetRes();
    if (!CDeviceSetUp(*this).mfRun()) return 0;
    D3D_InitTexFillers();
    // Comes after the run because mfFlush also rebuilds the gamma, which depends on the gamma
    // control of the new device.
    mfFlush();
    return 1;
} catch (...) {
    ReportAndRethrow("CRender3DD3D::mfSetRes");
}

bool CDeviceSetUp::mfRun() {
    return mfStartDirectDraw() && mfStep("EnumDirectDraws", &CDeviceSetUp::mfEnumAdapters) &&
           mfStep("FindBestDriver", &CDeviceSetUp::mfFindBestDriver);
}

bool CDeviceSetUp::mfStartDirectDraw() {
    if (!mfCheck(CoInitialize(nullptr), "CoInitialize failed")) return false;
    // Set only after success, so that mfUnSetRes calls CoUninitialize just when there is an
    // initialization to balance.
    mRenderer.mComInitialized = 1;
    return mfStep("DynamicallyLoadDLL", &CDeviceSetUp::mfLoadLibrary);
}

bool CDeviceSetUp::mfLoadLibrary() {
    // The renderer gets the handle at once, so a failure to find an entry point below still frees
    // the library.
    const HMODULE library = mRenderer.mhDDrawLib = LoadLibraryA("ddraw.dll");
    if (!library) return mfFail("DirectDraw not installed");
    return (sFindEntry(library, "DirectDrawCreateEx", mfDirectDrawCreateEx) &&
            sFindEntry(library, "DirectDrawEnumerateExA", mfDirectDrawEnumerateExA)) ||
           mfFail("DirectDraw GetProcAddress failed");
}

bool CDeviceSetUp::mfEnumAdapters() {
    LogInfo("DirectDraw drivers detected:\n");
    CEnumerated adapters(mDDrawDevices);
    mfDirectDrawEnumerateExA(
        sEnumDDrawCallback, &adapters,
        DDENUM_ATTACHEDSECONDARYDEVICES | DDENUM_DETACHEDSECONDARYDEVICES | DDENUM_NONDISPLAYDEVICES);
    // Must precede the count: a refusal on the first adapter would otherwise be reported as no
    // drivers found.
    adapters.mfFinish();
    return mDDrawDevices.Num() > 0 || mfFail("No DirectDraw drivers found\n");
}

bool CDeviceSetUp::mfFindBestDriver() {
    const SAdapterChoice choice = sReadAdapterChoice();
    LogInfo("\n");
    if (choice.kind == SAdapterChoice::Automatic) {
        for (int index = 0; index < mDDrawDevices.Num(); ++index) {
            if (mfTryAdapter(index)) return true;
            LogInfo("\n");
        }
        return false;
    }

    // With a single adapter, "second" falls through with number 0 and gets the primary. With two,
    // "Dravik.1" also reaches adapter 1, but leaves this flag false and so gains no permission to
    // run in a window.
    mSecondAdapterChosen = choice.kind == SAdapterChoice::Second && mDDrawDevices.Num() >= 2;
    if (mSecondAdapterChosen) return mfTryAdapter(1);
    // With two adapters, number 1 is tried as it is, while 5 is logged and replaced by 0. If the
    // chosen adapter fails, no other one is tried.
    if (choice.number < mDDrawDevices.Num()) return mfTryAdapter(choice.number);
    LogInfo("Can't find %d DirectDraw device (Use primary)\n", choice.number);
    return mfTryAdapter(0);
}

bool CDeviceSetUp::mfTryAdapter(int index) {
    // A cleared flag means that an earlier try failed and released everything. The entry points
    // must then be looked up again too, as their library was freed.
    if (!mRenderer.mComInitialized && !mfStartDirectDraw()) return false;
    LogInfo("  *** Try DDraw Device '%s' ***\n", mDDrawDevices(index).mDescription);
    mAdapterGuid = mDDrawDevices(index).mGuid;

    // The order matters: mfGetDirect3D rates the adapter by the display modes listed before it,
    // and Direct3D 7 wants the depth buffer attached before the device is created.
    return mfStep("CreateDirectDraw", &CDeviceSetUp::mfCreateDirectDraw) &&
           mfStep("CheckWindowedCaps", &CDeviceSetUp::mfCheckWindowedCaps) &&
           mfStep("GetDeviceIdentifier", &CDeviceSetUp::mfIdentifyAdapter) &&
           mfStep("EnumDisplayModes", &CDeviceSetUp::mfEnumDisplayModes) &&
           mfStep("GetDirect3D", &CDeviceSetUp::mfGetDirect3D) &&
           mfStep("SetCooperativeLevel", &CDeviceSetUp::mfSetCooperativeLevel) &&
           (!mRenderer.mFullScreen || mfStep("FindBestMatchingMode", &CDeviceSetUp::mfSetBestMode)) &&
           mfChooseDeviceType() && mfCreatePrimary() && mfCreateBackBuffer() &&
           mfStep("GetZBuffer", &CDeviceSetUp::mfCreateZBuffer) &&
           mfStep("CreateIDirect3DDevice", &CDeviceSetUp::mfCreateDevice) &&
           mfStep("SetViewport", &CDeviceSetUp::mfSetViewport) && mfPrepareDevice();
}

bool CDeviceSetUp::mfCreateDirectDraw() {
    auto** object = reinterpret_cast<void**>(&mRenderer.mDirectDraw7);
    return mfCheck(mfDirectDrawCreateEx(&mAdapterGuid, object, IID_IDirectDraw7, nullptr),
                   "DirectDrawCreateEx failed");
}

bool CDeviceSetUp::mfReadDirectDrawCaps(DDCAPS& hardware, DDCAPS& emulation, const char* failure) {
    hardware = emulation = SizedRecord<DDCAPS>();
    return mfCheck(mRenderer.mDirectDraw7->GetCaps(&hardware, &emulation), failure);
}

bool CDeviceSetUp::mfCheckWindowedCaps() {
    DDCAPS caps, emulation;
    if (!mfReadDirectDrawCaps(caps, emulation, "IDirectDraw failed GetCaps")) return false;

    if (!(caps.dwCaps2 & DDCAPS2_CANRENDERWINDOWED)) {
        LogInfo("D3D Device: Fullscreen only\n");
        mRenderer.mFullScreenOnly = 1;
        const bool windowAllowed = mSecondAdapterChosen && d3d_3DFXAllowWindow.mInt;
        // A windowed start is refused unless the adapter was chosen by a word for the second one
        // and the variable allows it. In automatic mode the refusal moves the search on to the
        // next adapter.
        if (!HostInt("vid_fullscreen") && !windowAllowed) return mfFail("Can't render to window");
    }
    if (caps.dwCaps & DDCAPS_CANBLTSYSMEM) LogInfo("D3D Device: Supports system memory DMA blts\n");
    if (caps.dwCaps2 & DDCAPS2_NOPAGELOCKREQUIRED) LogInfo("D3D Device: No page lock required\n");
    LogInfo("D3D Device %iK vram, %iK free\n", int(caps.dwVidMemTotal / 1024), int(caps.dwVidMemFree / 1024));
    return true;
}

// A failure here does not end the try: mfStep counts a void step as passed, and the adapter goes
// on as "Unknown" with both ids 0.
void CDeviceSetUp::mfIdentifyAdapter() {
    DDDEVICEIDENTIFIER2 identifier = {};
    gLastResult = mRenderer.mDirectDraw7->GetDeviceIdentifier(&identifier, 0);
    const bool known = SUCCEEDED(gLastResult);
    CopyText(mRenderer.mDriverDesc, known ? identifier.szDescription : "Unknown");
    mRenderer.mVendorId = known ? int(identifier.dwVendorId) : 0;
    mRenderer.mDeviceId = known ? int(identifier.dwDeviceId) : 0;
    if (!known) return LogInfo("GetDeviceIdentifier failed (%s)\n", mRenderer.mfGetErrorString(gLastResult));

    // Four 16-bit numbers are packed into the version: a high part of 0x0004000E gives product 4
    // and version 14.
    const LARGE_INTEGER& version = identifier.liDriverVersion;
    LogInfo("D3D Device: szDriver=%s\n", identifier.szDriver);
    LogInfo("D3D Device: szDescription=%s\n", identifier.szDescription);
    LogInfo("D3D Device: wProduct=%i\n", HIWORD(version.HighPart));
    LogInfo("D3D Device: wVersion=%i\n", LOWORD(version.HighPart));
    LogInfo("D3D Device: wSubVersion=%i\n", HIWORD(version.LowPart));
    LogInfo("D3D Device: wBuild=%i\n", LOWORD(version.LowPart));
    LogInfo("D3D Device: dwVendorId=%i\n", identifier.dwVendorId);
    LogInfo("D3D Device: dwDeviceId=%i\n", identifier.dwDeviceId);
    LogInfo("D3D Device: dwSubSysId=%i\n", identifier.dwSubSysId);
    LogInfo("D3D Device: dwRevision=%i\n", identifier.dwRevision);
}

bool CDeviceSetUp::mfGetDirect3D() {
    auto** object = reinterpret_cast<void**>(&mRenderer.mDirect3D7);
    if (!mfCheck(mRenderer.mDirectDraw7->QueryInterface(IID_IDirect3D7, object),
                 "IDirectDraw7 failed query for IDirect3D7\n"))
        return false;

    // The list is refilled for each adapter, so types from a failed try must not remain.
    mDeviceTypes.Empty();
    CEnumerated types(mDeviceTypes);
    mRenderer.mDirect3D7->EnumDevices(sEnumDevicesCallback, &types);
    types.mfFinish();
    mfRateAdapter();
    return true;
}

/// The verdicts are for the host, which chooses its default settings by them.
void CDeviceSetUp::mfRateAdapter() {
    const auto isTrueColor = [](const DDSURFACEDESC2& mode) {
        return mode.ddpfPixelFormat.dwRGBBitCount >= kTrueColorBits;
    };
    const auto multitextures = [](const D3DDEVICEDESC7& type) { return type.wMaxSimultaneousTextures >= 2; };
    // One mode and one device type are enough. A type with 2 simultaneous textures qualifies the
    // adapter even if another type reports 1.
    if (std::ranges::any_of(mDisplayModes, isTrueColor) && std::ranges::any_of(mDeviceTypes, multitextures))
        gfSetVariable("d3d_certified", "1");

    if (NeedsLowDetailWorld(mRenderer)) gfSetVariable("d3d_lowdetailworld", "1");
    if (NeedsLowDetailSkins(mRenderer)) gfSetVariable("d3d_lowdetailskins", "1");
}

// The middle of a set-up: display mode, device type, the surfaces that are drawn to, and the device.

#include <algorithm>
#include <cstdlib>

#include "dravik/D3DVariables.h"
#include "dravik/device/DeviceSetUp.h"
#include "dravik/device/KnownAdapters.h"
#include "foundation/Text.h"
#include "pipeline/HostVariables.h"

namespace {

// Keeps a tiny or zero window size from asking for a surface of that size.
constexpr int kMinSurfaceSide = 32;

struct SDeviceType {
    const char* keyword;  ///< with which `d3d_DeviceIID` begins
    const IID* id;
    const char* name;
    bool hardware;
};

// Kept out of kDeviceTypes because sFindDeviceType falls back to it for a setting that it does not
// know.
constexpr SDeviceType kHal = {"HAL", &IID_IDirect3DHALDevice, "IID_IDirect3DHALDevice", true};
constexpr SDeviceType kTnLHal = {"TnLHAL", &IID_IDirect3DTnLHalDevice, "IID_IDirect3DTnLHalDevice", true};
constexpr SDeviceType kDeviceTypes[] = {{"RGB", &IID_IDirect3DRGBDevice, "IID_IDirect3DRGBDevice", false},
                                        {"MMX", &IID_IDirect3DMMXDevice, "IID_IDirect3DMMXDevice", false},
                                        {"REF", &IID_IDirect3DRefDevice, "IID_IDirect3DRefDevice", false},
                                        kTnLHal};

/// NULL when the best hardware device is asked for and there is none.
const SDeviceType* sFindDeviceType(const char* setting, const TUArray<D3DDEVICEDESC7>& offered) {
    // A type asked for by name is returned without a look at the offered devices; if it is absent,
    // the failure shows in a later step.
    for (const SDeviceType& type : kDeviceTypes) {
        if (StartsWithNoCase(setting, type.keyword)) return &type;
    }
    if (!StartsWithNoCase(setting, "Best") && !StartsWithNoCase(setting, "Auto")) return &kHal;

    // The outer loop runs over the types, so transform and lighting hardware wins wherever it
    // stands in the device list.
    for (const SDeviceType* type : {&kTnLHal, &kHal}) {
        for (const D3DDEVICEDESC7& device : offered) {
            if (device.deviceGUID == *type->id) return type;
        }
    }
    return nullptr;
}

bool sIsUsableMode(const DDPIXELFORMAT& format) {
    // The depth test also drops 8-bit palette modes, which can carry the RGB flag too.
    return (format.dwFlags & DDPF_RGB) && IsDirectColorDepth(format.dwRGBBitCount);
}

// Widened to signed 64 bits because a difference of DWORDs would wrap below zero. Depth weighs no
// more than pixels: for a wanted 1024x768x32, the mode 1024x768x16 has an error of 16, but
// 1152x864x32 has 128 + 96 = 224.
int64_t sModeError(const DDSURFACEDESC2& mode, const CRender3D& wanted) {
    const auto distance = [](int64_t a, int64_t b) { return std::abs(a - b); };
    return distance(mode.dwWidth, wanted.mWidth) + distance(mode.dwHeight, wanted.mHeight) +
           distance(mode.ddpfPixelFormat.dwRGBBitCount, wanted.mColorBits);
}

HRESULT CALLBACK sEnumZFormatsCallback(DDPIXELFORMAT* format, void* list) {
    // Skipping a format still returns D3DENUMRET_OK, because another value would end the
    // enumeration.
    return format->dwFlags & DDPF_ZBUFFER ? CollectEnumerated(format, list) : D3DENUMRET_OK;
}

/// The shallowest format, unless a deeper one that is allowed has more stencil bits.
DDPIXELFORMAT sChooseZFormat(const TUArray<DDPIXELFORMAT>& formats, bool allowDeep) {
    // The list must not be empty; mfCreateZBuffer checks that. This first entry is only a start,
    // and is the answer when no listed depth matches.
    DDPIXELFORMAT best = formats(0);
    for (const DWORD depth : {16, 24, 32}) {
        for (const DDPIXELFORMAT& format : formats) {
            if (format.dwZBufferBitDepth != depth) continue;
            // The first condition moves down to a shallower format, the second up to more stencil.
            // With 16 bits without stencil and 32 bits with 8 of stencil, the first pass picks the
            // 16-bit one and the last replaces it, since 8 > 0. A 32-bit format without stencil
            // would not.
            if (best.dwZBufferBitDepth > depth || format.dwStencilBitDepth > best.dwStencilBitDepth)
                best = format;
        }
        // When deep buffers are not allowed, only the 16-bit pass runs.
        if (!allowDeep) break;
    }
    return best;
}

/// A surface of the back buffer's size.
DDSURFACEDESC2 sDescribeTarget(const CRender3D& renderer, DWORD caps) {
    auto description = SizedRecord<DDSURFACEDESC2>();
    description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    description.ddsCaps.dwCaps = caps;
    description.dwWidth = std::max(renderer.mWidth, kMinSurfaceSide);
    description.dwHeight = std::max(renderer.mHeight, kMinSurfaceSide);
    return description;
}

}  // namespace

// Fills the list that mfSetBestMode searches, so it has to run before that.
void CDeviceSetUp::mfEnumDisplayModes() {
    auto filter = SizedRecord<DDSURFACEDESC2>();
    filter.dwFlags = DDSD_CAPS;
    filter.ddsCaps.dwCaps = DDSCAPS_3DDEVICE;
    mDisplayModes.Empty();
    CEnumerated modes(mDisplayModes);
    mRenderer.mDirectDraw7->EnumDisplayModes(0, &filter, &modes, CollectEnumerated<DDSURFACEDESC2>);
    modes.mfFinish();

    mRenderer.mMaxResWidth = mRenderer.mMaxResHeight = 0;
    for (const DDSURFACEDESC2& mode : mDisplayModes) {
        // The two maxima are taken separately: 1600x1200 and 1920x1080 give 1920 and 1200, which
        // need not be a mode together.
        mRenderer.mMaxResWidth = std::max(mRenderer.mMaxResWidth, int(mode.dwWidth));
        mRenderer.mMaxResHeight = std::max(mRenderer.mMaxResHeight, int(mode.dwHeight));
    }
}

bool CDeviceSetUp::mfSetCooperativeLevel() {
    // At this point these are wishes. In full screen mfSetBestMode replaces them with the values
    // of a real mode.
    mRenderer.mWidth = HostInt("vid_width");
    mRenderer.mHeight = HostInt("vid_height");
    mRenderer.mColorBits = HostInt("vid_colordepth");
    mRenderer.mFullScreen = HostInt("vid_fullscreen");

    // Exclusive mode needs the window that will own the screen; normal mode does without one.
    const HWND window = mRenderer.mFullScreen ? mRenderer.mhWnd : nullptr;
    const DWORD level =
        mRenderer.mFullScreen ? DDSCL_EXCLUSIVE | DDSCL_ALLOWREBOOT | DDSCL_FULLSCREEN : DDSCL_NORMAL;
    mRenderer.mCoopLevelSet =
        mfCheck(mRenderer.mDirectDraw7->SetCooperativeLevel(window, level | DDSCL_FPUSETUP),
                "SetCooperativeLevel failed\n");
    return mRenderer.mCoopLevelSet;
}

bool CDeviceSetUp::mfSetBestMode() {
    if (mDisplayModes.Num() == 0) return mfFail("No fullscreen display modes found\n");
    const DDSURFACEDESC2* best = nullptr;
    for (const DDSURFACEDESC2& mode : mDisplayModes) {
        if (!sIsUsableMode(mode.ddpfPixelFormat)) continue;
        // The strict comparison keeps the earlier of two equally close modes.
        if (!best || sModeError(mode, mRenderer) < sModeError(*best, mRenderer)) best = &mode;
    }
    if (!best) return mfFail("No acceptable display modes found\n");

    // Has to be worked out before the next lines overwrite the wanted size and depth, or it would
    // always be 0.
    const int error = int(sModeError(*best, mRenderer));
    const int width = mRenderer.mWidth = int(best->dwWidth);
    const int height = mRenderer.mHeight = int(best->dwHeight);
    const int bits = mRenderer.mColorBits = int(best->ddpfPixelFormat.dwRGBBitCount);
    LogInfo("Best-match display mode: %ix%ix%i (Error=%i)\n", width, height, bits, error);
    // Written back because mfSetCooperativeLevel reads these variables, so the next set-up starts
    // from the mode really in use.
    SetHostInt("vid_width", width);
    SetHostInt("vid_height", height);
    SetHostInt("vid_colordepth", bits);

    mRenderer.mDisplayModeSet =
        mfCheck(mRenderer.mDirectDraw7->SetDisplayMode(width, height, bits, 0, 0), "SetDisplayMode failed");
    return mRenderer.mDisplayModeSet;
}

// Needs mDeviceTypes filled. mHardware, set here, later decides between video and system memory
// and which DirectDraw capabilities are kept.
bool CDeviceSetUp::mfChooseDeviceType() {
    const SDeviceType* type = sFindDeviceType(d3d_DeviceIID.mString, mDeviceTypes);
    if (!type) return mfFail("Can't find any hardware device\n");
    mDeviceType = type->id;
    mRenderer.mHardware = type->hardware;
    LogInfo("D3D Driver: Device GUID - %s\n", type->name);
    return true;
}

bool CDeviceSetUp::mfCreatePrimary() {
    auto description = SizedRecord<DDSURFACEDESC2>();
    description.dwFlags = DDSD_CAPS;
    description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_3DDEVICE;
    // Shares the description by reference, so the flags added below for full screen apply to each
    // attempt.
    const auto create = [&](DWORD backBuffers) {
        description.dwBackBufferCount = backBuffers;
        return mRenderer.mDirectDraw7->CreateSurface(&description, &mRenderer.mPrimarySurface7, nullptr);
    };

    if (mRenderer.mFullScreen) {
        description.dwFlags |= DDSD_BACKBUFFERCOUNT;
        description.ddsCaps.dwCaps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        if (d3d_UseTriplebuffering.mInt) {
            // Two back buffers and the primary make three. A failure is not final: the code falls
            // through and tries again with one.
            if (SUCCEEDED(create(2))) return true;
            LogInfo("CreateSurface failed for primary triple-buffer, trying double-buffer\n");
        }
    }
    return mfCheck(create(mRenderer.mFullScreen ? 1 : 0), "CreateSurface failed for primary");
}

// In full screen the back buffer belongs to the primary's flip chain and is only looked up. In a
// window it is a surface of its own, and a clipper keeps the copying to the primary within the
// window.
bool CDeviceSetUp::mfCreateBackBuffer() {
    if (mRenderer.mFullScreen) {
        DDSCAPS2 caps = {};
        caps.dwCaps = DDSCAPS_BACKBUFFER;
        return mfCheck(mRenderer.mPrimarySurface7->GetAttachedSurface(&caps, &mRenderer.mBackSurface7),
                       "GetAttachedSurface failed for back\n");
    }

    DDSURFACEDESC2 description = sDescribeTarget(mRenderer, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE);
    if (!mfCheck(mRenderer.mDirectDraw7->CreateSurface(&description, &mRenderer.mBackSurface7, nullptr),
                 "CreateSurface failed for back\n") ||
        !mfCheck(mRenderer.mDirectDraw7->CreateClipper(0, &mRenderer.mClipper, nullptr),
                 "CreateClipper failed\n"))
        return false;

    mRenderer.mClipper->SetHWnd(0, mRenderer.mhWnd);
    mRenderer.mPrimarySurface7->SetClipper(mRenderer.mClipper);
    // The primary surface holds its own reference after SetClipper, so the clipper lives on with
    // it and this one can be given up.
    mRenderer.mClipper->Release();
    mRenderer.mClipper = nullptr;
    return true;
}

// Must run after the device type and back buffer are there, and before mfCreateDevice: Direct3D 7
// takes the depth buffer that is attached to the render target when the device is made.
bool CDeviceSetUp::mfCreateZBuffer() {
    TUArray<DDPIXELFORMAT> formats;
    CEnumerated collected(formats);
    mRenderer.mDirect3D7->EnumZBufferFormats(*mDeviceType, sEnumZFormatsCallback, &collected);
    collected.mfFinish();
    if (formats.Num() == 0) return mfFail("No z-buffer formats found");

    const DDPIXELFORMAT format = sChooseZFormat(formats, AllowsDeepZBuffer(mRenderer));
    // The depth buffer must lie where the device can reach it: video memory for hardware, system
    // memory for the software devices.
    DDSURFACEDESC2 description = sDescribeTarget(
        mRenderer, DDSCAPS_ZBUFFER | (mRenderer.mHardware ? DDSCAPS_VIDEOMEMORY : DDSCAPS_SYSTEMMEMORY));
    description.dwFlags |= DDSD_PIXELFORMAT;
    description.ddpfPixelFormat = format;
    if (!mfCheck(mRenderer.mDirectDraw7->CreateSurface(&description, &mRenderer.mZSurface7, nullptr),
                 "CreateSurface failed for Z") ||
        !mfCheck(mRenderer.mBackSurface7->AddAttachedSurface(mRenderer.mZSurface7),
                 "AddAttachedSurface failed for Z"))
        return false;

    // Stored only after both calls succeed; mfCheckDepthAndStencil may still set it to 0.
    mRenderer.mStencilBits = int(format.dwStencilBitDepth);
    LogInfo("D3D Driver: Creating ZBuffer (%d bits), StencilBuffer (%d bits)\n",
            int(format.dwZBufferBitDepth), mRenderer.mStencilBits);
    return true;
}

bool CDeviceSetUp::mfCreateDevice() {
    return mfCheck(mRenderer.mDirect3D7->CreateDevice(*mDeviceType, mRenderer.mBackSurface7,
                                                      &mRenderer.mDirect3DDevice7),
                   "CreateDevice failed");
}

bool CDeviceSetUp::mfSetViewport() {
    // Covers the wanted size, not the surface's: a window 20 wide has a surface of 32 but a
    // viewport of 20. Depth uses the full range of 0 to 1.
    D3DVIEWPORT7 viewport = {0, 0, DWORD(mRenderer.mWidth), DWORD(mRenderer.mHeight), 0, 1};
    return mfCheck(mRenderer.mDirect3DDevice7->SetViewport(&viewport), "SetViewport failed");
}

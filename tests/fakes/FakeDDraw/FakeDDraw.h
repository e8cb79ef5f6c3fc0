#pragma once

// Stands in front of the system's ddraw.dll. The objects are the real ones and draw for real, but every
// call that is made on them is recorded and can be failed or answered by the test.
//
// Calls are named <object>.<method>, with the objects DirectDraw, Direct3D, Device, Surface, Clipper,
// Palette, Gamma and VertexBuffer; and there is "DirectDrawCreateEx". Interfaces.cpp lists the methods.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dravik/device/Direct3D.h"

struct SDDrawCall {
    std::string_view name;
    void* object;
    std::vector<uintptr_t> arguments;  ///< a float as its bits, a reference as its address

    /// A pointer argument. Read through it only in a handler, while the call lasts.
    template <class T>
    T* mfPointer(size_t position) const {
        return reinterpret_cast<T*>(arguments.at(position));
    }
};

struct SFakeAdapter {
    std::string description = "Fake adapter";
    DWORD vendor = 0;
    DWORD device = 0;
    bool canRenderWindowed = true;
    bool broken = false;  ///< DirectDrawCreateEx fails for it
};

struct SFakeMode {
    DWORD width, height, bits;
};

/// An entry for mTextureFormats. The masks are red, green, blue, alpha; or du, dv, luminance.
inline DDPIXELFORMAT MaskFormat(DWORD flags, DWORD bits, DWORD r = 0, DWORD g = 0, DWORD b = 0, DWORD a = 0) {
    return {sizeof(DDPIXELFORMAT), flags, 0, {bits}, {r}, {g}, {b}, {a}};
}

/// An entry for mZFormats; `bits` includes the stencil bits.
inline DDPIXELFORMAT ZFormat(DWORD bits, DWORD stencilBits = 0) {
    const DWORD depthMask = ~0u >> (32 - bits + stencilBits);
    const DWORD stencilMask = stencilBits ? ~depthMask : 0;
    return MaskFormat(DDPF_ZBUFFER | (stencilBits ? DDPF_STENCILBUFFER : 0), bits, stencilBits, depthMask,
                      stencilMask);
}

inline const DDPIXELFORMAT kFormat8888 =
    MaskFormat(DDPF_RGB | DDPF_ALPHAPIXELS, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
inline const DDPIXELFORMAT kFormat1555 =
    MaskFormat(DDPF_RGB | DDPF_ALPHAPIXELS, 16, 0x7C00, 0x3E0, 0x1F, 0x8000);
inline const DDPIXELFORMAT kFormat4444 =
    MaskFormat(DDPF_RGB | DDPF_ALPHAPIXELS, 16, 0xF00, 0xF0, 0xF, 0xF000);
inline const DDPIXELFORMAT kFormat0555 = MaskFormat(DDPF_RGB, 16, 0x7C00, 0x3E0, 0x1F);
inline const DDPIXELFORMAT kFormat0565 = MaskFormat(DDPF_RGB, 16, 0xF800, 0x7E0, 0x1F);
inline const DDPIXELFORMAT kFormatU8V8 = MaskFormat(DDPF_BUMPDUDV, 16, 0xFF, 0xFF00);
inline const DDPIXELFORMAT kFormatU5V5L6 =
    MaskFormat(DDPF_BUMPDUDV | DDPF_BUMPLUMINANCE, 16, 0x1F, 0x3E0, 0xFC00);
/// Wine makes such a texture only in system memory, and does not draw through its palette.
inline const DDPIXELFORMAT kFormatPal8 = MaskFormat(DDPF_RGB | DDPF_PALETTEINDEXED8, 8);

struct SFakeDDraw {
    // What the driver is. Set these before the open; what is left unset is as the system has it.

    /// Each is the system's one adapter under another name.
    std::vector<SFakeAdapter> mAdapters = {{}};
    /// These are only pretended: setting one leaves the screen as it is.
    std::optional<std::vector<SFakeMode>> mModes;
    std::optional<std::vector<GUID>> mDeviceTypes;
    std::optional<std::vector<DDPIXELFORMAT>> mZFormats;
    std::optional<std::vector<DDPIXELFORMAT>> mTextureFormats;
    std::function<void(D3DDEVICEDESC7&)> mEditDeviceCaps;
    bool mHasGammaControl = true;

    // What it does with a call.

    /// Off, the device's states, draws and clears, and the swap, do nothing. Together with mRecord off,
    /// which also silences the handlers of those calls, for timing the renderer alone.
    bool mDraw = true;
    bool mRecord = true;
    /// Run before the call of that name; one that gives a result answers in place of the system.
    std::map<std::string, std::function<std::optional<HRESULT>(const SDDrawCall&)>, std::less<>> mHandlers;

    /// From now on, after `spared` more of them, `times` calls of that name have no effect and give `result`.
    void mfFail(const std::string& name, HRESULT result = DDERR_GENERIC, int spared = 0,
                int times = 1 << 30) {
        mHandlers[name] = [=](const SDDrawCall&) mutable {
            return spared-- <= 0 && times-- > 0 ? std::optional(result) : std::nullopt;
        };
    }

    // What has happened.

    std::vector<SDDrawCall> mCalls;
    std::vector<DDSURFACEDESC2> mSurfacesAskedFor;
    IDirect3DDevice7* mDevice = nullptr;  ///< the last that was made
    DDGAMMARAMP mGammaRamp = {};          ///< the display's; starts linear
    /// By object: the references that were handed out and not released. Objects without any are left out.
    std::map<void*, int> mReferences;

    /// The arguments of each recorded call of a method.
    std::vector<std::vector<uintptr_t>> mfArguments(std::string_view name) const {
        std::vector<std::vector<uintptr_t>> found;
        for (const SDDrawCall& call : mCalls) {
            if (call.name == name) found.push_back(call.arguments);
        }
        return found;
    }

    int mfCount(std::string_view name) const {
        return int(std::ranges::count(mCalls, name, &SDDrawCall::name));
    }

    /// What the device has now. Asking is not recorded.
    DWORD mfRenderState(D3DRENDERSTATETYPE state) const {
        DWORD value = 0;
        mDevice->GetRenderState(state, &value);
        return value;
    }
    DWORD mfStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state) const {
        DWORD value = 0;
        mDevice->GetTextureStageState(stage, state, &value);
        return value;
    }
    /// The surface on a stage, or NULL; not to be released.
    IDirectDrawSurface7* mfTexture(DWORD stage) const {
        IDirectDrawSurface7* surface = nullptr;
        mDevice->GetTexture(stage, &surface);
        if (surface) surface->Release();
        return surface;
    }
};

/// The state of the loaded driver `module`.
inline SFakeDDraw& FakeDDrawOf(void* module) {
    const FARPROC entry = GetProcAddress(static_cast<HMODULE>(module), "FakeDDrawState");
    return *reinterpret_cast<SFakeDDraw* (*)()>(reinterpret_cast<void*>(entry))();
}

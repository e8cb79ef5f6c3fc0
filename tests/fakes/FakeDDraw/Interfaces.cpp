// The library's entry points, the methods that are watched, and the answers that differ from the system's.

#include <cstdio>

#include "tests/fakes/FakeDDraw/Interception.h"

// Within a function that has `object`, its type as `I` and its name as the macro OBJECT.
#define REAL(method) TMethod<&I::method>::real
// Joins the literals into the call's name: with OBJECT "Surface", WATCH(Lock) records
// "Surface.Lock". An optional second argument is the behaviour that runs in place of the real
// method; __VA_OPT__ adds the comma only when there is one.
#define WATCH(method, ...) TMethod<&I::method>::Patch(object, OBJECT "." #method __VA_OPT__(, ) __VA_ARGS__)
// One comma expression, so that several fit in a statement. Methods marked like this answer DD_OK
// without effect while mDraw is off.
#define WATCH_DRAWING(method) (WATCH(method), TMethod<& I::method>::onlyDraws = true)

namespace {

// Set by each DirectDrawCreateEx and shared by all DirectDraw objects, so an older object also
// describes the adapter that was asked for last.
size_t gAdapterIndex;

const SFakeAdapter& sAdapter() {
    return gDriver.mAdapters.at(gAdapterIndex);
}

void sWatch(IDirect3D7* object);
void sWatch(IDirectDraw7* object);
void sWatch(IDirectDrawSurface7* object);

/// Counts the reference that a successful call has handed out, and watches the object.
template <class I>
HRESULT sHandOut(HRESULT result, I** object, void (*watch)(I*)) {
    // A failed call has handed out nothing, so the pointer is not looked at.
    if (FAILED(result)) return result;
    // Counted by hand, because the system's own AddRef happens while SInsideDriver is alive and
    // passes the watch unseen.
    ++gDriver.mReferences[*object];
    watch(*object);
    return result;
}

template <class I>
void sWatchReferences(I* object, std::string_view addRefName, std::string_view releaseName) {
    TMethod<&I::AddRef>::Patch(object, addRefName, [](I* self) {
        ++gDriver.mReferences[self];
        return REAL(AddRef)(self);
    });
    TMethod<&I::Release>::Patch(object, releaseName, [](I* self) {
        // Counts before the real Release, which may free the object. Erasing at 0 means that an
        // empty mReferences shows that everything was released, and that a new object at the same
        // address starts afresh.
        if (--gDriver.mReferences[self] == 0) gDriver.mReferences.erase(self);
        return REAL(Release)(self);
    });
}
#define WATCH_REFERENCES() sWatchReferences(object, OBJECT ".AddRef", OBJECT ".Release")

// Takes the formats by value, so a callback that writes to its format leaves the test's list
// alone.
HRESULT sEnumerate(std::vector<DDPIXELFORMAT> formats, LPD3DENUMPIXELFORMATSCALLBACK callback,
                   void* context) {
    for (DDPIXELFORMAT& format : formats) callback(&format, context);
    return DD_OK;
}

#define OBJECT "Clipper"
void sWatch(IDirectDrawClipper* object) {
    using I = IDirectDrawClipper;
    WATCH_REFERENCES();
    WATCH(SetHWnd);
}
#undef OBJECT

#define OBJECT "Palette"
// Needs no `I`, since WATCH_REFERENCES works from the type of `object` and nothing else is
// watched.
void sWatch(IDirectDrawPalette* object) {
    WATCH_REFERENCES();
}
#undef OBJECT

#define OBJECT "Gamma"
void sWatch(IDirectDrawGammaControl* object) {
    using I = IDirectDrawGammaControl;
    WATCH_REFERENCES();
    // The ramp lives in gDriver alone: getting and setting it never reach the system, so the real
    // display keeps its colours.
    WATCH(GetGammaRamp, [](I*, DWORD, DDGAMMARAMP* ramp) { return *ramp = gDriver.mGammaRamp, DD_OK; });
    WATCH(SetGammaRamp, [](I*, DWORD, DDGAMMARAMP* ramp) { return gDriver.mGammaRamp = *ramp, DD_OK; });
}
#undef OBJECT

#define OBJECT "VertexBuffer"
void sWatch(IDirect3DVertexBuffer7* object) {
    using I = IDirect3DVertexBuffer7;
    WATCH_REFERENCES();
    // Without a behaviour these are recorded, offered to a handler and then passed to the system.
    WATCH(Lock), WATCH(Unlock), WATCH(Optimize);
}
#undef OBJECT

#define OBJECT "Surface"
void sWatch(IDirectDrawSurface7* object) {
    using I = IDirectDrawSurface7;
    WATCH_REFERENCES();
    WATCH(AddAttachedSurface), WATCH(GetSurfaceDesc), WATCH(Lock), WATCH(Unlock);
    WATCH(SetClipper), WATCH(SetPalette);
    WATCH_DRAWING(Blt), WATCH_DRAWING(Flip);
    // The attached surface comes with a reference that the caller must release, so it is counted
    // like a newly made one.
    WATCH(GetAttachedSurface, [](I* self, DDSCAPS2* caps, I** attached) {
        return sHandOut(REAL(GetAttachedSurface)(self, caps, attached), attached, sWatch);
    });
    WATCH(GetPalette, [](I* self, IDirectDrawPalette** palette) {
        return sHandOut(REAL(GetPalette)(self, palette), palette, sWatch);
    });
    // Only the gamma control is given out; any other id is refused without asking the system. The
    // cast selects the sWatch overload for the interface behind the void pointer.
    WATCH(QueryInterface, [](I* self, REFIID id, void** control) {
        if (id != IID_IDirectDrawGammaControl) return E_NOINTERFACE;
        return sHandOut(REAL(QueryInterface)(self, id, control),
                        reinterpret_cast<IDirectDrawGammaControl**>(control), sWatch);
    });
}
#undef OBJECT

#define OBJECT "Device"
void sWatch(IDirect3DDevice7* object) {
    using I = IDirect3DDevice7;
    gDriver.mDevice = object;
    WATCH_REFERENCES();
    // State changes count as drawing too. With mDraw off they do not reach the device, so
    // mfRenderState and mfStageState keep showing the earlier values.
    WATCH_DRAWING(BeginScene), WATCH_DRAWING(EndScene), WATCH_DRAWING(Clear), WATCH_DRAWING(Load);
    WATCH_DRAWING(SetRenderState), WATCH_DRAWING(SetTextureStageState), WATCH_DRAWING(SetTexture);
    WATCH_DRAWING(SetTransform), WATCH_DRAWING(SetViewport), WATCH_DRAWING(SetClipStatus);
    WATCH_DRAWING(SetClipPlane), WATCH_DRAWING(SetMaterial), WATCH_DRAWING(SetLight);
    WATCH_DRAWING(LightEnable), WATCH_DRAWING(DrawPrimitive), WATCH_DRAWING(DrawIndexedPrimitive);
    WATCH_DRAWING(DrawPrimitiveStrided), WATCH_DRAWING(DrawIndexedPrimitiveStrided);
    WATCH_DRAWING(DrawPrimitiveVB), WATCH_DRAWING(DrawIndexedPrimitiveVB);
    WATCH(GetTexture, [](I* self, DWORD stage, IDirectDrawSurface7** surface) {
        const HRESULT result = REAL(GetTexture)(self, stage, surface);
        // An empty stage gives a null surface, for which there is no reference to count and no
        // table to patch.
        return *surface ? sHandOut(result, surface, sWatch) : result;
    });
    WATCH(GetCaps, [](I* self, D3DDEVICEDESC7* caps) {
        const HRESULT result = REAL(GetCaps)(self, caps);
        // Runs after the system has filled the record, so a test changes just the fields it cares
        // about.
        if (gDriver.mEditDeviceCaps) gDriver.mEditDeviceCaps(*caps);
        return result;
    });
    WATCH(EnumTextureFormats, [](I* self, LPD3DENUMPIXELFORMATSCALLBACK callback, void* context) {
        // A list that is set but empty offers no formats, whereas an unset one leaves the answer
        // to the system.
        return gDriver.mTextureFormats ? sEnumerate(*gDriver.mTextureFormats, callback, context)
                                       : REAL(EnumTextureFormats)(self, callback, context);
    });
}
#undef OBJECT

#define OBJECT "Direct3D"
void sWatch(IDirect3D7* object) {
    using I = IDirect3D7;
    WATCH_REFERENCES();
    // The type goes to the system unchanged, even if mDeviceTypes is set. That list changes what
    // is enumerated, not what can be created.
    WATCH(CreateDevice, [](I* self, REFCLSID type, IDirectDrawSurface7* target, IDirect3DDevice7** device) {
        return sHandOut(REAL(CreateDevice)(self, type, target, device), device, sWatch);
    });
    WATCH(CreateVertexBuffer,
          [](I* self, D3DVERTEXBUFFERDESC* description, IDirect3DVertexBuffer7** buffer, DWORD flags) {
              return sHandOut(REAL(CreateVertexBuffer)(self, description, buffer, flags), buffer, sWatch);
          });
    WATCH(EnumZBufferFormats,
          [](I* self, REFCLSID type, LPD3DENUMPIXELFORMATSCALLBACK callback, void* context) {
              return gDriver.mZFormats ? sEnumerate(*gDriver.mZFormats, callback, context)
                                       : REAL(EnumZBufferFormats)(self, type, callback, context);
          });
    WATCH(EnumDevices, [](I* self, LPD3DENUMDEVICESCALLBACK7 callback, void* context) {
        if (!gDriver.mDeviceTypes) return REAL(EnumDevices)(self, callback, context);
        for (const GUID& type : *gDriver.mDeviceTypes) {
            // Only the GUID is filled in. The capabilities are zero and both names are null, so a
            // callback has to choose by GUID.
            D3DDEVICEDESC7 description = {};
            description.deviceGUID = type;
            callback(nullptr, nullptr, &description, context);
        }
        return DD_OK;
    });
}
#undef OBJECT

HRESULT sEnumerateModes(LPDDENUMMODESCALLBACK2 callback, void* context) {
    for (const SFakeMode& mode : *gDriver.mModes) {
        auto description = SizedRecord<DDSURFACEDESC2>();
        description.dwWidth = mode.width;
        description.dwHeight = mode.height;
        // Only the bit count is given; the colour masks stay 0, so a 16-bit mode does not tell 555
        // from 565.
        description.ddpfPixelFormat = MaskFormat(DDPF_RGB, mode.bits);
        callback(&description, context);
    }
    return DD_OK;
}

// Bits are only ever cleared. Leaving canRenderWindowed or mHasGammaControl true does not grant
// what the system lacks, and clearing mHasGammaControl changes this report but not the surface's
// QueryInterface.
void sEditCaps(DDCAPS& caps) {
    if (!sAdapter().canRenderWindowed) caps.dwCaps2 &= ~DDCAPS2_CANRENDERWINDOWED;
    if (!gDriver.mHasGammaControl) caps.dwCaps2 &= ~DDCAPS2_PRIMARYGAMMA;
}

#define OBJECT "DirectDraw"
void sWatch(IDirectDraw7* object) {
    using I = IDirectDraw7;
    WATCH_REFERENCES();
    WATCH(SetCooperativeLevel), WATCH(TestCooperativeLevel), WATCH(RestoreDisplayMode);
    WATCH(FlipToGDISurface);
    WATCH(QueryInterface, [](I* self, REFIID id, void** direct3D) {
        if (id != IID_IDirect3D7) return E_NOINTERFACE;
        return sHandOut(REAL(QueryInterface)(self, id, direct3D), reinterpret_cast<IDirect3D7**>(direct3D),
                        sWatch);
    });
    WATCH(CreateSurface,
          [](I* self, DDSURFACEDESC2* description, IDirectDrawSurface7** surface, IUnknown* outer) {
              // Copied before the system sees the description, so the list holds what was asked
              // for, including requests that then fail. A request answered by a handler does not
              // get this far and is missing from it.
              if (gDriver.mRecord) gDriver.mSurfacesAskedFor.push_back(*description);
              return sHandOut(REAL(CreateSurface)(self, description, surface, outer), surface, sWatch);
          });
    WATCH(CreateClipper, [](I* self, DWORD flags, IDirectDrawClipper** clipper, IUnknown* outer) {
        return sHandOut(REAL(CreateClipper)(self, flags, clipper, outer), clipper, sWatch);
    });
    WATCH(CreatePalette,
          [](I* self, DWORD caps, PALETTEENTRY* entries, IDirectDrawPalette** palette, IUnknown* outer) {
              return sHandOut(REAL(CreatePalette)(self, caps, entries, palette, outer), palette, sWatch);
          });
    WATCH(GetCaps, [](I* self, DDCAPS* hardware, DDCAPS* emulation) {
        const HRESULT result = REAL(GetCaps)(self, hardware, emulation);
        sEditCaps(*hardware);
        sEditCaps(*emulation);
        return result;
    });
    // The system is not asked, so fields other than these three keep what the caller had in them.
    // A long description is cut to fit, with its terminating zero.
    WATCH(GetDeviceIdentifier, [](I*, DDDEVICEIDENTIFIER2* identifier, DWORD) {
        std::snprintf(identifier->szDescription, MAX_DDDEVICEID_STRING, "%s", sAdapter().description.c_str());
        identifier->dwVendorId = sAdapter().vendor;
        identifier->dwDeviceId = sAdapter().device;
        return DD_OK;
    });
    WATCH(EnumDisplayModes,
          [](I* self, DWORD flags, DDSURFACEDESC2* filter, void* context, LPDDENUMMODESCALLBACK2 callback) {
              // The pretended list is given whole: flags and filter apply only when the system
              // answers.
              return gDriver.mModes ? sEnumerateModes(callback, context)
                                    : REAL(EnumDisplayModes)(self, flags, filter, context, callback);
          });
    WATCH(SetDisplayMode, [](I* self, DWORD width, DWORD height, DWORD bits, DWORD rate, DWORD flags) {
        // With pretended modes any size is accepted, listed or not. A test that wants a refusal
        // sets one with mfFail.
        return gDriver.mModes ? DD_OK : REAL(SetDisplayMode)(self, width, height, bits, rate, flags);
    });
}
#undef OBJECT

}  // namespace

// FakeDDrawOf finds this by its plain name, hence the C linkage. Each call makes the ramp linear
// again, from 0 through 0x8080 at entry 128 to 0xFFFF at 255, so keep the first reference when a
// ramp that was set is to be examined.
extern "C" __declspec(dllexport) SFakeDDraw* FakeDDrawState() {
    DDGAMMARAMP& ramp = gDriver.mGammaRamp;
    for (int i = 0; i < 256; ++i) ramp.red[i] = ramp.green[i] = ramp.blue[i] = MAKEWORD(i, i);
    return &gDriver;
}

/// An adapter's GUID is its index; the first is reported without one, as the primary display driver is.
extern "C" __declspec(dllexport) HRESULT WINAPI
    DirectDrawEnumerateExA(LPDDENUMCALLBACKEXA callback, void* context, DWORD) {
    // With two adapters the first is reported with a null GUID and the second with Data1 = 1.
    // DirectDrawCreateEx turns these back into the indices 0 and 1.
    for (GUID guid = {}; SFakeAdapter & adapter : gDriver.mAdapters) {
        callback(guid.Data1 ? &guid : nullptr, adapter.description.data(), nullptr, context, nullptr);
        ++guid.Data1;
    }
    return DD_OK;
}

// This is a plain function and not a table entry, so it does by hand what TMethod::Call does for
// methods: it offers the call, then enters the driver, then counts and watches the result.
// Watching the DirectDraw object starts the chain, as each object made through it is watched in
// turn.
extern "C" __declspec(dllexport) HRESULT WINAPI
    DirectDrawCreateEx(GUID* guid, void** object, REFIID id, IUnknown* outer) {
    // Never freed, so that the patched tables stay where they are.
    static const HMODULE system = LoadLibraryA("ddraw.dll");
    const auto create = reinterpret_cast<decltype(&DirectDrawCreateEx)>(
        reinterpret_cast<void*>(GetProcAddress(system, "DirectDrawCreateEx")));

    gAdapterIndex = guid ? guid->Data1 : 0;
    // The recorded argument is the adapter's index, not the GUID pointer. The offer precedes the
    // check for a broken adapter, so failed opens are recorded as well.
    if (const auto answer = OfferCall({"DirectDrawCreateEx", nullptr, {gAdapterIndex}})) return *answer;
    if (sAdapter().broken) return DDERR_NODIRECTDRAWHW;
    // Must be alive before `create` runs, or calls that the system makes on patched tables would
    // be recorded as the program's.
    const SInsideDriver inside;
    // Passes a null GUID whatever the caller chose, because the adapters all stand for the
    // system's primary one.
    return sHandOut(create(nullptr, object, id, outer), reinterpret_cast<IDirectDraw7**>(object), sWatch);
}

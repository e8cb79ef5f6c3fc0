#pragma once

#include <type_traits>

#include "dravik/Render3DD3D.h"
#include "engine_link/Guard.h"
#include "engine_link/Refusal.h"
#include "engine_link/Services.h"
#include "lumra/TUArray.h"

/// One adapter of the machine.
struct SDDrawDevice {
    GUID mGuid;  ///< all zero for the primary display driver
    char mDescription[MAX_DDDEVICEID_STRING];
};

/// Builds the renderer's device, and holds what is needed only while that lasts.
///
/// A step that returns false has gone through CRender3DD3D::mfError: the reason is in the log and all that
/// was built is released, the library and COM included.
class CDeviceSetUp {
public:
    explicit CDeviceSetUp(CRender3DD3D& renderer) : mRenderer(renderer) {}

    // DeviceSetUp.cpp

    /// Tries the adapter that the host's driver name asks for; with "auto", each in turn.
    bool mfRun();

private:
    /// Runs a step under the name by which an exception in it is reported.
    template <class Result>
    bool mfStep(const char* name, Result (CDeviceSetUp::*step)()) try {
        if constexpr (std::is_void_v<Result>)
            return (this->*step)(), true;
        else
            return (this->*step)();
    } catch (...) {
        ReportAndRethrow(name);
    }
    bool mfCheck(HRESULT result, const char* what) { return mRenderer.mfCheck(result, what); }
    /// For a failure that no call's result stands for.
    bool mfFail(const char* why) { return mRenderer.mfError(why, DD_OK); }

    bool mfStartDirectDraw();
    bool mfLoadLibrary();
    bool mfEnumAdapters();
    bool mfFindBestDriver();
    bool mfTryAdapter(int index);
    bool mfCreateDirectDraw();
    bool mfReadDirectDrawCaps(DDCAPS& hardware, DDCAPS& emulation, const char* failure);
    bool mfCheckWindowedCaps();
    void mfIdentifyAdapter();
    bool mfGetDirect3D();
    void mfRateAdapter();

    // SetUpSurfaces.cpp

    void mfEnumDisplayModes();
    bool mfSetCooperativeLevel();
    bool mfSetBestMode();
    bool mfChooseDeviceType();
    bool mfCreatePrimary();
    bool mfCreateBackBuffer();
    bool mfCreateZBuffer();
    bool mfCreateDevice();
    bool mfSetViewport();

    // SetUpCapabilities.cpp

    bool mfPrepareDevice();
    bool mfGetDirectDrawCaps();
    void mfInitTextureFormats();
    void mfEnumTextureFormats();
    void mfFindPixelFormats();
    void mfSetDepthTerms();
    void mfCheckMipmapping();
    void mfCheckTexturing();
    void mfCheckFilters();
    void mfCheckDepthAndStencil();
    void mfChooseBumpMapping();
    void mfInitGammaControl();
    void mfSetFinalLimits();
    /// Sets or clears a bit of the renderer's feature word; returns `available`.
    bool mfSetFeature(ERenderFeature feature, bool available);

    CRender3DD3D& mRenderer;
    HRESULT(WINAPI* mfDirectDrawCreateEx)(GUID*, void**, REFIID, IUnknown*) = nullptr;
    LPDIRECTDRAWENUMERATEEXA mfDirectDrawEnumerateExA = nullptr;

    TUArray<SDDrawDevice> mDDrawDevices;
    GUID mAdapterGuid = {};
    bool mSecondAdapterChosen = false;  ///< by a word, not by its number

    // Of the adapter being tried.
    TUArray<DDSURFACEDESC2> mDisplayModes;
    TUArray<D3DDEVICEDESC7> mDeviceTypes;
    TUArray<DDPIXELFORMAT> mTexFormats;
    const IID* mDeviceType = nullptr;
};

/// Gathers what an enumeration hands over into a list. The driver's frames must not be unwound, so a refusal
/// of memory ends the enumeration, and mfFinish throws it once the driver has returned.
template <class T>
class CEnumerated {
public:
    explicit CEnumerated(TUArray<T>& list) : mList(list) {}

    /// False when the host refuses the room: the enumeration should stop.
    bool mfAdd(const T& item) noexcept {
        try {
            mList.AddItem(item);
            return true;
        } catch (const SMemoryRefused& refused) {
            mRefused = refused;
            mWasRefused = true;
            return false;
        }
    }
    void mfFinish() const {
        if (mWasRefused) throw mRefused;
    }

private:
    TUArray<T>& mList;
    SMemoryRefused mRefused = {};
    bool mWasRefused = false;
};

/// Appends what an enumeration hands it to the CEnumerated<T> that is its context.
template <class T>
HRESULT CALLBACK CollectEnumerated(T* item, void* context) {
    return static_cast<CEnumerated<T>*>(context)->mfAdd(*item) ? DDENUMRET_OK : DDENUMRET_CANCEL;
}

template <class... Arguments>
void LogInfo(const char* format, Arguments... arguments) {
    gLog->mfMessage(LOG_INFO, format, arguments...);
}

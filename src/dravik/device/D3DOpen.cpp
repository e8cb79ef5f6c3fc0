// Opening and closing the renderer, its window and gamma, and freeing what was loaded.

#include "dravik/D3DVariables.h"
#include "dravik/device/DeviceSetUp.h"
#include "dravik/textures/D3DTextures.h"
#include "effectors/EffectorStore.h"
#include "effectors/World.h"
#include "engine_link/Refusal.h"
#include "foundation/Text.h"
#include "lumra/TexProcedure.h"
#include "pipeline/HostVariables.h"
#include "pipeline/Lifecycle.h"
#include "pipeline/RenderLog.h"
#include "window/RenderWindow.h"

constexpr double kDriverVersion = 1.1;
constexpr const char* kWindowClass = "LumraClassD3D";
constexpr const char* kOpening = "opening the Direct3D renderer";

static void sPrintStats(const CRender3DD3D& renderer) {
    const auto yesNo = [](bool condition) { return condition ? "Yes" : "No"; };
    const unsigned features = renderer.mFeatures;
    const D3DDEVICEDESC7& caps = renderer.mDeviceDesc;

    LogInfo("\n ****** D3D Render Stats ******\n");
    LogInfo(" Driver description: %s\n", renderer.mDriverDesc);
    LogInfo(" Hardware acceleration: %s\n", yesNo(renderer.mHardware));
    LogInfo(" Full screen only: %s\n", yesNo(renderer.mFullScreenOnly));
    LogInfo(" Detail textures: %s\n", yesNo(features & RFT_DETAIL));
    LogInfo(" Use multitexture mode: %s (%d texture(s))\n", yesNo(features & RFT_MULTITEXTURE),
            caps.wMaxSimultaneousTextures);
    LogInfo(" Use bumpmapping : %s\n", features & RFT_BUMP_DOT3  ? "Yes (DOT3)"
                                       : features & RFT_BUMP_ENV ? "Yes (EMBM)"
                                                                 : "No");
    LogInfo(" Use paletted textures : %s\n", yesNo(features & RFT_PALETTED));
    LogInfo(" Current Resolution: %dx%dx%d %s\n", renderer.mWidth, renderer.mHeight, renderer.mColorBits,
            renderer.mFullScreen ? "Full Screen" : "Windowed");
    LogInfo(" Maximum Resolution: %dx%d\n", renderer.mMaxResWidth, renderer.mMaxResHeight);
    LogInfo(" Maximum Texture size: %dx%d (Max Aspect: %d)\n", caps.dwMaxTextureWidth,
            caps.dwMaxTextureHeight, caps.dwMaxTextureAspectRatio);
    LogInfo(" Use trilinear texture filter: %s\n", yesNo(d3d_UseTrilinear.mInt));
    LogInfo(" Use %d bits textures\n", renderer.mTextureBits);
    LogInfo(" Gamma control: %s\n", features & RFT_HW_GAMMA ? "Hardware" : "Software");
    LogInfo(" *****************************************\n\n");
}

int CRender3DD3D::mfOpen(const char* title) try {
    if (gNoRender) return OpenWithoutDevice(kOpening);

    CopyText(mTitle, title);
    // A failed open keeps what a restart kept, even once opening has begun to clear the flag.
    const int restart = gLastCloseRestart;
    const size_t refusals = CountOfRefusals().mCount;
    bool finished = false;
    const bool opened = CatchRefusal(kOpening, false, [&] {
        const bool done = mfOpenSteps(refusals);
        finished = true;
        return done;
    });
    if (opened) {
        gMemory->mfCheckpoint();
        return 1;
    }
    // Code that met a refusal and went on without the memory may not have said so; one line must.
    if (finished) ReportRefusalsSince(refusals, kOpening);
    mfClose(restart);
    return 0;
} catch (...) {
    ReportAndRethrow("CRender3DD3D::mfOpen");
}

bool CRender3DD3D::mfOpenSteps(size_t refusalsBefore) {
    if (!mfOpenDevice(refusalsBefore)) return false;
    // A device set up without some memory would lack it for as long as it lives.
    FailOpeningIfRefused(refusalsBefore, kOpening);
    sPrintStats(*this);
    D3D_LoadDefaultTextures();
    // A default texture that stood in for one without memory would stay so until a full close.
    FailOpeningIfRefused(refusalsBefore, kOpening);
    // Frames cannot do without the render buffer, whose lack has been reported.
    return FinishOpening(*this, refusalsBefore, kOpening) && mScreenVerts;
}

bool CRender3DD3D::mfOpenDevice(size_t refusalsBefore) {
    for (bool isRetry = false;; isRetry = true) {
        LogInfo("Direct3D driver is opening...\n");
        LogInfo("\nLumra Direct3D driver version %4.2f (%s <%s>).\n", kDriverVersion, __DATE__, __TIME__);
        const bool fullScreen = HostInt("vid_fullscreen");
        if (!mfSetWindow(HostInt("vid_width"), HostInt("vid_height"), fullScreen)) return false;
        if (mfSetRes()) return true;
        // The other mode would need the same memory, and the host's setting stays as it was.
        if (isRetry || CountOfRefusals().mCount != refusalsBefore) return false;

        // The other screen mode needs a window of another style.
        mfClose(gLastCloseRestart);
        SetHostInt("vid_fullscreen", !fullScreen);
    }
}

int CRender3DD3D::mfSetWindow(int width, int height, bool fullScreen) try {
    mhInstance = static_cast<HINSTANCE>(*gInstancePtr);
    const SWindowKind kind = {.className = kWindowClass,
                              .classStyle = CS_HREDRAW | CS_VREDRAW,
                              .instance = mhInstance,
                              .procedure = reinterpret_cast<WNDPROC>(*gWndProcPtr),
                              .cursor = LoadCursorA(nullptr, IDC_ARROW),
                              .windowedStyle = WS_MINIMIZEBOX};
    mhWnd = OpenRenderWindow(kind, mTitle, width, height, fullScreen);
    mWidth = width;
    mHeight = height;
    return mhWnd != nullptr;
} catch (...) {
    ReportAndRethrow("CRender3DD3D::mfSetWindow");
}

void CRender3DD3D::mfDestroyWindow() try {
    if (mhWnd) CloseRenderWindow(mhWnd, kWindowClass, mhInstance);
} catch (...) {
    ReportAndRethrow("CRender3DD3D::mfDestroyWindow");
}

void CRender3DD3D::mfUpdateGamma() {
    ChooseOverbright(*this, mGammaControl);
    const float gamma = ReadHostGamma();
    BuildGammaTable(mGammaTable, gamma, 0);
    if (!mGammaControl) return;

    uint8_t levels[kGammaLevels];
    BuildGammaTable(levels, gamma, mOverbrightShift);
    DDGAMMARAMP ramp;
    for (int i = 0; i < kGammaLevels; ++i)
        ramp.red[i] = ramp.green[i] = ramp.blue[i] = MAKEWORD(0, levels[i]);
    mGammaControl->SetGammaRamp(0, &ramp);
}

void CRender3DD3D::mfClose(int restart) try {
    mfRB_Free();
    if (!restart) mfFreeResources(FREE_ALL);
    mIsOpen = 0;
    mfUnSetRes();
    mfDestroyWindow();
    EndRenderLog(*this, kLogName);
    gLastCloseRestart = restart;
} catch (...) {
    ReportAndRethrow("CRender3DD3D::mfClose");
}

void CRender3DD3D::mfFreeResources(int flags) try {
    // Models point to effectors, and those go in any case.
    if (flags & FREE_ALL)
        CModel::mfClearAll();
    else
        CModel::mfUnloadAll();
    CTexProcedure::mfResetTextures();
    gEffectorSystem.mfClearAll();
    mfForgetFontEffectors();
    mfFreeTextures();
    mfFlush();
    if ((flags & FREE_REBUILD) && mIsOpen) {
        mfBuildDefault();
        mfLoadFonts();
        CModel::mfReloadAll();
    }
    gWorld = nullptr;
    DropResourceCaches();
} catch (...) {
    ReportAndRethrow("CRender3DD3D::mfFreeResources");
}

void CRender3DD3D::mfFreeTextures() try {
    mVideoSurface.mfRelease(D3D_ReleaseTexture);
    D3D_FreeTextures();
} catch (...) {
    ReportAndRethrow("CRender3DD3D::mfFreeTextures");
}

void CRender3DD3D::mfBuildDefault() try {
    if (!mfCanLoadTextures()) return;
    D3D_ReloadPermanentTextures();
    gEffectorSystem.mfCreateDefaults();
} catch (...) {
    ReportAndRethrow("CRender3DD3D::mfBuildDefault");
}

bool CRender3DD3D::mfCanLoadTextures() const {
    return mIsOpen || gNoRender;
}

bool CRender3DD3D::mfCanMakeTextures() const {
    // The window lives from the start of an open to the close, and outlasts a device that a failed call
    // released while the open loads its defaults.
    return mhWnd || mfCanLoadTextures();
}

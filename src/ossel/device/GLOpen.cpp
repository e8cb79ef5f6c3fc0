// The life of the device: choosing a driver, opening and closing it, and freeing what was loaded.

#include <algorithm>
#include <cstring>

#include "effectors/EffectorStore.h"
#include "effectors/World.h"
#include "engine_link/Guard.h"
#include "engine_link/Refusal.h"
#include "engine_link/Services.h"
#include "foundation/Directory.h"
#include "foundation/Text.h"
#include "frontend/TextureTable.h"
#include "lumra/TexProcedure.h"
#include "ossel/GLVariables.h"
#include "ossel/Render3DOpenGL.h"
#include "ossel/device/StencilProbe.h"
#include "ossel/textures/GLTextures.h"
#include "pipeline/HostVariables.h"
#include "pipeline/Lifecycle.h"
#include "pipeline/RenderLog.h"

namespace {

constexpr double kDriverVersion = 2.5;
constexpr const char* kDefaultDrivers[] = {"Ossel.Opengl32", "Ossel.3dfxOGL", "Ossel.3dfxVGL"};
constexpr const char* kOpening = "opening the renderer";

/// 1 while a full-screen renderer has lost the focus and given the display mode back.
int gDeactivated;
/// The count of refusals when the open began: one since fails the open, whichever driver it tries.
size_t gRefusalsBeforeOpen;

}  // namespace

int CRender3DOpenGL::mfOpen(const char* title) try {
    gDeactivated = 0;
    gRefusalsBeforeOpen = CountOfRefusals().mCount;
    // Another driver would need the same memory, so a refusal ends the search.
    const int opened = CatchRefusal(kOpening, 0, [&] { return mfOpenFirstDriver(title); });
    // A driver that failed after code that met a refusal went on without memory may not have said so.
    if (!opened) ReportRefusalsSince(gRefusalsBeforeOpen, kOpening);
    return opened;
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfOpen");
}

int CRender3DOpenGL::mfOpenFirstDriver(const char* title) {
    if (gNoRender) return OpenWithoutDevice(kOpening);

    gLog->mfMessage(LOG_INFO, "OpenGL driver is opening...\n");
    gLog->mfMessage(LOG_INFO, "\nLumra OpenGL driver version %4.2f (%s <%s>).\n", kDriverVersion, __DATE__,
                    __TIME__);
    CopyText(mTitle, title);
    mOverbrightShift = 0;

    const char* dot = std::strchr(gDriverName, '.');
    const char* driver = dot ? dot + 1 : "";
    const bool search = StartsWithNoCase(driver, "auto") || EqualNoCase(driver, "Default");
    if (*driver && !search && mfOpenDrv()) return 1;

    for (const char* candidate : kDefaultDrivers) {
        mfSetDriverName(candidate);
        if (mfOpenDrv()) return 1;
    }
    return search && mfOpenAnyLocalLibrary();
}

bool CRender3DOpenGL::mfOpenAnyLocalLibrary() {
    constexpr std::string_view kExtension = ".dll";
    for (const auto& [name, isDirectory] : ListDirectory("")) {
        if (isDirectory || name.starts_with('.') || !EndsWithNoCase(name, kExtension)) continue;

        // A file name can be longer than the host's buffer.
        char candidate[sizeof mLibName];
        if (!FormatText(candidate, "Ossel.%.*s", int(name.size() - kExtension.size()), name.c_str()))
            continue;
        mfSetDriverName(candidate);
        if (mfOpenDrv()) return true;
    }
    return false;
}

int CRender3DOpenGL::mfOpenDrv() try {
    gLog->mfMessage(LOG_INFO, "\n  **** Opening OpenGL library '%s' ****\n", gDriverName);
    if (!mfCreateDevice()) {
        mfClose(gLastCloseRestart);
        FailOpeningIfRefused(gRefusalsBeforeOpen, kOpening);
        return 0;
    }

    bool finished = false;
    try {
        mfReadTextureLimit();
        gLog->mfMessage(LOG_INFO, "\n");
        mfCheckExtensions();
        mfGetGammaRamp();
        mfPrintDriverStats();
        mfApplyDriverQuirks();

        mfSetDefaultState();
        mfUpdateGamma();
        // A texture that the restart kept, or a default one, would stay a stand-in until a full close.
        GL_ReloadTextures();
        FailOpeningIfRefused(gRefusalsBeforeOpen, kOpening);
        GL_LoadDefaultTextures();
        FailOpeningIfRefused(gRefusalsBeforeOpen, kOpening);
        finished = FinishOpening(*this, gRefusalsBeforeOpen, kOpening);
    } catch (const SMemoryRefused&) {
        mfAbandonDevice();
        throw;
    }
    if (finished) return 1;
    mfAbandonDevice();
    return 0;
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfOpenDrv");
}

void CRender3DOpenGL::mfAbandonDevice() {
    // The next driver, or the next open, must not find this one's textures marked as loaded. Unless this
    // open follows a restart, what it made goes too, as a close would take it: the next open starts afresh.
    mfFreeResources(gLastCloseRestart ? 0 : FREE_ALL);
    mfRestoreGammaRamp();
    mfClose(gLastCloseRestart);
}

bool CRender3DOpenGL::mfCreateDevice() {
    if (!mfLoadLibrary()) {
        gLog->mfMessage(LOG_INFO, "CRender3DOpenGL::mfOpen() - could not open OpenGL library\n");
        return false;
    }
    gHas_GL = 1;
    mfFindProcs(0);
    if (!gHas_GL) {
        gLog->mfMessage(LOG_INFO, "CRender3DOpenGL::mfLoadLibrary() : Library <%s> isn't OpenGL library\n",
                        mLibName);
        return false;
    }
    if (!mfSetOSInfo()) {
        gLog->mfMessage(LOG_INFO, "CRender3DOpenGL::mfOpen() - mfSetOSInfo failed\n");
        return false;
    }
    if (!mfSetMode()) {
        gLog->mfMessage(LOG_INFO, "CRender3DOpenGL::mfOpen() - mfSetMode failed\n");
        return false;
    }
    mWidth = HostInt("vid_width");
    mHeight = HostInt("vid_height");
    mColorBits = HostInt("vid_colordepth");
    mFullScreen = HostInt("vid_fullscreen");
    return true;
}

int CRender3DOpenGL::mfSetOSInfo() try {
    OSVERSIONINFOA version = {sizeof version};
    if (!GetVersionExA(&version)) {
        gLog->mfMessage(LOG_INFO, "CRender3DOpenGL::mfSetOSInfo() - GetVersionEx failed!\n");
        return 0;
    }
    mhInstance = static_cast<HINSTANCE>(*gInstancePtr);
    mWindowProc = reinterpret_cast<WNDPROC>(*gWndProcPtr);
    return 1;
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfSetOSInfo");
}

void CRender3DOpenGL::mfReadTextureLimit() {
    gGL.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &mMaxTextureSize);
    gMaxTextureSize = mMaxTextureSize;
    if (gl_MaxTextureSize.mInt <= 0) return;
    gLog->mfMessage(LOG_INFO, "Force to Max Texture Size: %d\n", mMaxTextureSize);
    gMaxTextureSize = std::min(mMaxTextureSize, gl_MaxTextureSize.mInt);
}

void CRender3DOpenGL::mfClose(int restart) try {
    mfRB_FreeAGP();
    const bool wasOpen = mIsOpen;
    if (wasOpen) {
        mIsOpen = 0;
        ResetStencilProbe();
        mfFreeResources(restart ? 0 : FREE_ALL);
        if (restart) mfChangeVariables();
        mfRestoreGammaRamp();
    } else if (!restart && gLastCloseRestart) {
        // What a restart kept waited for an open that failed; a full close takes it as it would after one.
        mfFreeResources(FREE_ALL);
        gLastCloseRestart = 0;
    }
    if (mhWnd) mfDestroyWindow();
    mfFreeLibrary();
    if (wasOpen) {
        EndRenderLog(*this, kLogName);
        gLastCloseRestart = restart;
    }
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfClose");
}

int CRender3DOpenGL::mfActivate(int active) try {
    if (!mIsOpen) {
        gDeactivated = 0;
        return 0;
    }
    if (mFullScreen && active && gDeactivated) {
        mfClose(1);
        return mfOpen("Talvenor");
    }
    if (mFullScreen && !active && !gDeactivated) {
        ChangeDisplaySettingsA(nullptr, 0);
        gDeactivated = 1;
    }
    return 1;
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfActivate");
}

void CRender3DOpenGL::mfFreeResources(int flags) try {
    if (flags & FREE_ALL) {
        CModel::mfClearAll();
        CTexProcedure::mfClearAll();
        gEffectorSystem.mfClearAll();
        mfForgetFontEffectors();
        gWorld = nullptr;
    } else {
        CTexProcedure::mfResetTextures();
    }
    mfFreeTextures(flags & FREE_ALL);
    if (flags & FREE_REBUILD) mfBuildDefault();
    // The fonts' effectors went with all the others. While closing, the fonts wait for the next open.
    if ((flags & FREE_ALL) && mfCanLoadTextures()) mfLoadFonts();
    DropResourceCaches();
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfFreeResources");
}

void CRender3DOpenGL::mfFreeTextures(bool everything) try {
    // No file could bring the video surface back.
    mVideoSurface.mfRelease(GL_ReleaseTexture);
    GL_FreeTextures(everything);
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfFreeTextures");
}

void CRender3DOpenGL::mfBuildDefault() try {
    if (mfCanLoadTextures() && GL_ReloadPermanentTextures()) gEffectorSystem.mfCreateDefaults();
} catch (...) {
    ReportAndRethrow("CRender3DOpenGL::mfBuildDefault");
}

bool CRender3DOpenGL::mfCanLoadTextures() const {
    return mIsOpen || gNoRender;
}

bool CRender3DOpenGL::mfCanMakeTextures() const {
    return mhGLRC || mfCanLoadTextures();
}

/*
 * Loads a renderer DLL, makes a renderer through its export and draws frames with it. The
 * constructor puts the window procedure and the driver name into Engine() before mfConstruct hands
 * that engine's interface to the plug-in. The caller must then open the renderer before it calls
 * mfFrame. Teardown runs in reverse, because the renderer's code lives in the DLL and must not be
 * called once that is unloaded.
 */
#include "host/windows/Plugin.h"

#include <windows.h>

#include <stdexcept>

#include "host/windows/Window.h"

namespace host {
namespace {

constexpr uint32_t kOpaque = 0xFF000000;

/// Why Windows would not load the DLL at `path`.
std::string sLoadFailure(const std::filesystem::path& path, DWORD error) {
    // Checked first because Windows reports a missing file and a missing dependency with the same
    // code, ERROR_MOD_NOT_FOUND.
    if (!std::filesystem::exists(path)) return "there is no such file; the plug-ins are Ossel and Dravik";
    switch (error) {
        case ERROR_MOD_NOT_FOUND:
            return "a DLL that it needs is missing; the run-time DLLs of the build must lie beside it";
        case ERROR_BAD_EXE_FORMAT: return "it is not a plug-in for this program, or not a DLL at all";
        case ERROR_PROC_NOT_FOUND: return "a DLL that it needs lacks a function that it calls";
        default: return "Windows error " + std::to_string(error);
    }
}

HMODULE sLoad(const std::string& name) {
    const std::filesystem::path path = ProgramFolder() / (name + ".dll");
    const HMODULE module = LoadLibraryW(path.c_str());
    // Read at once, before another call can overwrite it.
    const DWORD error = GetLastError();
    if (!module) throw std::runtime_error("cannot load " + path.string() + ": " + sLoadFailure(path, error));
    return module;
}

}  // namespace

std::filesystem::path ProgramFolder() {
    wchar_t path[MAX_HOST_PATH];
    GetModuleFileNameW(nullptr, path, MAX_HOST_PATH);
    return std::filesystem::path(path).parent_path();
}

CPlugin::CPlugin(const std::string& name) : mModule(sLoad(name)) {
    OfferWindowProcedure(Engine().mShared);
    Engine().mfSetDriverName(name + ".auto");
}

CPlugin::~CPlugin() {
    // An exception that left a destructor would end the program.
    Engine().mLog.mThrowOnError = false;
    mfDestroy();
    FreeLibrary(static_cast<HMODULE>(mModule));
}

CRender3D* CPlugin::mfConstruct() {
    const FARPROC entry = GetProcAddress(static_cast<HMODULE>(mModule), kRenderConstructorName);
    if (!entry) throw std::runtime_error("the library is not a renderer plug-in");
    // This overwrites mRenderer without deleting an earlier renderer, so call mfDestroy before
    // constructing again.
    return mRenderer = reinterpret_cast<FPackageRenderConstructor>(entry)(0, 0, &Engine().mInterface);
}

void CPlugin::mfDestroy() {
    // Lets the destructor run after mfConstruct failed or was never called.
    if (!mRenderer) return;
    if (mRenderer->mfIsOpen()) mRenderer->mfClose(0);
    mRenderer->mfDelete(kFreeMemory);
    mRenderer = nullptr;
}

// When the lock is refused, `draw` does not run and `image` stays as it was.
bool CPlugin::mfFrame(float time, const std::function<void()>& draw, SFrameImage* image) {
    if (!mRenderer->mfLock(0, 0, time, time)) return false;
    draw();
    // OpenGL reads the buffer being drawn, Direct3D the one last shown.
    const bool readsBackBuffer = mRenderer->mfGetType() == ERT_OpenGL;
    if (image && readsBackBuffer) mfReadBack(*image);
    mRenderer->mfUnLock();
    if (image && !readsBackBuffer) mfReadBack(*image);
    return true;
}

void CPlugin::mfReadBack(SFrameImage& image) {
    // A renderer writes the mode that it got back into these variables.
    image.mWidth = Engine().mVariables.mfFind("vid_width")->mInt;
    image.mHeight = Engine().mVariables.mfFind("vid_height")->mInt;
    image.mPixels.assign(static_cast<size_t>(image.mWidth) * image.mHeight, 0);
    mRenderer->mfReadPixels(image.mPixels.data());
    // The top byte is the last in memory on a little-endian machine: 0x00332211 becomes
    // 0xFF332211, stored as 11 22 33 FF.
    for (uint32_t& pixel : image.mPixels) pixel |= kOpaque;
}

}  // namespace host

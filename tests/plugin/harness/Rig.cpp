#include "tests/plugin/harness/Rig.h"

#include <windows.h>

#include <cstdlib>
#include <stdexcept>

#include "content/BaseData.h"
#include "host/windows/Window.h"
#include "lumra/Model.h"
#include "tests/plugin/harness/ImportHook.h"

namespace {

constexpr unsigned kRandomSeed = 1;

std::map<std::string, std::filesystem::path, host::SNoCaseLess> gFakeOfLibrary;

HMODULE WINAPI sLoadLibraryOrFake(const char* name) {
    const auto fake = gFakeOfLibrary.find(name);
    return fake != gFakeOfLibrary.end() ? LoadLibraryW(fake->second.c_str()) : LoadLibraryA(name);
}

}  // namespace

const char* NameOf(EBackEnd backEnd) {
    return backEnd == EBackEnd::Ossel ? "Ossel" : "Dravik";
}

CRig::CRig(EBackEnd backEnd) : mBackEnd(backEnd), mPlugin(NameOf(backEnd)) {
    const SEngineInterface& record = mEngine.mInterface;
    content::WriteBaseData({record.mTexturesPath, record.mSystemPath, record.mEffectorsPath});
    mEngine.mInterface.mSecondsPerTick = host::kStoppedClock;
    mVariables.mfSet("vid_width", std::to_string(kRigWidth));
    mVariables.mfSet("vid_height", std::to_string(kRigHeight));
    mView.mParams.mFlags = VF_NO_WORLD;
    mfForgetAllocations();
}

CRig::~CRig() {
    mMemory.mfStopFailing();
    mfUnload();
    gFakeOfLibrary.clear();
    for (void* fake : mFakes) FreeLibrary(static_cast<HMODULE>(fake));
}

CRender3D& CRig::mfConstruct() {
    if (mPlugin->mRenderer) return mfRenderer();
    if (!mPlugin->mfConstruct()) throw std::runtime_error("the export made no renderer");
    // The export seeds from the timer; the DLL shares its C runtime with this program.
    std::srand(kRandomSeed);
    return mfRenderer();
}

bool CRig::mfTryOpen() {
    const bool opened = mfConstruct().mfOpen("Lumra test");
    host::PumpMessages();
    return opened;
}

CRender3D& CRig::mfOpen() {
    if (!mfTryOpen())
        throw std::runtime_error(NameOf(mBackEnd) + std::string(" did not open:\n") + mLog.mfProblems());
    return mfRenderer();
}

void CRig::mfRestart() {
    mfRenderer().mfClose(1);
    mfOpen();
}

void CRig::mfUnload() {
    mPlugin.reset();
    host::PumpMessages();
}

CModel& CRig::mfLoadLevel(const char* name) {
    CModel* level = mfRenderer().mfLoadModel(name, 0);
    if (!level || !level->mLoaded) throw std::runtime_error("the level did not load:\n" + mLog.mfProblems());
    mView.mParams.mFlags &= ~VF_NO_WORLD;
    return *level;
}

void CRig::mfRunFrame(const std::function<void()>& draw, host::SFrameImage* image) {
    const auto clearAndDraw = [&] {
        mfRenderer().mfClearBuffer(0, 0, 0, 1, CLEAR_COLOR | CLEAR_DEPTH);
        draw();
        mfRenderer().mfFlushRenderList(0);
    };
    if (!mPlugin->mfFrame(mTime, clearAndDraw, image)) throw std::runtime_error("the frame was refused");
}

void CRig::mfFrame(const std::function<void()>& draw) {
    mfRunFrame(draw, nullptr);
}

CPicture CRig::mfDraw(const std::function<void()>& draw) {
    host::SFrameImage image;
    mfRunFrame(draw, &image);
    return CPicture({image.mWidth, image.mHeight, std::move(image.mPixels)});
}

void CRig::mfPlay(host::CScene& scene, host::SFrameImage* image) {
    const auto draw = [&] { scene.mfDraw(mfRenderer(), mView, scene.mfCameraAt(mTime), mTime); };
    if (!mPlugin->mfFrame(mTime, draw, image)) throw std::runtime_error("the frame was refused");
}

void CRig::mfHookImport(const char* import, void* replacement) {
    HookImport(mPlugin->mModule, import, replacement);
}

void* CRig::mfUseFake(const std::string& fake, const std::string& library) {
    const std::filesystem::path path = host::ProgramFolder() / "fakes" / (fake + ".dll");
    const HMODULE module = LoadLibraryW(path.c_str());
    if (!module) throw std::runtime_error("cannot load " + path.string());
    mFakes.push_back(module);
    gFakeOfLibrary[library] = path;
    mfHook("LoadLibraryA", sLoadLibraryOrFake);
    return module;
}

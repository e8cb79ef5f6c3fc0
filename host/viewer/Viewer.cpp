// Runs a plug-in on the stand-in engine: in a window, or to PNG files.

#include <windows.h>
#include <x86intrin.h>

#include <chrono>
#include <cstdio>

#include "content/ImageWriter.h"
#include "content/sample/SampleScene.h"
#include "host/DataFolder.h"
#include "host/viewer/Flight.h"
#include "host/viewer/LevelScene.h"
#include "host/viewer/Options.h"
#include "host/windows/CrashReport.h"
#include "host/windows/Plugin.h"
#include "host/windows/Window.h"

namespace fs = std::filesystem;

namespace host {
namespace {

/// Particles, flares and procedural textures advance by the frame, so each shot gets a run-up.
constexpr int kRunUpFrames = 40;
constexpr float kRunUpStep = 1 / 30.0f;
/// The run-up is drawn small, which costs a software driver much less.
constexpr SRect kRunUpView{0, 0, 128, 96};
constexpr DWORD kIdleMilliseconds = 50;
/// Of the log, what a failed open shows: enough for the cause and the attempts that followed it.
constexpr int kLastLogLines = 10;

double sSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double sMeasureSecondsPerTick() {
    const double start = sSeconds();
    const uint64_t firstTick = __rdtsc();
    Sleep(kIdleMilliseconds);
    return (sSeconds() - start) / static_cast<double>(__rdtsc() - firstTick);
}

/// Why the plug-in did not open is in its log, and not always in its last line.
std::runtime_error sOpenFailure(const std::string& plugin) {
    std::string text = plugin + " did not open. The end of its log, which --verbose shows whole:";
    for (const std::string& line : Engine().mLog.mfLastLines(kLastLogLines)) text += "\n    " + line;
    return std::runtime_error(text);
}

/// Names what is missing, which the renderer would only log among its other attempts.
void sCheckLevel(const SOptions& options) {
    if (!fs::is_directory(options.mData))
        throw std::invalid_argument("there is no data folder " + options.mData.string());
    // Without a file, the level may still come from the data pack.
    const fs::path level = options.mData / "Levels" / options.mLevel;
    const fs::path pack = (options.mData / ".." / "Data" / "Lumra.lpk").lexically_normal();
    if (!fs::exists(level) && !fs::exists(pack))
        throw std::invalid_argument("there is no level " + level.string() + ", nor a data pack " +
                                    pack.string());
}

void sSave(const SFrameImage& image, const fs::path& folder, int number) {
    SaveFile(folder / ("frame-" + std::to_string(number) + ".png"),
             content::EncodePng({image.mWidth, image.mHeight, image.mPixels}, false));
}

class CViewer {
public:
    CViewer(const SOptions& options, CScene& scene)
        : mOptions(options), mScene(scene), mPlugin(options.mPlugin), mEye(options.mEye) {
        scene.mfPrepare();
        for (const auto& [name, value] : options.mVariables) Engine().mVariables.mfSet(name, value);
        if (!options.mDriver.empty()) Engine().mfSetDriverName(options.mPlugin + "." + options.mDriver);
        if (!mPlugin.mfConstruct() || !mPlugin.mRenderer->mfOpen("Lumra"))
            throw sOpenFailure(options.mPlugin);
        scene.mfLoad(*mPlugin.mRenderer, mView);
    }

    void mfSaveShots() {
        const float spacing = mScene.mfDuration() / static_cast<float>(mOptions.mShots);
        const float step = std::min(kRunUpStep, spacing / (2 * kRunUpFrames));
        for (int shot = 0; shot < mOptions.mShots; ++shot) {
            const float time = spacing * (static_cast<float>(shot) + 0.5f);
            mView.mParams.mRect = kRunUpView;
            for (int frame = kRunUpFrames; frame > 0; --frame) mfFrame(time - step * frame);
            mView.mParams.mRect = {};
            SFrameImage image;
            if (!mfFrame(time, &image)) throw std::runtime_error("the device is lost");
            sSave(image, mOptions.mSaveTo, shot + 1);
            std::printf("Drew frame %d of %d\n", shot + 1, mOptions.mShots);
            std::fflush(stdout);
        }
    }

    void mfRunInWindow(const fs::path& shotFolder) {
        const double start = sSeconds();
        float time = 0;
        int shots = 0;
        while (PumpMessages() && !TakeKeyPress(VK_ESCAPE)) {
            const float last = std::exchange(time, static_cast<float>(sSeconds() - start));
            mfFollowActivation();
            if (SPose eye = mfEyeAt(time); Fly(eye, time - last)) mEye = eye;
            if (TakeKeyPress(VK_SPACE)) mEye.reset();

            SFrameImage image;
            if (!mfFrame(time, TakeKeyPress(VK_F12) ? &image : nullptr)) Sleep(kIdleMilliseconds);
            if (!image.mPixels.empty()) sSave(image, shotFolder, ++shots);
            Engine().mLog.mfClear();
        }
    }

private:
    SPose mfEyeAt(float time) const {
        return mEye.value_or(mScene.mfCameraAt(std::fmod(time, mScene.mfDuration())));
    }

    bool mfFrame(float time, SFrameImage* image = nullptr) {
        return mPlugin.mfFrame(
            time, [&] { mScene.mfDraw(*mPlugin.mRenderer, mView, mfEyeAt(time), time); }, image);
    }

    void mfFollowActivation() {
        if (std::exchange(mActive, IsWindowActive()) != IsWindowActive())
            mPlugin.mRenderer->mfActivate(mActive);
    }

    const SOptions& mOptions;
    CScene& mScene;
    CView mView;  // outlives the renderer, which holds pointers to its entities
    CPlugin mPlugin;
    std::optional<SPose> mEye;  ///< empty while the camera follows the path
    bool mActive = true;
};

int sRun(const SOptions& options) {
    const fs::path startFolder = fs::current_path();
    std::optional<CTempDataFolder> sampleData;
    std::unique_ptr<CScene> scene;
    if (options.mLevel.empty()) {
        sampleData.emplace();
        scene = content::MakeSampleScene();
    } else {
        sCheckLevel(options);
        fs::current_path(options.mData);
        scene = std::make_unique<CLevelScene>(options.mLevel);
    }

    CEngine& engine = Engine();
    engine.mLog.mEcho = options.mVerbose ? CLogService::EEcho::Everything : CLogService::EEcho::Problems;
    // Saved frames must not depend on how slow the machine is.
    engine.mInterface.mSecondsPerTick = options.mSaveTo.empty() ? sMeasureSecondsPerTick() : kStoppedClock;

    CViewer viewer(options, *scene);
    if (options.mSaveTo.empty())
        viewer.mfRunInWindow(startFolder);
    else
        viewer.mfSaveShots();
    return engine.mLog.mfErrors().empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace
}  // namespace host

int main(int argc, char** argv) try {
    host::ReportCrashes();
    const host::SOptions options = host::ParseOptions({argv + 1, argv + argc});
    if (!options.mHelp) return host::sRun(options);
    std::fputs(host::kUsage, stdout);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::fprintf(stderr, "viewer: %s\n", error.what());
    return EXIT_FAILURE;
}

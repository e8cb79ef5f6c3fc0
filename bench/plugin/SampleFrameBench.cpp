// Frames of the sample scene at 640 x 480: on a driver that draws nothing, which leaves the plug-in's own
// time, against the same frames on the system's driver. Goals: a ratio of at most 0.1, and no host
// allocations.

#include <benchmark/benchmark.h>

#include <chrono>
#include <numeric>

#include "content/sample/SampleScene.h"
#include "tests/plugin/dravik/FakeDDrawTest.h"
#include "tests/plugin/ossel/FakeGLTest.h"

namespace {

/// The tour is sampled by short runs of frames, as a game at 60 frames a second would draw them.
constexpr int kRuns = 16, kFramesPerRun = 6;
constexpr float kFrameSeconds = 1 / 60.0f;
constexpr int kTimedTours = 3;

struct SFrameCost {
    double seconds;
    double allocations;
};

void sUseIdleDriver(CRig& rig) {
    if (rig.mBackEnd == EBackEnd::Ossel) {
        SFakeGL& driver = UseFakeGL(rig);
        driver.mRecord = false;
        // As Mesa, so that the plug-in does the same work on both.
        driver.mExtensions = {"GL_ARB_multitexture", "GL_EXT_compiled_vertex_array", "GL_EXT_texture_env_add",
                              "GL_EXT_texture_env_combine"};
    } else {
        SFakeDDraw& driver = UseFakeDDraw(rig);
        driver.mRecord = driver.mDraw = false;
    }
}

double sSecondsForRun(CRig& rig, host::CScene& scene, float startTime) {
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kFramesPerRun; frame++) {
        rig.mTime = startTime + frame * kFrameSeconds;
        rig.mfPlay(scene);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// A first tour warms up. Then the best time of each run counts, so that a busy machine does not bend it.
SFrameCost sMeasure(EBackEnd backEnd, bool idleDriver) {
    CRig rig(backEnd);
    rig.mVariables.mfSet("vid_width", "640");
    rig.mVariables.mfSet("vid_height", "480");
    if (idleDriver) sUseIdleDriver(rig);
    const std::unique_ptr<host::CScene> scene = content::MakeSampleScene();
    scene->mfPrepare();
    scene->mfLoad(rig.mfOpen(), rig.mView);

    std::vector<double> best(kRuns, INFINITY);
    size_t requests = 0;
    for (int tour = 0; tour <= kTimedTours; tour++) {
        for (int run = 0; run < kRuns; run++)
            best[run] = std::min(
                best[run], sSecondsForRun(rig, *scene, scene->mfDuration() * (tour + float(run) / kRuns)));
        if (tour == 0) requests = rig.mMemory.mfRequests();
    }
    constexpr double kFrames = kRuns * kFramesPerRun;
    return {std::accumulate(best.begin(), best.end(), 0.0) / kFrames,
            double(rig.mMemory.mfRequests() - requests) / (kFrames * kTimedTours)};
}

void SampleFrame(benchmark::State& state, EBackEnd backEnd) {
    for (auto _ : state) {
        const SFrameCost own = sMeasure(backEnd, true), whole = sMeasure(backEnd, false);
        state.SetIterationTime(whole.seconds);
        state.counters["own_ms"] = own.seconds * 1000;
        state.counters["ratio"] = own.seconds / whole.seconds;
        state.counters["allocations"] = whole.allocations;
    }
}
BENCHMARK_CAPTURE(SampleFrame, Ossel, EBackEnd::Ossel)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SampleFrame, Dravik, EBackEnd::Dravik)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

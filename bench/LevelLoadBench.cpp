// Loading a level against loading one with 8 times the rooms, surfaces and lightmaps. Goal: a ratio of at
// most 10.

#include <benchmark/benchmark.h>

#include <chrono>

#include "content/LevelBuilder.h"
#include "effectors/EffectorStore.h"
#include "lumra/Model.h"
#include "tests/support/HostedScope.h"
#include "tests/support/RecordingRenderer.h"

namespace {

constexpr int kRoomsInARow = 8;

/// Rows of connected rooms, each with two crates and a curved wall, in 16 materials.
content::Bytes sLevel(int numRooms) {
    content::CLevelBuilder level;
    level.light = content::EvenLight({0.5f, 0.5f, 0.5f});
    for (int i = 0; i < numRooms; i++) {
        const Vec3 at(float(i % kRoomsInARow) * 256, float(i / kRoomsInARow) * 320, 0);
        const std::string skin = "wall" + std::to_string(i % 16);
        level.AddRoom({at, at + Vec3(256, 256, 128)}, skin);
        for (float x : {32.0f, 160.0f})
            level.AddBlock(skin, {at + Vec3(x, 32, 0), at + Vec3(x + 32, 64, 32)});
        std::vector<Vec3> curve;
        for (float z : {0.0f, 64.0f, 128.0f})
            curve.insert(curve.end(),
                         {at + Vec3(64, 250, z), at + Vec3(128, 150, z), at + Vec3(192, 250, z)});
        level.AddPatch(skin, 3, curve);
    }
    return level.Build();
}

double sSecondsToLoad(const char* name) {
    const auto start = std::chrono::steady_clock::now();
    const bool loaded = CModel::mfForName(name, 1)->mLoaded;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    CModel::mfClearAll();
    gEffectorSystem.mfClearAll();
    gEffectorSystem.mfCreateDefaults();
    return loaded ? elapsed.count() : INFINITY;
}

/// The two take turns and the best time of each counts, so that a busy machine does not bend the ratio.
void LevelLoad(benchmark::State& state) {
    CHostedScope scope;
    CRecordingRenderer renderer;
    renderer.mfOpen();
    host::SaveFile("Levels/small.llv", sLevel(128));
    host::SaveFile("Levels/large.llv", sLevel(1024));

    double small = INFINITY, large = INFINITY;
    for (auto _ : state) {
        small = std::min(small, sSecondsToLoad("small.llv"));
        large = std::min(large, sSecondsToLoad("large.llv"));
    }
    state.counters["large_ms"] = large * 1000;
    state.counters["ratio"] = large / small;
}
BENCHMARK(LevelLoad)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

// How a level's load grows with the level. It times reading a level file and preparing it (binding an
// effector to each surface for its lightmap, tessellating patches, building collision) on the recording
// renderer, for a small level and for one with 8 times the rooms, surfaces, lightmaps and effectors.
// "ratio" is the time of the large load over that of the small one: 8 for a load that grows with the
// level. Goal: at most 9. A search through every effector for each one asked for shows as a ratio well
// above, since it grows with the square of the level.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "content/LevelBuilder.h"
#include "effectors/EffectorStore.h"
#include "lumra/Model.h"
#include "tests/support/HostedScope.h"
#include "tests/support/RecordingRenderer.h"

namespace {

constexpr int kSmallRooms = 112;
/// Each material of the large level is compiled for some 85 lightmaps: with more rooms its effectors
/// would not fit the store, and the load would measure the answers of a full store.
constexpr int kLargeRooms = 8 * kSmallRooms;
/// The small level is loaded this many times in a row for one sample (some 30 ms), so that the samples of
/// the two are alike in length and a busy machine has the same chance of disturbing either.
constexpr int kSmallLoadsPerSample = kLargeRooms / kSmallRooms;

/// A square of connected rooms around the origin, each with two crates and a curved wall, in 16 materials.
/// Square and centred, so that the large level lies about 3 times as far out as the small one, not 8: far
/// from the origin a float holds fewer places, and a patch's collision gets more bevels to try and drop,
/// which is more work for each room, not a load that grows faster than the level.
content::Bytes sLevel(int numRooms) {
    content::CLevelBuilder level;
    level.light = content::EvenLight({0.5f, 0.5f, 0.5f});
    const int inARow = int(std::ceil(std::sqrt(float(numRooms))));
    const int rows = (numRooms + inARow - 1) / inARow;
    for (int i = 0; i < numRooms; i++) {
        const Vec3 at(float(i % inARow - inARow / 2) * 256, float(i / inARow - rows / 2) * 320, 0);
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

/// Seconds of processor time spent by the process: unlike the time on the clock, it does not count the
/// time that others had the processor, which on a busy machine scatters the times widely.
double sProcessorSeconds() {
    return double(std::clock()) / CLOCKS_PER_SEC;
}

/// Loads the level `count` times, each time into an empty store.
double sSecondsToLoad(const char* name, int count) {
    double seconds = 0;
    for (int i = 0; i < count; i++) {
        const double start = sProcessorSeconds();
        const bool loaded = CModel::mfForName(name, 1)->mLoaded;
        seconds += sProcessorSeconds() - start;
        CModel::mfClearAll();
        gEffectorSystem.mfClearAll();
        gEffectorSystem.mfCreateDefaults();
        if (!loaded) return INFINITY;
    }
    return seconds;
}

/// The two take turns and the best sample of each counts, so that a busy machine does not bend the ratio.
void LevelLoad(benchmark::State& state) {
    CHostedScope scope;
    CRecordingRenderer renderer;
    renderer.mfOpen();
    // What a test would read back (a copy of every lightmap page, among others) is no part of a load.
    renderer.mRecording = false;
    host::SaveFile("Levels/small.llv", sLevel(kSmallRooms));
    host::SaveFile("Levels/large.llv", sLevel(kLargeRooms));

    double small = INFINITY, large = INFINITY;
    for (auto _ : state) {
        small = std::min(small, sSecondsToLoad("small.llv", kSmallLoadsPerSample) / kSmallLoadsPerSample);
        large = std::min(large, sSecondsToLoad("large.llv", 1));
    }
    // Both for one load.
    state.counters["small_ms"] = small * 1000;
    state.counters["large_ms"] = large * 1000;
    state.counters["ratio"] = large / small;
}
BENCHMARK(LevelLoad)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

// Frames of procedural textures of 256 x 256. scripts/count-instructions runs these under callgrind. Goals:
// at most 30 instructions per texel for water, and 15 for fire and glass.

#include <benchmark/benchmark.h>

#include "lumra/TexProcedure.h"
#include "tests/support/HostedScope.h"
#include "tests/support/RecordingRenderer.h"

namespace {

constexpr int kSide = 256;
constexpr int kFrames = 64;

/// The instruction count is taken inside this function.
[[gnu::noinline]] void CountedFrame(CTexProcedure& procedure) {
    procedure.mfFrame(0);
    benchmark::ClobberMemory();
}

void Frame(benchmark::State& state, const char* type, const char* keywords) {
    const CHostedScope scope;
    CRecordingRenderer renderer;
    STexPic& texture = renderer.mfTexture("map");
    texture.mWidth = texture.mHeight = kSide;

    std::string script = "USize = 256 VSize = 256 " + std::string(keywords);
    CTexProcedure& procedure = *CTexProcedure::mfCreate(type, "Measured");
    procedure.mfLoad(script.data());
    SEfStage stage = {renderer.mfLoadProcTexture("map", 0, 0, 0)};
    procedure.mfSetTexture(0, &stage, 0);

    for (auto _ : state) CountedFrame(procedure);
    state.counters["texels"] = kSide * kSide * kFrames;
}

BENCHMARK_CAPTURE(Frame, Water, "Water", "WaveAmplitude = 128 Drop 'PhaseSpot' { Speed = 8 }")
    ->Iterations(kFrames);
BENCHMARK_CAPTURE(Frame, Fire, "Sparks", "Heat = 200 Rising LimitSparks = 100 Spark 'Blaze' { Heat = 255 }")
    ->Iterations(kFrames);
BENCHMARK_CAPTURE(Frame, Glass, "Glass", "GlassTexture = map")->Iterations(kFrames);
BENCHMARK_CAPTURE(Frame, MovingGlass, "Glass", "GlassTexture = map MoveGlass = 1")->Iterations(kFrames);

}  // namespace

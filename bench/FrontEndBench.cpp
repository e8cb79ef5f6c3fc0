// What a frame costs the front end.

#include <cstring>

#include "bench/Compare.h"
#include "content/LevelBuilder.h"
#include "effectors/RenderBuffer.h"
#include "effectors/World.h"
#include "engine_link/Services.h"
#include "host/View.h"
#include "lumra/Level.h"
#include "lumra/RendElement.h"
#include "tests/support/HostedScope.h"
#include "tests/support/RecordingRenderer.h"

namespace {

// As a base, the scope is set up before the renderer member and torn down after it.
struct SBench : CHostedScope {
    SBench() {
        mRenderer.mRecording = false;
        mRenderer.mCapacity = {32768, 16384};
        mRenderer.mfOpen();
    }

    CModelBsp* mfLoad(const std::string& name, const content::CLevelBuilder& level) {
        host::SaveFile("Levels/" + name, level.Build());
        return static_cast<CModelBsp*>(mRenderer.mfLoadModel(name.c_str(), 0));
    }

    CRecordingRenderer mRenderer;
};

/// Filling 5,000 lightmapped faces, against a memcpy of the bytes that they write. Goal: at most 4.
void FillAgainstMemcpy(benchmark::State& state) {
    constexpr int kFaces = 5000;
    SBench bench;
    content::CLevelBuilder level;
    level.light = content::EvenLight({1, 1, 1});
    // A grid of 100 by 50 faces: face 250 is placed at y 50, z 2.
    for (int i = 0; i < kFaces; ++i)
        level.AddQuad("wall", content::QuadFacing({100, float(i % 100), float(i / 100)}, {-1, 0, 0}, 1, 1));
    const std::span<SWorldSurface> surfaces = bench.mfLoad("faces.llv", level)->mfSurfaces();

    const auto fill = [&] {
        // One batch, begun with the first surface's effector, takes all the faces. Any count other
        // than 20,000 vertices, as when faces are dropped, fails the benchmark.
        gRenderer->mfRB_BeginEffector(surfaces[0].mEffector);
        for (const SWorldSurface& surface : surfaces) surface.mElement->mfFillRB();
        return gRB.mNumVerts == 4 * kFaces;
    };
    // A first fill leaves the counts in gRB from which the copy below gets its size.
    fill();
    constexpr size_t kVertexBytes = sizeof(SRBVector) + 2 * sizeof(STexCoord) + sizeof(SColor8);
    const std::vector<char> from(gRB.mNumVerts * kVertexBytes + gRB.mNumIndices * sizeof(RBIndex), 1);
    std::vector<char> to(from.size());
    CompareTimes(state, fill, [&] {
        benchmark::DoNotOptimize(std::memcpy(to.data(), from.data(), from.size()));
        return true;
    });
}

/// Closed rooms in a row, each with some posters; the eye is in the first.
content::CLevelBuilder sRooms(int count) {
    content::CLevelBuilder level;
    // Rooms are 256 apart but 200 wide in y, so 56 units separate neighbours: the first spans -100
    // to 100, the second 156 to 356.
    for (int room = 0; room < count; ++room) {
        const float y = 256.0f * float(room);
        level.AddRoom({{-64, y - 100, -100}, {200, y + 100, 100}}, "wall");
        // A grid of 8 x 8: poster 10 is placed at y + 16, z 8.
        for (int i = 0; i < 64; ++i)
            level.AddQuad("poster", content::QuadFacing({150, y + float(i % 8 * 8), float(i / 8 * 8)},
                                                        {-1, 0, 0}, 8, 8));
    }
    return level;
}

/// The same view in a level 16 times as large. Goal: at most 1.2.
void LargerLevel(benchmark::State& state) {
    SBench bench;
    CModelBsp* small = bench.mfLoad("small.llv", sRooms(16));
    CModelBsp* large = bench.mfLoad("large.llv", sRooms(16 * 16));
    host::CView view;
    view.mParams.mFlags = 0;
    SViewParams* params = view.mfPrepare(0);

    const auto framesIn = [&](CModelBsp* level) {
        // The level is captured by value, since the parameter is gone by the time the returned
        // function runs.
        return [&, level] {
            constexpr int kFrames = 500;
            gWorld = level;
            // Both levels take turns on one renderer, so visibility worked out for the other one
            // must not be reused. It is cleared once per 500 frames, not for each.
            gRenderer->mVisValid = false;
            for (int frame = 0; frame < kFrames; ++frame) gRenderer->mfRenderFrame(params);
            // The first room alone has 64 posters, so a view that yields no more than that counts
            // as failed.
            return gRenderer->mNumRendElements > 64;
        };
    };
    CompareTimes(state, framesIn(large), framesIn(small));
}

BENCHMARK(FillAgainstMemcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK(LargerLevel)->Unit(benchmark::kMillisecond);

}  // namespace

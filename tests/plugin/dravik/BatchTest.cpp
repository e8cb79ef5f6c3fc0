// Batches of the render list as the driver receives them.

#include "tests/plugin/dravik/FakeDDrawTest.h"
#include "tests/plugin/draw/Stage.h"

namespace {

using DravikBatches = CFakeDDrawTest;

// Draws one evenly lit room with r_UseMultitexture on and then off, and sorts the strided draw
// calls that reach the fake device by their vertex format. For each value the setting comes first,
// then the open, the stage and the frame. The calls recorded up to the frame are dropped, so that
// only the frame's own batches are counted.
constexpr DWORD kOneTexture = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr DWORD kTwoTextures = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX2;

TEST_F(DravikBatches, ALightmapAndItsBaseAreOnePassOfTwoTextures) {
    content::CLevelBuilder level;
    level.AddRoom(kRoom, "Sw/tan");
    level.light = content::EvenLight({0.5f, 0.5f, 0.5f});
    WriteProps();
    WriteStage(level);
    for (const char* multitexture : {"1", "0"}) {
        mVariables.mfSet("r_UseMultitexture", multitexture);
        // On the second pass the renderer of the first is still open, and it must close before it
        // can open with the new setting.
        if (mPlugin->mRenderer) mfRenderer().mfClose(0);
        mfOpen();
        LoadStage(*this);
        mDD.mCalls.clear();
        // The device reads the render buffer's own arrays, each on a boundary of 32 bytes.
        mDD.mHandlers["Device.DrawIndexedPrimitiveStrided"] = [](const SDDrawCall& call) {
            const auto& data = *call.mfPointer<D3DDRAWPRIMITIVESTRIDEDDATA>(2);
            for (const void* stream :
                 {data.position.lpvData, data.diffuse.lpvData, data.textureCoords[0].lpvData})
                EXPECT_EQ(uintptr_t(stream) % 32, 0u);
            // An empty result answers nothing in the fake's place, so the draw goes on as usual
            // after the check.
            return std::optional<HRESULT>();
        };
        mfFrame([&] { mfRenderView(); });
        mDD.mHandlers.clear();

        int single = 0, double_ = 0;
        for (const auto& arguments : mDD.mfArguments("Device.DrawIndexedPrimitiveStrided")) {
            // Argument 1 is the vertex format, and each comparison adds 1 or 0.
            single += arguments[1] == kOneTexture;
            double_ += arguments[1] == kTwoTextures;
        }
        // The walls ahead are one batch.
        if (*multitexture == '1')
            EXPECT_EQ(std::pair(single, double_), std::pair(0, 1));
        else
            EXPECT_EQ(std::pair(single, double_), std::pair(2, 0)) << "the lightmap, then the base over it";
    }
}

}  // namespace

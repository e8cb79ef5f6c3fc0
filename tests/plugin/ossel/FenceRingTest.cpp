// The ring of vertex arrays in fast memory, which no driver at hand offers.

#include "lumra/Render3D.h"
#include "tests/plugin/draw/Stage.h"
#include "tests/plugin/ossel/FakeGLTest.h"

using testing::SizeIs;

namespace {

// Checks how batches stream through fast vertex memory, by reading the calls recorded on the fake
// driver. The constructor writes the scripts and turns on the fence extension, so both are in
// place before a test opens the renderer. Ten batches outnumber the eight vertex sets, which makes
// a frame use two sets again. The last test forwards its calls to the real driver and reads pixels
// instead.
class FenceRing : public CFakeGLTest {
protected:
    static constexpr int kNumPlain = 10;

    FenceRing() {
        std::vector<SScript> scripts = {
            {"layered", "Layer ( Map = Sw/red ) Layer ( Map = Sw/alphas Blend ( ONE SRC_ALPHA ) )"}};
        // Each batch gets a script of its own, so that a frame makes ten separate draws.
        for (int i = 0; i < kNumPlain; i++)
            scripts.push_back({"plain" + std::to_string(i), "Layer ( Map = Sw/fields )"});
        WriteProps(scripts);
        mVariables.mfSet("GL_NV_fence", "1");
    }

    void mfAddPlainBatches() {
        for (int i = 0; i < kNumPlain; i++)
            AddPoly(*this, "plain" + std::to_string(i), {32 * i, 100, 32, 32}, 100);
    }

    /// Whether the card was told to read from the ring, for each draw.
    std::vector<bool> mfRangeAtDraws() const {
        std::vector<bool> states;
        bool enabled = false;
        for (const SGLCall& call : mGL.mCalls) {
            // The suffix matches both glEnableClientState and glDisableClientState; the full name
            // then tells which of the two it was.
            if (call.name.ends_with("ableClientState") && call.arguments[0] == GL_VERTEX_ARRAY_RANGE_NV)
                enabled = call.name == "glEnableClientState";
            if (call.name == "glDrawElements") states.push_back(enabled);
        }
        return states;
    }
};

TEST_F(FenceRing, TakesSetsInTurnAndWaitsOnlyToReuseOne) {
    mGL.mFailing = {"glTestFenceNV"};  // the card is never done
    CRender3D& renderer = mfOpen();
    mfFrame([&] {
        mfAddPlainBatches();
        mfRenderView();
    });

    const std::vector<double> range = mGL.mfArguments("glVertexArrayRangeNV").at(0);
    const auto positions = mGL.mfArguments("glVertexPointer");
    const auto fences = mGL.mfArguments("glSetFenceNV");
    ASSERT_THAT(positions, SizeIs(kNumPlain));
    ASSERT_THAT(fences, SizeIs(kNumPlain));
    // Eight sets of 44 * 1024 + 160 = 45216 bytes. That is 1413 * 32, so when the first set starts
    // on a 32-byte boundary, the others do too.
    EXPECT_EQ(range[0], 8 * (44 * 1024 + 160));
    for (int i = 0; i < kNumPlain; i++) {
        const double address = positions[i][3];
        EXPECT_EQ(int((address - range[1]) / (range[0] / 8)), i % 8);
        EXPECT_EQ(uintptr_t(address) % 32, 0u);
    }
    // Batches 8 and 9 come round to sets 0 and 1, whose fences still test as pending, so just
    // these two are waited for.
    EXPECT_THAT(mGL.mfArguments("glFinishFenceNV"),
                testing::ElementsAre(std::vector{fences[0][0]}, std::vector{fences[1][0]}));
    EXPECT_EQ(renderer.mNumFences, kNumPlain);
    EXPECT_EQ(renderer.mNumPendingFences, 2);

    renderer.mfClose(0);
    EXPECT_EQ(mGL.mLiveMemoryBlocks, 0);
    EXPECT_EQ(mGL.mfCount("glDeleteFencesNV"), 8);
}

TEST_F(FenceRing, ShrinksWhenFastMemoryIsScarce) {
    double limit = 7 * (44 * 1024 + 160);
    // The comparison is strict: seven sets would ask for exactly the limit and be refused, so six
    // are the most that fit.
    mGL.mHandlers["wglAllocateMemoryNV"] = [&](const SGLCall& call) { return call.arguments[0] < limit; };
    mfOpen();
    EXPECT_EQ(mGL.mfCount("glGenFencesNV"), 6);
    EXPECT_FALSE(mLog.mfContains("in system memory"));

    limit = 0;
    mGL.mCalls.clear();
    mfRestart();
    EXPECT_EQ(mGL.mfCount("wglAllocateMemoryNV"), 3);
    EXPECT_TRUE(mLog.mfContains("in system memory (1024 verts, 2048 tris)"));
    mfFrame([&] {
        mfAddPlainBatches();
        mfRenderView();
    });
    EXPECT_EQ(mfRangeAtDraws(), std::vector<bool>(kNumPlain, false));
    // The handler refers to the local limit and must be gone before that variable is.
    mGL.mHandlers.clear();
}

TEST_F(FenceRing, IsLeftForEveryDrawFromSystemMemory) {
    content::CLevelBuilder level;
    level.AddQuad("plain0", content::QuadFacing({100, 0, -50}, {0, 0, 1}, 50, 50));
    WriteStage(level);
    mfOpen();
    LoadStage(*this);
    mView.mLights = {{.mOrigin = {100, 0, -40}, .mColor = {1, 1, 1}, .mRadius = 50}};
    mfFrame([&] {
        AddPoly(*this, "layered", {0, 0, 32, 32}, 100);
        AddPoly(*this, "plain1", {32, 0, 32, 32}, 100);
        mfRenderView();
    });
    // The floor, its light pass, two layers, and a plain batch again.
    EXPECT_THAT(mfRangeAtDraws(), testing::ElementsAre(true, false, false, false, true));
}

TEST_F(FenceRing, DrawsThePicture) {
    mGL.mForward = true;
    mVariables.mfSet("gl_Ignore_Errors", "1");  // the real driver does not know the range's token
    mfOpen();
    const CPicture picture = mfDrawAndSave([&] {
        mfAddPlainBatches();
        mfRenderView();
    });
    EXPECT_EQ(mGL.mfCount("glSetFenceNV"), kNumPlain);
    // Squares 0 and 1 are the telling ones: batches 8 and 9 write their vertex sets again within
    // the same frame.
    for (int i = 0; i < kNumPlain; i++)
        EXPECT_TRUE(picture.mfShows({{32 * i + 8, 108, kRed}, {32 * i + 24, 124, kYellow}}));
}

}  // namespace

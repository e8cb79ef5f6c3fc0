// The calls that batches make to the driver.

#include <set>

#include "lumra/EffectorLayer.h"
#include "lumra/Render3D.h"
#include "tests/plugin/draw/Stage.h"
#include "tests/plugin/ossel/FakeGLTest.h"

namespace {

class BatchCalls : public CFakeGLTest {
protected:
    /// Records a frame of 20 quads in one effector of two layers that are alike.
    void mfRecordFrame() {
        mGL.mCalls.clear();
        mfFrame([&] {
            for (int i = 0; i < 20; i++) AddPoly(*this, "twice", {16 * i, 100, 16, 16}, 100);
            mfRenderView();
        });
    }

    void SetUp() override {
        WriteProps(
            {{"twice", "Layer ( Map = Sw/red Blend ( ONE ONE ) ) Layer ( Map = Sw/red Blend ( ONE ONE ) )"}});
    }
};

TEST_F(BatchCalls, AreOneDrawForEachLayerAndRepeatNoState) {
    mVariables.mfSet("gl_RB_Verts", "32");  // seven quads to a batch
    mfOpen();
    mfRecordFrame();
    mfRecordFrame();

    const std::vector<std::string> calls = mGL.mfNames();
    const auto first = std::ranges::find(calls, "glDrawElements");
    const auto last = std::find(calls.rbegin(), calls.rend(), "glDrawElements").base();
    EXPECT_EQ(mGL.mfCount("glDrawElements"), 6);
    EXPECT_EQ(mGL.mfCount("glLockArraysEXT"), 3);
    for (const char* state : {"glBindTexture", "glBlendFunc", "glCullFace", "glEnable", "glDisable",
                              "glTexEnvf", "glTexEnvi", "glLoadMatrixf", "glDepthRange"})
        EXPECT_EQ(std::count(first, last, state), 0) << state;
}

TEST_F(BatchCalls, FollowThePrimitiveMode) {
    const struct {
        const char* mode;
        int draws, arrayElements, vertices;
    } cases[] = {{"0", 2, 0, 0}, {"1", 0, 240, 0}, {"2", 2, 0, 0}, {"3", 0, 0, 240}, {"4", 0, 0, 0}};

    mfOpen();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mode);
        mVariables.mfSet("gl_Primitives", test.mode);
        mfRecordFrame();
        EXPECT_EQ(mGL.mfCount("glDrawElements"), test.draws);
        EXPECT_EQ(mGL.mfCount("glArrayElement"), test.arrayElements);
        EXPECT_EQ(mGL.mfCount("glVertex3fv"), test.vertices);
    }
}

}  // namespace

TEST_F(BatchCalls, AreMadeByFiveRoutinesThatSixDrawIndicesName) {
    CRender3D& renderer = mfOpen();
    std::set<FDrawLayer> routines;
    for (const int index : {0, 1, 2, 3, 5}) routines.insert(renderer.mfGetDrawFunc(index));
    EXPECT_EQ(routines.size(), 5u);
    EXPECT_FALSE(routines.contains(nullptr));
    EXPECT_EQ(renderer.mfGetDrawFunc(4), renderer.mfGetDrawFunc(0)) << "the screen's is the world's";
    for (const int index : {-1, 6, 1000}) EXPECT_EQ(renderer.mfGetDrawFunc(index), nullptr) << index;

    // A sky draws itself, so the routine of its layers does nothing.
    SEfLayer layer = {};
    mGL.mCalls.clear();
    renderer.mfGetDrawFunc(3)(&layer);
    EXPECT_THAT(mGL.mCalls, testing::IsEmpty());
}

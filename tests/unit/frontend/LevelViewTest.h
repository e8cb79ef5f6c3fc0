#pragma once

#include "content/LevelBuilder.h"
#include "effectors/World.h"
#include "lumra/Level.h"
#include "tests/unit/frontend/EffectTest.h"

/// For tests that look at a level. The eye starts at the origin, looking along +x.
class CLevelViewTest : public CRendererTest {
public:
    /// Opens the renderer unless it is open, and makes `mLevel` the world.
    void mfLoad(const std::string& effectors = "", const std::string& name = "test.llv") {
        if (!mRenderer.mfIsOpen()) mfOpen(effectors);
        host::SaveFile("Levels/" + name, mLevel.Build());
        ASSERT_TRUE(mRenderer.mfLoadModel(name.c_str(), 0)->mLoaded) << mLog.mfProblems();
        mView.mParams.mFlags = 0;
    }

    /// The batches of one effector in the last frame.
    std::vector<SRecordedBatch> mfBatchesOf(const std::string& effector) const {
        std::vector<SRecordedBatch> found;
        for (const SRecordedBatch& batch : mRenderer.mBatches)
            if (batch.mName == effector) found.push_back(batch);
        return found;
    }

    /// Draws a frame, and counts the triangles of one effector.
    int mfDrawTris(const std::string& effector) {
        mfDraw();
        int count = 0;
        for (const SRecordedBatch& batch : mfBatchesOf(effector)) count += batch.mfNumTris();
        return count;
    }

    /// A square of 32 that faces the origin from this far along x.
    static content::SQuad mfPoster(float x, float y = 0) {
        return content::QuadFacing({x, y, 0}, {x > 0 ? -1.0f : 1.0f, 0, 0}, 32, 32);
    }

    content::CLevelBuilder mLevel;
};

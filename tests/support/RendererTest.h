#pragma once

#include "host/View.h"
#include "tests/support/HostedTest.h"
#include "tests/support/RecordingRenderer.h"

/// The fixture of tests that need a renderer: write the files, call mfOpen, load, draw, look at the batches.
class CRendererTest : public CHostedTest {
public:
    /// Opens the renderer with these effectors beside any script files written before.
    void mfOpen(const std::string& effectors = "") {
        host::SaveFile("Effectors/Test.les", ".StartScript\n" + effectors);
        mRenderer.mfOpen();
    }

    SEffector* mfEffector(const char* name, int type = EET_General) {
        return mRenderer.mfEfForName(name, LIGHTMAP_NONE, type, 0);
    }

    /// One frame of `mView`, with both clocks at `time`.
    const std::vector<SRecordedBatch>& mfDraw(float time = 0) {
        mRenderer.mfLock(0, 0, time, time);
        SViewParams* view = mView.mfPrepare(time);
        mRenderer.mfRenderFrame(view);
        return mRenderer.mBatches;
    }

    CRecordingRenderer mRenderer;
    host::CView mView;
};

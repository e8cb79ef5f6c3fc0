#pragma once

#include "effectors/EffectorStore.h"
#include "host/View.h"
#include "lumra/Model.h"
#include "tests/support/HostedScope.h"
#include "tests/support/RecordingRenderer.h"

/// An open renderer for the fuzzers of levels and models. Make one, and keep it for all runs.
struct SModelStage {
    explicit SModelStage(const std::string& effectors = "") {
        host::SaveFile("Effectors/Fuzz.les", ".StartScript\n" + effectors);
        mRenderer.mfOpen();
        mRenderer.mRecording = false;
    }

    void mfDraw(const host::SPose& eye) {
        mView.mfLookFrom(eye);
        mRenderer.mfLock(0, 0, 1, 1);
        mRenderer.mfRenderFrame(mView.mfPrepare(1));
    }

    /// Frees what a run has loaded.
    void mfClear() {
        CModel::mfClearAll();
        gEffectorSystem.mfClearAll();
        gEffectorSystem.mfCreateDefaults();
        mView.mfClear();
        mScope.mLog.mfClear();
    }

    CHostedScope mScope;
    CRecordingRenderer mRenderer;
    host::CView mView;
};

#include "pipeline/Lifecycle.h"

#include "effectors/EffectorStore.h"
#include "engine_link/Refusal.h"
#include "engine_link/Services.h"
#include "foundation/resources/ResFile.h"
#include "frontend/TextureTable.h"
#include "lumra/Render3D.h"
#include "pipeline/DrawBackEnd.h"

constexpr int kNoRenderTextureSize = 256;
constexpr const char* kModeVariables[] = {"vid_fullscreen", "vid_width", "vid_height", "vid_colordepth"};

static void sInitEffectors() {
    gLog->mfMessage(LOG_INFO, "\nInitializing Effectors...\n");
    gEffectorSystem.mfInit();
}

int OpenWithoutDevice(const char* operation) {
    gMaxTextureSize = kNoRenderTextureSize;
    const size_t refusals = CountOfRefusals().mCount;
    // The effectors have taken back what they made without memory; what they had before stays.
    const bool initialized = CatchRefusal(operation, [] { sInitEffectors(); });
    return initialized && !ReportRefusalsSince(refusals, operation);
}

void FailOpeningIfRefused(size_t before, const char* operation) {
    if (ReportRefusalsSince(before, operation)) ThrowReportedRefusal();
}

bool FinishOpening(CRender3D& renderer, size_t refusalsBefore, const char* operation) {
    gLog->mfMessage(LOG_INFO, "\nRender subsystem init...\n");
    renderer.mfRB_Alloc();
    FailOpeningIfRefused(refusalsBefore, operation);
    // The back end has reported why; every frame would write into the missing buffer.
    if (!gBackEnd) return false;
    sInitEffectors();
    // The effectors that the defaults and the procedures need would stay lacking until a full close.
    FailOpeningIfRefused(refusalsBefore, operation);
    const bool fonts = renderer.mfLoadFonts();
    // A font that memory was refused for fails the open, as a missing set of fonts does.
    FailOpeningIfRefused(refusalsBefore, operation);
    if (!fonts) {
        gLog->mfMessage(LOG_INFO, "...Error loading fonts!\n");
        return false;
    }
    renderer.mIsOpen = 1;
    gLastCloseRestart = 0;
    // They describe the mode in force; the host would take a pending change for a wish to restart.
    for (const char* name : kModeVariables) gfFindVariable(name)->mfTakeModified();
    return true;
}

void DropResourceCaches() {
    *gHitSurface = nullptr;
    CResFile::mfClearAll();
}

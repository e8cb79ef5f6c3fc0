// The slots through which the host and its editor reach the effector system.

#include "effectors/BackEndLink.h"
#include "effectors/EffectorStore.h"
#include "engine_link/Guard.h"
#include "frontend/elements/ClientEffects.h"
#include "frontend/elements/FillSteps.h"
#include "lumra/Render3D.h"
#include "lumra/TexProcedure.h"

// The try block covers the whole body, so anything thrown by the effector system reaches
// ReportAndRethrow with this slot's name. The other guarded slots follow the same pattern and
// differ only in the name and the call.
SEffector* CRender3D::mfEfForName(const char* name, int lightmap, int type, uint32_t flags) try {
    return gEffectorSystem.mfForName(name, lightmap, type, flags);
} catch (...) {
    ReportAndRethrow("CRender3D::mfEfForName");
}

SEffector* CRender3D::mfCopyEf(SEffector* effector) try {
    return gEffectorSystem.mfCopy(effector);
} catch (...) {
    ReportAndRethrow("CRender3D::mfCopyEf");
}

void CRender3D::mfDeleteEf(SEffector* effector) try { gEffectorSystem.mfDelete(effector); } catch (...) {
    ReportAndRethrow("CRender3D::mfDeleteEf");
}

// NULL is accepted and does nothing.
void CRender3D::mfFinalizeEf(SEffector* effector) try {
    if (effector) CEffector::mfFinalize(effector);
} catch (...) {
    ReportAndRethrow("CRender3D::mfFinalizeEf");
}

CTexProcedure* CRender3D::mfProcForName(const char* name, int type) try {
    return CTexProcedure::mfForName(name, type);
} catch (...) {
    ReportAndRethrow("CRender3D::mfProcForName");
}

CRendElement* CRender3D::mfCreateClientEffect(int type) try { return CreateClientEffect(type); } catch (...) {
    ReportAndRethrow("CRender3D::mfCreateClientEffect");
}

// A NULL stage is ignored, and nothing is bound. The sequence is stepped before the bind, so the
// back end receives the stage in its new state.
void CRender3D::mfStepTexSequence(SEfStage* stage, int bindKind, int unit) try {
    if (!stage) return;
    StepLoopingSequence(*stage);
    BackEndBindLayerTexture(stage, bindKind, unit);
} catch (...) {
    ReportAndRethrow("CRender3D::mfStepTexSequence");
}

char** CRender3D::mfGetEfFileNames() {
    return gEffectorSystem.mfGetFileNames();
}

// A NULL file name gives NULL without asking the effector system.
char** CRender3D::mfListEfInScript(const char* file) try {
    return file ? gEffectorSystem.mfListInFile(file) : nullptr;
} catch (...) {
    ReportAndRethrow("CRender3D::mfListEfInScript");
}

// Hands out untyped pointers into live renderer state, so the caller must know the type that
// belongs to each id. Writing through them changes what the renderer itself uses. An unknown id
// gives NULL.
void* CRender3D::mfGetEfGlobal(int id) {
    SSkyState& sky = gEffectorSystem.mSky;
    switch (id) {
        case EEG_SkyTessPoint: return &sky.mTessPoint;
        case EEG_SkySmoothZone0: return &sky.mSmoothZone0;
        case EEG_SkySmoothZone1: return &sky.mSmoothZone1;
        case EEG_SkyBorderColor: return &sky.mBorderColor;
        case EEG_SkySmoothLayersMask: return &sky.mSmoothLayersMask;
        case EEG_SkyBoxTextures: return sky.mBoxTextures;
        case EEG_Lightning: return &gEffectorSystem.mLightning;
        case EEG_SkyPointColors: return sky.mPointColors;
        case EEG_SkyCornerColors: return sky.mCornerColors;
        case EEG_SkySmoothCornerColors0: return sky.mSmoothCornerColors0;
        case EEG_SkySmoothCornerColors1: return sky.mSmoothCornerColors1;
        // Unlike the sky and lightning cases, this is the result of a call made now, not the
        // address of a variable.
        case EEG_Procedures: return CTexProcedure::mfGetList();
        case EEG_Orients: return gOrients;
        // The count is returned by address, so the caller must dereference it to learn how many
        // orients there are.
        case EEG_NumOrients: return &gNumOrients;
        case EEG_SkyEffector: return &gSkyEffector;
        default: return nullptr;
    }
}

void* CRender3D::mfGetFlareSets() {
    return &gFlareSets;
}

// Returns the address of the pointer, not the current set, so the caller can follow later changes
// and also replace the current set.
SFlareSet** CRender3D::mfGetCurFlare() {
    return &gCurFlare;
}

void* CRender3D::mfGetProcLists() {
    return gEfProcLists;
}

SEfEditInfo* CRender3D::mfGetEfEditInfo() {
    return gEfEditInfo;
}

/*
 * Copies the engine's record into globals, through which other code then reaches the engine. It
 * has to run before anything uses gMemory or gLog, which are null until then.
 */
#include "engine_link/Services.h"

void ImportServices(const SEngineInterface& engine) {
    gMemory = engine.mMemory;
    gReserved04 = engine.mReserved04;
    gLog = engine.mLog;
    gFiles = engine.mFiles;

    // Only the pointers are kept, so the text must outlive every use of these names.
    gModelsPath = engine.mModelsPath;
    gTexturesPath = engine.mTexturesPath;
    gSystemPath = engine.mSystemPath;
    gLevelsPath = engine.mLevelsPath;
    gEffectorsPath = engine.mEffectorsPath;
    gDriverName = engine.mDriverName;

    gfShortBE = engine.mfShortBE;
    gfShortLE = engine.mfShortLE;
    gfLongBE = engine.mfLongBE;
    gfLongLE = engine.mfLongLE;
    gfFloatBE = engine.mfFloatBE;
    gfFloatLE = engine.mfFloatLE;

    // The pointers lead to the engine's own variables and show later changes, while
    // gSecondsPerTick and gNoRender keep the values they had at the time of this call.
    gTextX = engine.mTextX;
    gTextY = engine.mTextY;
    gHitSurface = engine.mHitSurface;
    gSecondsPerTick = engine.mSecondsPerTick;
    gNoRender = engine.mNoRender;

    gMaterials = engine.mMaterials;
    gNumMaterials = engine.mNumMaterials;
    gfGetMaterial = engine.mfGetMaterial;
    gfSetLightStyle = engine.mfSetLightStyle;
    gfLinkLightStyle = engine.mfLinkLightStyle;
    gfRegisterSound = engine.mfRegisterSound;
    gfRegisterVariable = engine.mfRegisterVariable;
    gfUnRegisterVariable = engine.mfUnRegisterVariable;
    gfFindVariable = engine.mfFindVariable;
    gfSetVariable = engine.mfSetVariable;
    gfTrace = engine.mfTrace;
    gfTraceModel = engine.mfTraceModel;
    gfBoxModel = engine.mfBoxModel;

    gKeyPtr = engine.mKey;
    gWindowPtr = engine.mWindow;
    gInstancePtr = engine.mInstance;
    gWndProcPtr = engine.mWndProc;
    gEditorMode = engine.mEditorMode;
    gUseImageLib = engine.mUseImageLib;
}

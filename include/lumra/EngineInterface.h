#pragma once

// The door between host and plug-in: the host fills an SEngineInterface and calls the one export.

#include "lumra/EngineServices.h"
#include "lumra/HostRecords.h"

class CModel;
class CRender3D;
struct STexPic;

using FTrace = STraceResult* (*)(STraceResult* out, const Vec3* start, const Vec3* mins, const Vec3* maxs,
                                 const Vec3* end, void* passEntity, int contentMask);
using FTraceModel = STraceResult* (*)(STraceResult* out, const Vec3* start, const Vec3* end, const Vec3* mins,
                                      const Vec3* maxs, intptr_t model, int contentMask);
using FBoxModel = intptr_t (*)(const Vec3* mins, const Vec3* maxs);

/// The host must supply every input: but for the reserved words and the three big-endian functions, which are
/// never read, each is used without a test for NULL. Pointers to host variables are followed at each use, so
/// the host may change those variables at any time. Functions use the C calling convention.
struct SEngineInterface {
    CEngineMemory* mMemory;
    uint32_t mReserved04;
    CEngineLog* mLog;
    CEngineFiles* mFiles;

    const char* mModelsPath;
    const char* mTexturesPath;
    const char* mSystemPath;  ///< fonts and system pictures
    const char* mLevelsPath;
    const char* mEffectorsPath;
    char* mDriverName;  ///< "<plug-in>.<driver>" in a buffer of 80 bytes; read at open and rewritten

    short (*mfShortBE)(short);
    short (*mfShortLE)(short);
    int (*mfLongBE)(int);
    int (*mfLongLE)(int);
    float (*mfFloatBE)(float);
    float (*mfFloatLE)(float);

    int* mTextX;  ///< text cursor in pixels from the top left, which the text calls move
    int* mTextY;
    SWorldTexInfo** mHitSurface;  ///< the surface under the view, or NULL; cleared when resources are freed
    uint32_t mReserved4c;
    double mSecondsPerTick;  ///< of the processor's time-stamp counter
    int mNoRender;           ///< nonzero: load data, but create no device

    SMaterial*** mMaterials;  ///< the variable that holds the host's array; material 0 is the default
    int* mNumMaterials;       ///< while it is 0, mMaterials is not read
    SMaterial* (*mfGetMaterial)(const char* name, int flag);
    void (*mfSetLightStyle)(int style, const char* pattern);
    void (*mfLinkLightStyle)(int a, int b);
    int (*mfRegisterSound)(const char* name, int flag);

    void (*mfRegisterVariable)(SCVar* variable);
    void (*mfUnRegisterVariable)(SCVar* variable);
    SCVar* (*mfFindVariable)(const char* name);  ///< ignores case; NULL when unknown
    void (*mfSetVariable)(const char* name, const char* value);

    FTrace mfTrace;
    FTraceModel mfTraceModel;
    FBoxModel mfBoxModel;

    int* mKey;         ///< last key code; read at each mfLock
    void** mWindow;    ///< receives the HWND at each open that makes a window
    void** mInstance;  ///< holds the HINSTANCE under which the window class is registered
    void** mWndProc;   ///< holds the WNDPROC of that class, which gets the window's messages
    int mEditorMode;   ///< nonzero: keep editor data, skip lightmaps

    // Written by the export, but for mUseImageLib. The host reads these tables and never frees them.
    int (*mfModelIndexForName)(const char* name);
    CModel*** mModels;
    int* mNumModels;
    STexPic** mTextures;  ///< 4096 entries
    int* mUseImageLib;    ///< input: 1 makes Ossel resize with the image library; Dravik never reads it
    SEffector*** mEffectors;
    int* mEffectorsNum;  ///< stays 0
};
LUMRA_PIN_SIZE(SEngineInterface, 192);
LUMRA_PIN_OFFSET(SEngineInterface, mDriverName, 0x24);
LUMRA_PIN_OFFSET(SEngineInterface, mTextX, 0x40);
LUMRA_PIN_OFFSET(SEngineInterface, mSecondsPerTick, 0x50);
LUMRA_PIN_OFFSET(SEngineInterface, mfRegisterVariable, 0x74);
LUMRA_PIN_OFFSET(SEngineInterface, mKey, 0x90);
LUMRA_PIN_OFFSET(SEngineInterface, mfModelIndexForName, 0xa4);
LUMRA_PIN_OFFSET(SEngineInterface, mUseImageLib, 0xb4);

/// The export: called once per load, before anything else. `a` and `b` are not used. Returns the
/// renderer, which the host owns, or NULL when there is no memory for it.
using FPackageRenderConstructor = CRender3D* (*)(int a, int b, SEngineInterface* engine);
inline constexpr char kRenderConstructorName[] = "PackageRenderConstructor";

#pragma once

// The host's services, as the export received them. SEngineInterface describes each.

#include "lumra/EngineInterface.h"

/// Copies the inputs of the host's record into the globals below. Nothing else writes them.
void ImportServices(const SEngineInterface& engine);

inline CEngineMemory* gMemory;
inline uint32_t gReserved04;
inline CEngineLog* gLog;
inline CEngineFiles* gFiles;

inline const char* gModelsPath;
inline const char* gTexturesPath;
inline const char* gSystemPath;
inline const char* gLevelsPath;
inline const char* gEffectorsPath;
inline char* gDriverName;

inline decltype(SEngineInterface::mfShortBE) gfShortBE;
inline decltype(SEngineInterface::mfShortLE) gfShortLE;
inline decltype(SEngineInterface::mfLongBE) gfLongBE;
inline decltype(SEngineInterface::mfLongLE) gfLongLE;
inline decltype(SEngineInterface::mfFloatBE) gfFloatBE;
inline decltype(SEngineInterface::mfFloatLE) gfFloatLE;

inline int* gTextX;
inline int* gTextY;
inline SWorldTexInfo** gHitSurface;
inline double gSecondsPerTick;
inline int gNoRender;

inline SMaterial*** gMaterials;
inline int* gNumMaterials;
inline decltype(SEngineInterface::mfGetMaterial) gfGetMaterial;
inline decltype(SEngineInterface::mfSetLightStyle) gfSetLightStyle;
inline decltype(SEngineInterface::mfLinkLightStyle) gfLinkLightStyle;
inline decltype(SEngineInterface::mfRegisterSound) gfRegisterSound;
inline decltype(SEngineInterface::mfRegisterVariable) gfRegisterVariable;
inline decltype(SEngineInterface::mfUnRegisterVariable) gfUnRegisterVariable;
inline decltype(SEngineInterface::mfFindVariable) gfFindVariable;
inline decltype(SEngineInterface::mfSetVariable) gfSetVariable;
inline FTrace gfTrace;
inline FTraceModel gfTraceModel;
inline FBoxModel gfBoxModel;

inline int* gKeyPtr;
inline void** gWindowPtr;
inline void** gInstancePtr;
inline void** gWndProcPtr;
inline int gEditorMode;
inline int* gUseImageLib;

// Set by the export.

/// The one renderer; shared code reaches the back end through it.
inline CRender3D* gRenderer;
/// 4 in Ossel, 3 in Dravik.
inline int gRenderType;
/// Nonzero when the device wants vertex colours as blue, green, red, alpha.
inline int gSwapRB;

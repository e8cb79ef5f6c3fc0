#pragma once

// The tables of the renderer, of a model and of a procedural texture as the engine knows them: each slot's
// name and the words that it takes from the stack. Written down apart from the plug-in's headers, so that a
// change to them cannot go unnoticed. Both compilers read this file, so it includes nothing. At the end, the
// engine's own service objects.

// clang-format off
#define RENDERER_SLOTS_BEFORE_DESTRUCTOR(SLOT)                                                            \
    SLOT(0, mfWrapText, 3) SLOT(1, mfWriteText, 4) SLOT(2, mfSplitText, 4) SLOT(3, mfDrawChar, 6)         \
    SLOT(4, mfSetFont, 1) SLOT(5, mfGetFont, 0) SLOT(6, mfGetFontInfo, 0) SLOT(7, mfGetCharSize, 3)       \
    SLOT(8, mfGetCharWidth, 1) SLOT(9, mfGetCharHeight, 1)

#define RENDERER_SLOTS_AFTER_DESTRUCTOR(SLOT)                                                             \
    SLOT(11, mfOpen, 1) SLOT(12, mfActivate, 1) SLOT(13, mfClose, 1) SLOT(14, mfGetType, 0)               \
    SLOT(15, mfLock, 4) SLOT(16, mfUnLock, 0) SLOT(17, mfSetFogMode, 1) SLOT(18, mfRB_Alloc, 0)           \
    SLOT(19, mfRenderFrame, 1) SLOT(20, mfLoadModel, 2) SLOT(21, mfIsOpen, 0) SLOT(22, mfClearBuffer, 5)  \
    SLOT(23, mfPrintRenderStatus, 0) SLOT(24, mfPrintEchoReply, 1) SLOT(25, mfDrawPoints, 4)              \
    SLOT(26, mfDrawLineStrip, 4) SLOT(27, mfDrawPicForName, 6) SLOT(28, mfDrawPicForNum, 6)               \
    SLOT(29, mfDrawPicForTex, 6) SLOT(30, mfDrawPic, 5) SLOT(31, mfDrawPartialPicForTex, 5)               \
    SLOT(32, mfDrawPartialPicForNum, 5) SLOT(33, mfDrawEfForName, 6) SLOT(34, mfDrawEfForNum, 6)          \
    SLOT(35, mfDrawEf, 6) SLOT(36, mfDrawPartialEfForName, 4) SLOT(37, mfDrawPartialEfForNum, 4)          \
    SLOT(38, mfDrawPartialEf, 6) SLOT(39, mfFinalizeEf, 1) SLOT(40, mfResetRenderList, 0)                 \
    SLOT(41, mfFlushRenderList, 1) SLOT(42, mfRB_End, 0) SLOT(43, mfLoadPic, 2)                           \
    SLOT(44, mfGetPicForNum, 5) SLOT(45, mfReadPixels, 1) SLOT(46, mfLoadTexture, 3)                      \
    SLOT(47, mfLoadProcTexture, 4) SLOT(48, mfUpdateTexRect, 6) SLOT(49, mfUpdateTexImage, 7)             \
    SLOT(50, mfSetTexture, 2) SLOT(51, mfBuildLightImage, 6) SLOT(52, mfStepTexSequence, 3)               \
    SLOT(53, mfCreateVideoSurface, 5) SLOT(54, mfDeleteVideoSurface, 1) SLOT(55, mfUpdateVideoSurface, 3) \
    SLOT(56, mfGetGammaTable, 0) SLOT(57, mfGetIdentityTable, 0) SLOT(58, mfInvalidateTextures, 0)        \
    SLOT(59, mfEfForName, 4) SLOT(60, mfCopyEf, 1) SLOT(61, mfDeleteEf, 1) SLOT(62, mfProcForName, 2)     \
    SLOT(63, mfClearPolys, 0) SLOT(64, mfAddPoly, 3) SLOT(65, mfGetDrawFunc, 1)                           \
    SLOT(66, mfBuildDefault, 0) SLOT(67, mfFreeResources, 1) SLOT(68, mfGetDriverName, 0)                 \
    SLOT(69, mfSetDriverName, 1) SLOT(70, mfSetupView, 1) SLOT(71, mfRenderWarpZone, 2)                   \
    SLOT(72, mfDrawLineList, 2) SLOT(73, mfSetMaterial, 2) SLOT(74, mfSetLights, 1)                       \
    SLOT(75, mfPrintTexStats, 0) SLOT(76, mfGetShadowMode, 0) SLOT(77, mfCreateClientEffect, 1)           \
    SLOT(78, mfGetEfFileNames, 0) SLOT(79, mfListEfInScript, 1) SLOT(80, mfGetEfGlobal, 1)                \
    SLOT(81, mfGetFlareSets, 0) SLOT(82, mfGetCurFlare, 0) SLOT(83, mfGetProcLists, 0)                    \
    SLOT(84, mfGetEfEditInfo, 0)
// clang-format on

#define RENDERER_SLOTS(SLOT) RENDERER_SLOTS_BEFORE_DESTRUCTOR(SLOT) RENDERER_SLOTS_AFTER_DESTRUCTOR(SLOT)

/// Dravik's table has one slot more, which the engine calls only there.
#define DRAVIK_SLOTS(SLOT) SLOT(85, mfSetupEnvBump, 3)

constexpr int kDestructorSlot = 10;
constexpr int kNumSlots = 85;
constexpr int kNumDravikSlots = 86;
// The table of a procedural texture, which the engine's editor calls. Slot 15 is the class's own: water adds
// drops there, glass does nothing.
// clang-format off
#define PROCEDURE_SLOTS_BEFORE_DESTRUCTOR(SLOT) \
    SLOT(0, mfStep, 1) SLOT(1, mfLoad, 1) SLOT(2, mfRelease, 0) SLOT(3, mfGetName, 1)

#define PROCEDURE_SLOTS_AFTER_DESTRUCTOR(SLOT)                                                            \
    SLOT(5, mfClear, 1) SLOT(6, mfReserved1, 2) SLOT(7, mfFrame, 1) SLOT(8, mfEditAt, 3)                  \
    SLOT(9, mfEditPoint, 3) SLOT(10, mfUpdate, 3) SLOT(11, mfPostLoad, 0) SLOT(12, mfUpload, 1)           \
    SLOT(13, mfReserved2, 0) SLOT(14, mfSetPixel, 3)

#define PROCEDURE_OWN_SLOT(SLOT) SLOT(15, mfOwnOperation, 3)
// clang-format on

#define PROCEDURE_SLOTS(SLOT) \
    PROCEDURE_SLOTS_BEFORE_DESTRUCTOR(SLOT) PROCEDURE_SLOTS_AFTER_DESTRUCTOR(SLOT) PROCEDURE_OWN_SLOT(SLOT)

constexpr int kProcedureDestructorSlot = 4;
constexpr int kNumProcedureSlots = 16;

using Word = unsigned;

// What the Microsoft-built half offers. Both return how far the call left the stack pointer from where it
// was.
extern "C" int MicrosoftCall(void* renderer, int slot, const Word* arguments, Word* result);
/// `delete` through a virtual destructor in slot `slot`, which is 0 or kDestructorSlot.
extern "C" int MicrosoftDelete(void* object, int slot);

// A model's table after its destructor, loader and occlusion, which the engine leaves to the renderer: each
// slot's name, its words, and the type of its result. A level adds four slots.
// clang-format off
#define MODEL_SLOTS(SLOT)                                                                                      \
    SLOT(3, mfReserved3, 1, Word) SLOT(4, mfStartAction, 11, Word) SLOT(5, mfUpdateAnim, 3, Word)             \
    SLOT(6, mfUpdateTime, 3, Word) SLOT(7, mfStopChannels, 2, Word) SLOT(8, mfSetChannelParam, 4, Word)       \
    SLOT(9, mfGetBoneAxes, 3, Word) SLOT(10, mfApplyChannels, 2, Word)                                        \
    SLOT(11, mfApplyChannelsExclusive, 3, Word) SLOT(12, mfGetAnimState, 2, Word)                             \
    SLOT(13, mfTraceBones, 4, Word) SLOT(14, mfReserved14, 4, Word) SLOT(15, mfGetZoneFactor, 1, float)       \
    SLOT(16, mfAddDamageAll, 4, Word) SLOT(17, mfAddDamage, 5, Word) SLOT(18, mfGetBoneZone, 1, Word)         \
    SLOT(19, mfGetZoneType, 1, Word) SLOT(20, mfGetBoneWorldPos, 3, Word) SLOT(21, mfGetNumBones, 0, Word)    \
    SLOT(22, mfGetNumZones, 0, Word) SLOT(23, mfGetAliasBone, 1, Word) SLOT(24, mfGetBoneBox, 3, Word)        \
    SLOT(25, mfGetBoneValue, 1, Word)
#define LEVEL_SLOTS(SLOT)                                                                                      \
    SLOT(26, mfDecompressVis, 2, Word) SLOT(27, mfPointInLeaf, 1, Word) SLOT(28, mfClusterPVS, 1, Word)       \
    SLOT(29, mfClusterPHS, 1, Word)
// clang-format on

/// Calls a model's slot as the engine does. A result of type float is handed back in its bits.
extern "C" int MicrosoftModelCall(void* model, int slot, const Word* arguments, Word* result);

/// Calls a slot of a procedural texture's table. Only the base slots, and slot 15 of water and glass.
extern "C" int MicrosoftCallProcedure(void* procedure, int slot, const Word* arguments);

using HostSize = decltype(sizeof 0);

/// The engine's memory (0), log (1) and path (2) services as Microsoft's compiler lays them out. They do
/// nothing but forward each call to the functions below, which the tests define.
extern "C" void* MicrosoftService(int which);

extern "C" void* ForwardAlloc(HostSize size, const char* tag);
extern "C" void* ForwardRealloc(void* block, HostSize size, const char* tag);
extern "C" void ForwardFree(void* block);
extern "C" void ForwardCheckpoint();
/// `slot` is that of the log's function, 14 to 17; `level` is the message's.
extern "C" void ForwardLog(int slot, int level, const char* format, __builtin_va_list arguments);
extern "C" void ForwardMakePath(const char* name, const char* root, char* out);

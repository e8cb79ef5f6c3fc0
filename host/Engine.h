#pragma once

#include "host/Collision.h"
#include "host/LightStyles.h"
#include "host/LogService.h"
#include "host/Materials.h"
#include "host/MemoryService.h"
#include "host/Variables.h"
#include "lumra/EngineInterface.h"

namespace host {

/// A value for `mSecondsPerTick` at which no frame counts as slow, however long it takes.
inline constexpr double kStoppedClock = 1e-15;

/// Joins paths with '/', and cuts them to MAX_HOST_PATH.
class CFileService final : public CEngineFiles {
public:
    void mfMakePath(const char* name, const char* root, char* out) override;
};

/// The host's variables that a plug-in reads and writes through the pointers in its record.
struct SSharedState {
    char mDriverName[256] = "auto";
    int mTextX = 0;
    int mTextY = 0;
    SWorldTexInfo* mHitSurface = nullptr;
    int mKey = 0;
    void* mWindow = nullptr;
    void* mInstance = nullptr;
    void* mWndProc = nullptr;
    int mUseImageLib = 0;
};

/// A stand-in for the game engine: every service that a plug-in needs, and no game.
///
/// Data lies below the current directory, in Models, Textures, System, Levels and Effectors. A plug-in
/// looks for its pack at ../Data/Lumra.lpk, which is inside the current directory when that is named Data.
class CEngine {
public:
    /// Back to the state of a fresh start, but for the memory's blocks and counters.
    void mfReset();
    void mfSetDriverName(std::string_view name);

    /// The record for the export. Change its flags and `mSecondsPerTick` before handing it over.
    SEngineInterface mInterface{};
    SSharedState mShared;

    CMemoryService mMemory;
    CLogService mLog;
    CFileService mFiles;
    CVariables mVariables;
    CMaterials mMaterials;
    CLightStyles mLightStyles;
    CCollision mCollision;

private:
    CEngine() { mfReset(); }
    friend CEngine& Engine();
};

/// The one engine: service functions carry no context. It is never destroyed, because the static
/// destructors of plug-in code still free memory through it.
CEngine& Engine();

}  // namespace host

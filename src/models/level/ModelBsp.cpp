// A level's life: the order in which it is read, and its destruction.

#include "effectors/World.h"
#include "engine_link/Guard.h"
#include "engine_link/Refusal.h"
#include "engine_link/Services.h"
#include "frontend/Light.h"
#include "lumra/RendElement.h"
#include "lumra/Render3D.h"
#include "lumra/RenderObject.h"
#include "models/ModelRegistry.h"
#include "models/level/LevelLoad.h"

namespace {

constexpr size_t kHeaderSize = 8;

/// Drops all that the front end remembers of the level before.
void sSetWorld(CModelBsp* level) {
    CLight::mfClearQueues();
    if (gRenderer) gRenderer->mVisValid = false;
    gWorld = level;
}

bool sReadHeader(SLevelLoad& load) {
    CByteReader header = load.mfMember("SHeader");
    if (header.Size() != kHeaderSize) {
        gLog->mfMessage(LOG_WARNING, "<%s> is not a LLV file\n", load.mLevelName);
        return false;
    }
    if (header.U32() != FourCC("LBSP")) {
        gLog->mfMessage(LOG_WARNING, "LoadBSPModel: <%s> is not a LLV file\n", load.mLevelName);
        return false;
    }
    load.mVersion = header.I32();
    if (load.mVersion == kShortNameVersion || load.mVersion == kLongNameVersion) return true;
    gLog->mfMessage(LOG_WARNING, "LoadBSPModel: <%s> has wrong version number (%i should be %i)\n",
                    load.mLevelName, load.mVersion, kShortNameVersion);
    return false;
}

template <class... T>
void sFreeArrays(const TLevelArray<T>&... arrays) {
    (MemFree(arrays.mData), ...);
}

}  // namespace

void ReleaseSurfaceElement(SWorldSurface& surface) {
    // A tree belongs to its effector, which may be gone by now: only the object can tell that it is one.
    const bool isTree = surface.mObject && surface.mObject->mKind == OK_Tree;
    if (surface.mElement && !isTree) surface.mElement->mfDelete(kFreeMemory);
    DeleteTagged(surface.mObject);
    surface.mElement = nullptr;
    surface.mObject = nullptr;
}

CModelBsp::CModelBsp() : CModel(EMT_Bsp) {}

CModelBsp::~CModelBsp() {
    sSetWorld(nullptr);
    for (SWorldSurface& surface : mfSurfaces()) ReleaseSurfaceElement(surface);
    for (SWorldLeaf& leaf : mfLeafs()) delete[] leaf.mPatches;
    for (SWorldTexInfo& info : mTexInfo.mfFirst(mNumTexInfo)) delete[] info.mName;
    sFreeArrays(mSubModels, mPlanes, mLeafs, mNodes, mTexInfo, mSurfaces, mLeafFaces, mLeafBrushes, mBrushes,
                mBrushSides, mFogs, mLightStyles, mLightStyleData, mGridPoints);
    MemFree(mVisData);
    MemFree(mLightmaps);
    MemFree(mObjects);
}

void CModelBsp::mfLoadModel() try {
    SLevelLoad load{*gCurResFile, mName};
    if (!sReadHeader(load)) return;

    sSetWorld(this);
    mfLoadLumps(load);
    if (!load.mFailed) mfPostLoad(load);
    mLoaded = !load.mFailed;
    // The level before is no way out: its lightmaps have been replaced.
    if (!mLoaded) sSetWorld(nullptr);
    // Memory that the readers could not have is no fault of the file: the load fails as a refused one,
    // which is read afresh at its next request. A level that failed for damage stays failed.
    if (load.mRefused) ThrowReportedRefusal();
} catch (...) {
    if (gWorld == this) sSetWorld(nullptr);
    ReportAndRethrow("CModelBsp::mfLoadModel");
}

void CModelBsp::mfLoadLumps(SLevelLoad& load) {
    struct SStep {
        void (CModelBsp::*mRead)(SLevelLoad&);
        bool mOnlyForDrawing = false;
    };
    // Each reader points into the arrays of those before it.
    static constexpr SStep kSteps[] = {
        {&CModelBsp::mfLoadTexinfo},
        {&CModelBsp::mfLoadLighting, true},
        {&CModelBsp::mfLoadLightStyles, true},
        {&CModelBsp::mfLoadPlanes},
        {&CModelBsp::mfLoadBrushSides},
        {&CModelBsp::mfLoadBrushes},
        {&CModelBsp::mfLoadFog, true},
        {&CModelBsp::mfLoadSurfaces},
        {&CModelBsp::mfLoadLeafFaces},
        {&CModelBsp::mfLoadBModels},
        {&CModelBsp::mfLoadLeafBrushes},
        {&CModelBsp::mfLoadLeafs},
        {&CModelBsp::mfLoadNodes},
        {&CModelBsp::mfLoadVisibility},
        {&CModelBsp::mfLoadLightGrid, true},
        {&CModelBsp::mfLoadObjects},
    };
    for (const SStep& step : kSteps)
        if (!load.mFailed && !(step.mOnlyForDrawing && gNoRender)) (this->*step.mRead)(load);
}

void CModelBsp::mfLoadObjects(SLevelLoad& load) {
    mObjects = load.mfCopyMember("SObjects");
}

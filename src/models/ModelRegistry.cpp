#include "models/ModelRegistry.h"

#include <cstring>
#include <new>
#include <utility>

#include "engine_link/Guard.h"
#include "engine_link/Refusal.h"
#include "engine_link/Services.h"
#include "foundation/Path.h"
#include "foundation/resources/ResFile.h"
#include "frontend/ModelLink.h"
#include "lumra/Level.h"
#include "lumra/Render3D.h"
#include "models/ModelMember.h"
#include "models/animation/Animation.h"
#include "models/mesh/MeshModel.h"
#include "models/skeletal/MotionModel.h"

namespace {

constexpr int kMaxLodLevel = 15;

/// A kind of model that comes from a file.
struct SFileKind {
    const char* mExtension;
    const char* mWord;  ///< for messages
};
constexpr SFileKind kLevelFile{".llv", "BSP"};
constexpr SFileKind kMeshFile{".lmm", "Mesh"};
constexpr SFileKind kMotionFile{".lmd", "Motion"};

struct SPath {
    SPath(const char* name, const char* root) { gFiles->mfMakePath(name, root, mText); }
    char mText[MAX_HOST_PATH] = "";
};

CModel* sFind(const char* name) {
    for (CModel* model : gModels)
        if (model && EqualNoCase(model->mName, name)) return model;
    return nullptr;
}

/// What a refused load or registration is reported for.
struct SOperation {
    SOperation(const char* verb, const char* name) { FormatText(mText, "%s model '%s'", verb, name); }
    char mText[MAX_HOST_PATH + 32] = "";
};

CModel* sRegister(CModel* model, const char* name) {
    CopyText(model->mName, name);
    try {
        model->mIndex = gModels.Add(model);
    } catch (...) {
        model->mfDelete(kFreeMemory);
        throw;
    }
    return model;
}

template <class Model>
CModel* sNew() {
    CModel* model = new Model;
    if (!model) ThrowMemoryRefused(sizeof(Model), "new");
    return model;
}

CModel* sCreate(const char* name) {
    if (name[0] == '*') return sNew<CModelBrush>();
    if (EndsWithNoCase(name, kLevelFile.mExtension)) return sNew<CModelBsp>();
    if (EndsWithNoCase(name, kMotionFile.mExtension)) return sNew<CRModelMotion>();
    if (EndsWithNoCase(name, kMeshFile.mExtension)) return sNew<CRModelMesh>();
    return sNew<CModel>();
}

template <class Model>
void sEmptyInPlace(CModel& model) {
    const CModel identity = model;
    void* storage = model.mfDelete(0);
    CModel* empty = ::new (std::memset(storage, 0, sizeof(Model))) Model;
    CopyText(empty->mName, identity.mName);
    empty->mIndex = identity.mIndex;
}

/// Leaves the model as it was before its first load, under its name and index.
void sEmpty(CModel& model) {
    switch (model.mType) {
        case EMT_Bsp: sEmptyInPlace<CModelBsp>(model); break;
        case EMT_Mesh: sEmptyInPlace<CRModelMesh>(model); break;
        case EMT_Motion: sEmptyInPlace<CRModelMotion>(model); break;
    }
}

enum class EOpen { kOpened, kFailed, kRefused };

/// kRefused when the host had no memory for the file, which the container has reported.
EOpen sOpenFile(CResFile& file, const SPath& path, const char* name) {
    bool opened = false;
    const auto open = [&] { opened = OpenModelFile(file, path.mText); };
    if (!CatchRefusal(SOperation("loading", name).mText, open)) return EOpen::kRefused;
    return opened ? EOpen::kOpened : EOpen::kFailed;
}

/// Reports a file that is missing or cannot be read. One that the host had no memory for is no fault of the
/// file: the model is left to be read afresh at its next request.
EOpen sOpen(CModel& model, CResFile& file, const SPath& path, const SFileKind& kind, int verbose) {
    const EOpen open = sOpenFile(file, path, model.mName);
    if (open == EOpen::kRefused) model.mNeedsLoad = 1;
    if (open != EOpen::kFailed) return open;
    if (verbose) gLog->mfError("CModel::mfLoadModel: <%s> not found", path.mText);
    gLog->mfMessage(LOG_WARNING, "Can't load %s model '%s'\n", kind.mWord, path.mText);
    return open;
}

/// False when the host refused memory for the load.
bool sRunLoader(CModel& model, CResFile& file) {
    struct SRestore {
        CResFile* mOuter;
        ~SRestore() { gCurResFile = mOuter; }
    } restore{std::exchange(gCurResFile, &file)};
    model.mNeedsLoad = 0;
    // What a refused load had read is dropped, so that no frame finds it half-built; with memory again,
    // the next request loads the model afresh.
    if (CatchRefusal(SOperation("loading", model.mName).mText, [&] { model.mfLoadModel(); })) return true;
    sEmpty(model);
    return false;
}

void sLoadLevel(CModel& level, int verbose) {
    const SPath path(level.mName, gLevelsPath);
    CResFile file(path.mText);
    if (sOpen(level, file, path, kLevelFile, verbose) != EOpen::kOpened) return;
    sRunLoader(level, file);
    gMemory->mfCheckpoint();
    // A level is read once, and its members would fill the cache.
    file.mfClose();
}

/// The model of one level of detail, loaded or not; NULL when its file is missing, cannot be read, or the
/// host had no memory for it.
CModel* sLoadLod(const char* name) {
    const SPath path(name, gModelsPath);
    CResFile file(path.mText);
    if (sOpenFile(file, path, name) != EOpen::kOpened) return nullptr;
    CModel* lod = CModel::mfFindName(name);
    if (lod && lod->mNeedsLoad) sRunLoader(*lod, file);
    return lod;
}

/// Links "m_1.lmm", "m_2.lmm"... behind "m.lmm", up to the first that is missing.
template <class Model>
void sLoadLodChain(Model& base, const SFileKind& kind) {
    char stem[sizeof base.mName], name[sizeof base.mName];
    PathStripExt(base.mName, stem);
    Model* previous = &base;
    for (int level = 1; level <= kMaxLodLevel && FormatText(name, "%s_%d%s", stem, level, kind.mExtension);
         level++) {
        CModel* lod = sLoadLod(name);
        if (!lod) return;
        if (!lod->mLoaded)
            return gLog->mfMessage(LOG_WARNING, "Can't load LOD level %d for %s model '%s' (skipping)\n",
                                   level, kind.mWord, base.mName);
        previous = previous->mNextLod = static_cast<Model*>(lod);
    }
}

template <class Model>
CModel* sLoadWithLods(Model& model, const SFileKind& kind, int verbose) {
    {
        const SPath path(model.mName, gModelsPath);
        CResFile file(path.mText);
        const EOpen open = sOpen(model, file, path, kind, verbose);
        if (open == EOpen::kFailed) return nullptr;
        // Levels of detail would be linked to a model that is loaded afresh.
        if (open == EOpen::kRefused || !sRunLoader(model, file)) return &model;
    }
    sLoadLodChain(model, kind);
    return &model;
}

}  // namespace

void* CModel::mfDelete(unsigned flags) {
    return DestroyObject(this, flags);
}

CModel* CModel::mfFindName(const char* name) try {
    if (!name) name = "";
    if (!name[0]) gLog->mfError("CModel::mfFindName: NULL name\n");
    if (std::strlen(name) >= sizeof mName) {
        gLog->mfMessage(LOG_WARNING, "Model name '%.64s...' is too long\n", name);
        return nullptr;
    }
    if (CModel* model = sFind(name)) return model;

    return CatchRefusal(SOperation("registering", name).mText, static_cast<CModel*>(nullptr), [&] {
        if (gModels.IsEmpty()) sRegister(sNew<CModel>(), "NULL model")->mNeedsLoad = 0;
        return sRegister(sCreate(name), name);
    });
} catch (...) {
    ReportAndRethrow("CModel::mfFindName");
}

CModel* CModel::mfForName(const char* name, int verbose) {
    CModel* model = mfFindName(name);
    return model ? model->mfLoadModel(verbose) : nullptr;
}

CModel* CModel::mfLoadModel(int verbose) try {
    if (!std::exchange(mNeedsLoad, 0)) return this;
    switch (mType) {
        case EMT_Mesh: return sLoadWithLods(static_cast<CRModelMesh&>(*this), kMeshFile, verbose);
        case EMT_Motion: return sLoadWithLods(static_cast<CRModelMotion&>(*this), kMotionFile, verbose);
        // Hosts tell a missing level by mLoaded, not by NULL.
        case EMT_Bsp: sLoadLevel(*this, verbose); return this;
        default: mLoaded = 1; return this;
    }
} catch (...) {
    ReportAndRethrow("CModel::mfLoadModel");
}

void CModel::mfClearAll() {
    if (gModels.IsEmpty()) return;
    for (CModel* model : gModels)
        if (model) model->mfDelete(kFreeMemory);
    gModels.Free();
    CMAnimation::mfClearAll();
}

void CModel::mfUnloadAll() {
    for (CModel* model : gModels) {
        if (model && model->mLoaded) sEmpty(*model);
    }
    // A skeleton gets its aliases and zones by reading a set, so none may be found ready.
    CMAnimation::mfClearAll();
}

void CModel::mfReloadAll() {
    // By index, as loading can add levels of detail to the registry.
    for (int index = 0; index < gModels.Num(); ++index) {
        CModel* model = gModels[index];
        if (model && (model->mType == EMT_Mesh || model->mType == EMT_Motion)) model->mfLoadModel(0);
    }
}

int ModelIndexForName(const char* name) {
    constexpr int kQuiet = 1;
    const CModel* model = gRenderer->mfLoadModel(name, kQuiet);
    return model ? model->mIndex : 0;
}

int NumModels() {
    return gModels.Num();
}

CModel* ModelForIndex(int index) {
    return gModels.IsValidIndex(index) ? gModels[index] : nullptr;
}

// The list of all procedures, and the ways into it.

#include "effectors/EffectorStore.h"
#include "effectors/ProcedureLink.h"
#include "engine_link/Guard.h"
#include "engine_link/Refusal.h"
#include "engine_link/Services.h"
#include "foundation/NamedValue.h"
#include "lumra/GlassProcedure.h"
#include "lumra/SparksProcedure.h"
#include "lumra/WaterProcedure.h"

/// In order of creation. A released procedure leaves NULL, so that the others keep their index.
static TArray<CTexProcedure*> gProcedures;

// Not a hard limit: mfAlloc only logs a warning when it is reached and still adds the procedure.
static constexpr int MAX_PROCEDURES = 1024;

namespace {

struct SProcedureClass {
    const char* name;
    EProcedureType type;
    CTexProcedure* (*create)();
};

template <class Procedure>
CTexProcedure* Create() {
    return new Procedure;
}

constexpr SProcedureClass kClasses[] = {
    {"Water", EPT_Water, Create<CWaterProcedure>},
    {"WaterPhong", EPT_WaterPhong, Create<CWaterPhongProcedure>},
    {"WaterBase", EPT_WaterBase, Create<CWaterBaseProcedure>},
    {"Sparks", EPT_Sparks, Create<CSparksProcedure>},
    {"Glass", EPT_Glass, Create<CGlassProcedure>},
    {"Unknown", EPT_Unknown, Create<CTexProcedure>},
};

}  // namespace

static const SProcedureClass* sClassOf(int type) {
    for (const SProcedureClass& known : kClasses)
        if (known.type == type) return &known;
    return nullptr;
}

// A type without a row falls back to the name of EPT_Unknown, so that row must stay in kClasses,
// or this would read through a null pointer.
const char* CTexProcedure::mfTypeName() const {
    const SProcedureClass* known = sClassOf(mType);
    return (known ? known : sClassOf(EPT_Unknown))->name;
}

CTexProcedure* CTexProcedure::mfAlloc(int type) try {
    const SProcedureClass* known = sClassOf(type);
    if (!known) return nullptr;
    if (gProcedures.Num() >= MAX_PROCEDURES) gLog->mfMessage(LOG_WARNING, "MAX_PROCEDURES hit\n");

    CTexProcedure* procedure = known->create();
    if (!procedure) {
        gLog->mfError("CTexProcedure::mfAlloc: Can't allocate procedural texture '%s' (number %d)\n",
                      known->name, gProcedures.Num());
        NoteRefusalsReported();
        return nullptr;
    }
    // Set from the argument after construction, because mfTypeName and the sparks cases go by
    // mType.
    procedure->mType = type;
    // A procedure that can't be listed is deleted at once, since nothing else holds it yet. On
    // success mIndex is its slot, which mfRelease relies on.
    if (!CatchRefusal("listing a procedural texture",
                      [&] { procedure->mIndex = gProcedures.Add(procedure); })) {
        procedure->mfDelete(kFreeMemory);
        return nullptr;
    }
    return procedure;
} catch (...) {
    ReportAndRethrow("CTexProcedure::mfAlloc");
}

// Finds or creates. The name alone decides, without regard to case: a procedure already listed
// under it is returned even if its type differs from the one asked for. NULL slots of released
// procedures are skipped.
CTexProcedure* CTexProcedure::mfForName(const char* name, int type) try {
    if (!name) return nullptr;
    for (CTexProcedure* procedure : gProcedures)
        if (procedure && EqualNoCase(procedure->mName, name)) return procedure;

    CTexProcedure* procedure = mfAlloc(type);
    if (procedure) CopyText(procedure->mName, name);
    return procedure;
} catch (...) {
    ReportAndRethrow("CTexProcedure::mfForName");
}

// The class name is checked first, so an unknown one gives nullptr even when a procedure called
// `name` exists.
CTexProcedure* CTexProcedure::mfCreate(const char* typeName, const char* name) {
    const SProcedureClass* known = FindByName(kClasses, typeName);
    return known ? mfForName(name, known->type) : nullptr;
}

/// Takes a procedure, or with NULL every procedure, out of the stages that show it.
static void sDetachFromEffectors(const CTexProcedure* procedure) {
    for (SEffector* effector : std::span(gEffectors.mData, gEffectors.mnMax)) {
        if (!effector) continue;
        for (SEfLayer& layer : effector->mLayers)
            for (SEfStage& stage : layer.mStages)
                if (!procedure || stage.mProcedure == procedure) stage.mProcedure = nullptr;
    }
}

void CTexProcedure::mfRelease() try {
    // The stages must let go before the object dies, or they would keep a dangling pointer. The
    // slot is cleared before mfDelete because mIndex can't be read afterwards; the caller's
    // pointer is dead too.
    sDetachFromEffectors(this);
    gProcedures[mIndex] = nullptr;
    mfDelete(kFreeMemory);
} catch (...) {
    ReportAndRethrow("CTexProcedure::mfRelease");
}

void CTexProcedure::mfClearAll() try {
    // One pass with NULL clears every stage, instead of one pass per procedure. The slots needn't
    // be cleared one by one, as the whole list is dropped below.
    sDetachFromEffectors(nullptr);
    for (CTexProcedure* procedure : gProcedures)
        if (procedure) procedure->mfDelete(kFreeMemory);
    gProcedures.Free();
} catch (...) {
    ReportAndRethrow("CTexProcedure::mfClearAll");
}

// Forgets pointers into textures. With mSource NULL the next mfSetTexture counts as a first bind:
// it forces a redraw, and sparks take their image anew from the texture bound then.
void CTexProcedure::mfResetTextures() {
    for (CTexProcedure* procedure : gProcedures) {
        if (!procedure) continue;
        procedure->mSource = nullptr;
        // The image of sparks is their texture's.
        if (procedure->mType == EPT_Sparks) procedure->mImage = nullptr;
    }
}

void* CTexProcedure::mfGetList() {
    // The address of the list itself, not a copy; whoever walks it meets the NULL slots as well.
    return &gProcedures;
}

// For the effector compiler.

int DeclareProcedure(const char* className, const char* name, char* parameters) {
    // A name that is already taken yields the existing procedure, so the parameters are then
    // loaded into that one and its old index is returned.
    CTexProcedure* procedure = CTexProcedure::mfCreate(className, name);
    if (!procedure) return -1;
    procedure->mfLoad(parameters);
    return procedure->mIndex;
}

CTexProcedure* FindProcedure(const char* name) {
    // EPT_None has no row in kClasses, so a name that isn't found makes mfAlloc return nullptr,
    // and the search creates nothing.
    return CTexProcedure::mfForName(name, EPT_None);
}

SProcedureTraits GetProcedureTraits(const CTexProcedure* procedure) {
    return {procedure->mName, procedure->mWidth, procedure->mHeight, (procedure->mFlags & PF_PALETTED) != 0,
            procedure->mType == EPT_Sparks};
}

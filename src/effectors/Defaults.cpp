// The built-in effectors, and the system effectors that declare data for the whole renderer.

#include <utility>

#include "effectors/EffectorStore.h"
#include "engine_link/Guard.h"
#include "engine_link/Refusal.h"
#include "foundation/Text.h"
#include "lumra/Render3D.h"

namespace {

// mfForName also answers names that have no script, so a non-NULL result proves nothing. The
// shared default and any record flagged EF_DEFAULT count as having none.
bool sHasScript(const SEffector* ef) {
    return ef && ef != gDefaultEffector && !(ef->mFlags & EF_DEFAULT);
}

}  // namespace

/// A plain white effector; NULL when the store is full.
SEffector* CEffector::mfCreateBuiltIn(const char* name, ESort sort, uint32_t flags) {
    SEffector* ef = mfAlloc(EET_General, -1);
    char operation[sizeof(SEffector::mName) + 32];
    FormatText(operation, "constructing Effector '%s'", name);
    // Nothing runs when mfAlloc gave NULL. A refusal inside the block, such as from the layer's
    // Resize, is caught here, so the caller sees only NULL.
    if (ef && !CatchRefusal(operation, [&] {
            mfName(*ef, name);
            ef->eSort = sort;
            ef->mFlags = flags;
            ef->mLayers.Resize(1);
            ef->mLayers(0).mStages[0].mTexture = gRenderer->mWhiteTexture;
            ef->mLayers(0).mState = GS_DEPTH_WRITE;
            // Comes last, because it derives the sort group and sort key from the fields set
            // above.
            mfFinalize(ef);
        })) {
        // The exchange empties ef before the half-built record goes, so the message below says
        // "Fail." and the caller gets NULL.
        mfDestroy(std::exchange(ef, nullptr));
    }
    mfTellProgress(ef ? "Ok.\n" : "Fail.\n");
    return ef;
}

SEffector* CEffector::mfCompileSystemEffector(const char* name, int type) {
    SEffector* ef = mfForName(name, LIGHTMAP_NONE, type, 0);
    mfTellProgress(sHasScript(ef) ? "Ok.\n" : "Fail.\n");
    return ef;
}

/// "Procedures", then "Procedures1", "Procedures2" and so on for as long as there are any.
void CEffector::mfCompileProcedureEffectors() {
    char name[sizeof(SEffector::mName)] = "Procedures";
    int count = 0;
    // With scripts for "Procedures" and "Procedures1", the third lookup, "Procedures2", ends the
    // loop with count at 2, the number found.
    while (sHasScript(mfForName(name, LIGHTMAP_NONE, EET_General, 0)))
        FormatText(name, "Procedures%d", ++count);
    mfTellProgress(count > 0 ? "Ok (%d Files).\n" : "Fail.\n", count);
}

void CEffector::mfCreateDefaults() try {
    mfTellProgress("Construct Effector '<Default>'...");
    // The default comes before any script is compiled, since mfForName falls back on it when the
    // store is full.
    if (SEffector* ef = mfCreateBuiltIn("<default>", ES_None, 0)) gDefaultEffector = ef;
    mfTellProgress("Construct Effector '<Stencil Shadow>'...");
    if (SEffector* ef = mfCreateBuiltIn("<Stencil Shadow>", ES_StencilShadow, EF_LIGHTING))
        gStencilShadowEffector = ef;

    constexpr const char* kAnnouncement = "Compile System Effector '%s'...";
    for (const char* name : {"SunFlares", "Orients", "LightStyles"}) {
        mfTellProgress(kAnnouncement, name);
        mfCompileSystemEffector(name);
    }
    mfTellProgress(kAnnouncement, "Procedures");
    mfCompileProcedureEffectors();
    for (const char* name : {"Materials", "LightMaterials"}) {
        mfTellProgress(kAnnouncement, name);
        mfCompileSystemEffector(name);
    }

    mfTellProgress("Compile Default Model Effector (\"Models/<Default>\")...");
    gModelDefaultEffector = mfCompileSystemEffector("Models/<Default>", EET_MotionModel);
    mfTellProgress("\n");
    // Reached only when nothing above threw. mfBuildStore puts the old value back if it undoes the
    // build.
    mQuiet = true;
} catch (...) {
    ReportAndRethrow("CEffector::mfCreateDefaults");
}

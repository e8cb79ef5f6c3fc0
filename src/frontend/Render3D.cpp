// The renderer's settings and its per-view reset.

#include "lumra/Render3D.h"

#include <cstdarg>
#include <cstring>

#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "engine_link/Guard.h"
#include "engine_link/Services.h"
#include "foundation/Text.h"
#include "frontend/FrameStats.h"
#include "frontend/Light.h"
#include "frontend/ModelLink.h"
#include "frontend/RenderList.h"
#include "frontend/Scene.h"
#include "frontend/elements/ClientPoly.h"
#include "lumra/Model.h"

// An array of addresses rather than copies, so the list works on the same variables that the rest
// of the renderer reads, such as r_Shadows.
static constexpr SCVar* kCommonVariables[] = {LUMRA_COMMON_VARIABLES(LUMRA_VARIABLE_ADDRESS)};
// Being constinit, the list is ready before any constructor of a static object runs, whatever the
// order of the source files.
static constinit CVariableList sCommonVariables{kCommonVariables};

void CRender3D::mfRegisterVariables() try { sCommonVariables.mfRegister(); } catch (...) {
    ReportAndRethrow("CRender3D::mfRegisterVariables");
}

void CRender3D::mfUnRegisterVariables() try { sCommonVariables.mfUnRegister(); } catch (...) {
    ReportAndRethrow("CRender3D::mfUnRegisterVariables");
}

void CRender3D::mfChangeVariables() {
    sCommonVariables.mfMarkModified();
}

int CRender3D::mfGetType() {
    return gRenderType;
}

int CRender3D::mfIsOpen() {
    return mIsOpen;
}

// Hands out the global buffer itself, so a later mfSetDriverName changes the text under a pointer
// the host has kept.
char* CRender3D::mfGetDriverName() {
    return gDriverName;
}

void CRender3D::mfSetDriverName(const char* name) {
    // The host may hand back its own buffer.
    if (name) std::memmove(gDriverName, name, std::strlen(name) + 1);
}

// Too few stencil bits force mode 0, whatever r_Shadows asks for.
int CRender3D::mfGetShadowMode() {
    return mStencilBits >= kMinStencilBits ? r_Shadows.mInt : 0;
}

static EFogMode sFogModeForName(const char* name) {
    if (EqualNoCase(name, "Linear")) return EFM_Linear;
    if (EqualNoCase(name, "Exp")) return EFM_Exp;
    if (EqualNoCase(name, "Exp2")) return EFM_Exp2;
    return EFM_None;  // "None", and whatever else
}

// Without parameters or a mode name nothing changes, and the light queues stay too. An unknown
// name does get through: it sets colour and density and gives EFM_None.
void CRender3D::mfSetFogMode(const SFogParams* fog) {
    if (!fog || !fog->mMode) return;
    mVisValid = false;
    mFogColor = fog->mColor;
    mFogDensity = fog->mDensity;
    mFogMode = sFogModeForName(fog->mMode);
    CLight::mfClearQueues();
}

CModel* CRender3D::mfLoadModel(const char* name, int quiet) try {
    // Only bit 0 of `quiet` counts, and it is inverted: 0 and 2 pass true, 1 and 3 pass false.
    return CModel::mfForName(name, !(quiet & 1));
} catch (...) {
    ReportAndRethrow("CRender3D::mfLoadModel");
}

// Does nothing while no log is open, so callers need no test of their own, though their arguments
// are still evaluated.
void CRender3D::mfLog(const char* format, ...) {
    if (!mRenderLog) return;
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(mRenderLog, format, arguments);
    va_end(arguments);
}

/// Frame code trusts the counts of its copy of the view.
static void sBoundViewCounts(SViewParams& view) {
    // A count without its array becomes 0, and so does a negative one. The upper limit keeps every
    // index within the object field of a sort key.
    view.mNumObjects = view.mObjects ? std::clamp(view.mNumObjects, 0, MAX_VIEW_OBJECTS) : 0;
    view.mNumSprites = view.mSprites ? std::max(view.mNumSprites, 0) : 0;
    view.mNumLights = view.mLights ? std::clamp(view.mNumLights, 0, MAX_DYNAMIC_LIGHTS) : 0;
}

void CRender3D::mfResetFrameStats() {
    // The pool of polygons stays: it holds what the host added for this view.
    gNumRenderItems = 0;
    // Sprites are appended to the same pool later, so this count marks where the host's polygons
    // end. mfOccludeScene lists those for each view and adds only the view's own sprites.
    mNumHostPolys = gNumClientPolys;

    sBoundViewCounts(gFrameView);
    // Taken after the clamping and before AppendViewObject can lengthen the list, so that
    // mfOccludeObjects walks the host's entities alone.
    gNumHostObjects = gFrameView.mNumObjects;
    gViewerObject = nullptr;
    gSkyVisible = 0;
    mDetailLightAdded = false;
    mFrameFlag = 0;

    mCurPortal = nullptr;
    mPortalDepth = mNumPortals = mNumPortalViews = 0;

    mNumRendEffectors = mNumRendVerts = mNumRendIndices = mNumRendPassIndices = mNumRendElements = 0;
    mNumOverdrawPixels = 0;
    mNumPendingFences = mNumFences = 0;
    gFrameStats = {};
    ResetModelStats();
}

/*
 * Brackets a frame: the start copies the host's clocks and key into globals, and both ends write a
 * banner to the render log. Between views of the console variables, settings are rebuilt only on a
 * change, since asking for a modified flag also clears it.
 */
#include "pipeline/FrameBracket.h"

#include "effectors/FrameState.h"
#include "effectors/RenderVariables.h"
#include "effectors/WaveTables.h"
#include "foundation/ValueReaders.h"
#include "frontend/Light.h"
#include "lumra/Render3D.h"
#include "pipeline/HostVariables.h"

void BeginFrame(CRender3D& renderer, float animTime, float eventTime) {
    gAnimTime = animTime;
    gEventTime = eventTime;
    gKey = *gKeyPtr;
    renderer.mfLog(
        "***********************************\n"
        "*********** BeginFrame ************\n"
        "***********************************\n");
}

void EndFrame(CRender3D& renderer) {
    renderer.mfLog(
        "***********************************\n"
        "************ EndFrame *************\n"
        "***********************************\n\n\n");
}

// The variable disables, so a nonzero value selects `off`; without a change the lightmaps are left
// alone.
static void sApplyStyleSwitch(SCVar& disable, ELightStyleUpdate off, ELightStyleUpdate on) {
    if (disable.mfTakeModified()) gLight->mfUpdateLightmaps(disable.mInt ? off : on);
}

void ApplyCommonVariables() {
    if (r_SkyColor.mfTakeModified()) ParseColor(r_SkyColor.mString, gSkyColor);
    // After a view without the world, these changes wait for one that has it.
    if (!(gFrameView.mFlags & VF_NO_WORLD)) {
        // The flags are taken only inside this branch, which is what keeps a skipped change
        // pending.
        sApplyStyleSwitch(r_NoLightStyles, LSU_STYLES_OFF, LSU_STYLES_ON);
        sApplyStyleSwitch(r_NoLightStylesFlare, LSU_FLARES_OFF, LSU_FLARES_ON);
    }
    if (r_Shininess.mfTakeModified()) BuildSpecularTable(r_Shininess.mFloat);
}

void RefuseShadows(const char* reason) {
    RefuseVariable("r_shadows", r_Shadows);
    gLog->mfMessage(LOG_WARNING, "Stencil shadows is disabled (%s)\n", reason);
}

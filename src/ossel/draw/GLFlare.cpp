/*
 * Sets a flare's colour from the view, with an alpha that follows from the one depth value read
 * back at its window position.
 */
#include "frontend/elements/Flare.h"
#include "ossel/device/GLEntries.h"
#include "pipeline/passes/FlareVisibility.h"

void CREFlare::mfUpdateVisibility(SColorF* color) {
    SFlareView& view = mfCurrentView();
    GLfloat depth = 0;
    gGL.glReadPixels(view.mWindowX, view.mWindowY, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);

    *color = view.mColor;
    color->a = AdvanceFlareFade(view, LetsFlareThrough(view, depth, EClipDepth::MinusOneToOne));
}

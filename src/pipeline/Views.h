#pragma once

// From the host's request for a view, or a portal found in one, to the finished picture.

#include "lumra/Camera.h"
#include "lumra/ViewParams.h"

/// Draws one host view with its portals, sun flares, tint and border, and writes the view's flags and
/// visibility stamp back. Does nothing while `r_DrawWorld` is 0.
void RenderFrame(SViewParams* view);

/// Culls the scene for the camera, which becomes `gCamera`, and draws it.
void RenderView(const SCamera& camera);

/// Draws what `enclosing` sees through the portal, then the portal's own faces over it. False, with nothing
/// drawn, for a portal without faces or orientation.
bool RenderPortalView(SPortal* portal, const SCamera& enclosing);

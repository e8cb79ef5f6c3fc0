#pragma once

// What both back ends do in mfLock and mfUnLock.

#include "lumra/MathTypes.h"

class CRender3D;

/// Clears the views that draw no sky; follows `r_SkyColor`.
inline SColorF gSkyColor = {0.8f, 0.7f, 0.4f, 1.0f};

/// Takes over the host's clocks and key, and marks the frame in the render log.
void BeginFrame(CRender3D& renderer, float animTime, float eventTime);
/// Marks the end of the frame in the render log.
void EndFrame(CRender3D& renderer);

/// Applies the changes of sky colour, light-style switches and shininess. The device must be ready for
/// lightmap uploads.
void ApplyCommonVariables();

/// Switches `r_Shadows` off again and tells the user why.
void RefuseShadows(const char* reason = "No Stencil buffer");

#pragma once

#include "lumra/Render3D.h"

/// The texture coordinates of a quad's top left and bottom right corners.
struct STexWindow {
    float s0 = 0, t0 = 0, s1 = 1, t1 = 1;
};

/// Adds a rectangle of the screen to the polygons that the next flush draws with their effectors.
void AddEffectorQuad(CRender3D& renderer, const SEffector& effector, const SRect& rect,
                     const STexWindow& window, const SColorF& color);

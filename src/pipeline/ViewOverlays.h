#pragma once

// What is drawn over a finished view: the glow of lights, the tint of a liquid and the glare of the sun.

#include "lumra/MathTypes.h"

/// The last frame in which the sun's flares were drawn, and the cosine between the view's axis and the
/// sun then. The sun-flare pass writes them.
inline int gSunGlareFrame = -1;
inline float gSunGlareCos;

/// A soft cone of colour around each of the host's dynamic lights. The world's transform must be loaded.
void DrawLightBlobs();

/// How far ahead of the eye to draw what looks the same at any distance: `usual`, unless the near plane would
/// cut it away there.
float OverlayDistance(float usual);

/// Draws one colour over the whole view, and leaves eye space loaded.
void CoverView(const SColorF& color, uint32_t state);

/// Covers the view with the colour of the liquid that the eye is in, and with the sun's glare, if any.
void DrawScreenTint();

#pragma once

#include "lumra/MathTypes.h"

struct SEffector;

/// Draws each layer of the sky's effector as a scrolling plane above or below the eye. With `r_ShowLines`,
/// their fans are outlined in the given colour.
void DrawClouds(const SEffector& sky, const SColorF& outlineColor);

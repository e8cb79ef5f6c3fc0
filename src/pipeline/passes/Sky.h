#pragma once

#include "lumra/MathTypes.h"
#include "pipeline/passes/Lightning.h"

/// Where the back ends' skies differ.
struct SSkyStyle {
    SColorF mOutlineColor;
    SBoltShape mBolt;
};

/// Draws the current view's clouds, sky box and lightning at the far end of its depth range, and returns to
/// `gViewDepth`. The world's transform must be loaded. False, with nothing done, when the view has no sky.
bool RenderSky(const SSkyStyle& style);

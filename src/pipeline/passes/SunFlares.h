#pragma once

struct SFlareSet;

/// When the sun is ahead and nothing hides it: draws the flares, which may be NULL, along the line from the
/// view's centre to the sun, and records the glare. The world's transform must be loaded.
void DrawSunFlares(SFlareSet* flares);

#pragma once

// Judging a flare by what the depth buffer holds, and fading it in and out.

struct SFlareView;

/// What the projection's depth is mapped from, on its way into the view's depth range.
enum class EClipDepth { MinusOneToOne, ZeroToOne };

/// Whether a value of the depth buffer, 0 to 1, is of something too near to the flare to hide it, or behind.
bool LetsFlareThrough(const SFlareView& flare, double storedDepth, EClipDepth clipDepth);

/// Starts a fade when `visible` differs from the last time, and returns how far it has come: 0 is out, 1 in.
float AdvanceFlareFade(SFlareView& flare, bool visible);

#pragma once

/// Sorts the render items `first` to `end` - 1 and draws them with `gCamera`: the views behind their
/// portals, the sky, then the batches. Even an empty range clears the view and draws the sky.
///
/// A batch ends where effector, fog volume, lit bit, transform or depth range change, and where the
/// world-space elements of entities give way to the world's own. Items whose effector or object no longer
/// exists are passed over.
void DrawRenderList(int first, int end);

#pragma once

// The special passes that views and batches call. Each leaves the texture stages as it found them (see
// CDrawBackEndD3D), changes state word, culling and binds through their caches, and copes without a device.

struct SEfLayer;
struct SFlareSet;

/// Draws the current view's sky at the far end of the depth range, and returns to `gViewDepth`.
void D3D_RenderSky();
/// Draws the sun's flares and records the glare. The camera's projection and the world's transform are
/// loaded.
void D3D_DrawSunFlares(SFlareSet* flares);

/// Draws a layer of the open batch that has three textures.
void D3D_DrawBumpLayer(SEfLayer* layer);

/// After a view's batches. May leave any view matrix loaded.
void D3D_DrawShadowOverlay();

#pragma once

// The special passes that views and batches call. Each leaves the texture units, the client arrays and
// the colour as it found them (see CDrawBackEndGL); state word, culling and binds go through their caches.

struct SEfLayer;

/// Draws the current view's sky at the far end of its depth range, and returns to `gViewDepth`.
void GL_RenderSky();

/// Draws a layer of the open batch that has three textures. The position, colour and first coordinate
/// arrays are enabled, and the first two point at the batch's.
void GL_DrawBumpLayer(SEfLayer* layer);

/// Counts the open batch's shadow volume into the stencil buffer.
void GL_RenderStencilShadows();
/// Darkens what the view's shadow volumes have marked. May leave any model-view matrix loaded.
void GL_DrawShadowOverlay();

#pragma once

struct SEfLayer;

/// Draws a bump layer of the open batch by DOT3, in the passes that `d3d_BumpMode` chooses. The layer's
/// second texture holds the normals.
void D3D_DrawDot3Layer(SEfLayer& layer);

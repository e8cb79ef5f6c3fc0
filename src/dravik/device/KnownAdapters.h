#pragma once

// All that depends on the adapter's PCI vendor and device ids.

class CRender3DD3D;

bool NeedsLowDetailWorld(const CRender3DD3D& renderer);
bool NeedsLowDetailSkins(const CRender3DD3D& renderer);
/// Whether the depth buffer may have more than 16 bits at the renderer's colour depth.
bool AllowsDeepZBuffer(const CRender3DD3D& renderer);
bool AllowsWBuffer(const CRender3DD3D& renderer);

/// Names the adapter in the log, and corrects the limits that some boards overstate.
void ApplyAdapterTable(CRender3DD3D& renderer);

#pragma once

#include "dravik/device/Direct3D.h"
#include "lumra/MathTypes.h"

class CRender3DD3D;

/// Turns any direction into its unit vector, as a colour. There while the device has RFT_BUMP_DOT3.
inline IDirectDrawSurface7* gNormalizationCubeMap;

/// False when the surface cannot be made; the device stays. The "8888" format must have been recognised.
bool CreateNormalizationCubeMap(const CRender3DD3D& renderer);
void ReleaseNormalizationCubeMap();

/// A vector with components of -1 to 1 as DOT3 reads it: x, y and z in red, green and blue.
D3DCOLOR PackDirection(const Vec3& direction);

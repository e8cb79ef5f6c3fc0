#pragma once

#include "lumra/Camera.h"

/// Views nest this deep, the main view included.
inline constexpr int MAX_PORTAL_DEPTH = 4;

/// A direction that is given with respect to `surface`, placed likewise with respect to `camera`.
inline Vec3 PortalTransformVector(const Vec3& vector, const SOrientation& surface,
                                  const SOrientation& camera) {
    return FromAxes(ToAxes(vector, surface.mAxes), camera.mAxes);
}

inline Vec3 PortalTransformPoint(const Vec3& point, const SOrientation& surface, const SOrientation& camera) {
    return camera.mOrigin + PortalTransformVector(point - surface.mOrigin, surface, camera);
}

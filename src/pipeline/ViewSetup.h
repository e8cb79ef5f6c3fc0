#pragma once

// The state that a view is drawn in: depth range, clearing, distance fog, projection and transform.

#include "lumra/Render3D.h"
#include "pipeline/DrawBackEnd.h"

/// The depth range of the view being drawn. Whoever sets another on the device returns to this one.
inline SDepthRange gViewDepth = {0, 1};

/// With portals, the host's view keeps the front half of the depth buffer and each portal view gets a
/// slice of the back half, so that one clear serves them all. `portalView` runs from `numPortals` down to
/// 1, and is 0 for the host's view.
SDepthRange DepthSlice(int portalView, int numPortals);
/// The range of objects that are drawn in front of the scene of the current view.
SDepthRange NearDepthRange();

/// Prepares the device for `gCamera`, and clears it the first time in a host view. Without `normalView`
/// the depth range is the one for portal faces.
void SetupView(bool normalView);

/// The device's fog for the mode that the host has set.
struct SDistanceFog {
    float mStart;  ///< of linear fog
    float mEnd;
    float mDensity;  ///< of the exponential modes
};
SDistanceFog DistanceFog(const CRender3D& renderer);

/// A symmetric frustum that looks down -z and maps depth to -1..1. The fields of view are in degrees.
void BuildProjection(float fovX, float fovY, float zNear, float zFar, float out[16]);

/// The entity of that number in the view's list; NULL when there is none.
CCObject* ViewObject(int index);
/// Makes the object's space, or with NULL the world's, current for evaluators, lights and the device.
void MakeObjectCurrent(CCObject* object);

#pragma once

// What culling a view finds out, for the passes that draw it.

#include "lumra/Camera.h"

struct CCObject;

/// The camera of the last host view; portal views leave it alone.
inline SCamera gMainCamera;
/// Carried by the leaves and nodes that are potentially visible.
inline int gVisFrame;
/// A sky surface is in view.
inline int gSkyVisible;
/// The viewer's own entity, or NULL.
inline CCObject* gViewerObject;
/// A far point in world space, placed by the host's sky object.
inline Vec3 gSunPos;
/// Towards the light, for models where there is no light grid.
inline Vec3 gLightDir;
/// How many of the view's entities are the host's; the renderer's own follow them.
inline int gNumHostObjects;

/// Appends a renderer-made object to the view's entity list. Returns its index, or 0 when the list is full.
int AppendViewObject(CCObject* object);

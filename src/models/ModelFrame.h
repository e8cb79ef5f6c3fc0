#pragma once

// What mesh and skeletal models share while a frame is drawn.

#include "lumra/MathTypes.h"

struct SModelVert {
    Vec3 mPosition;
    Vec3 mNormal;
    uint32_t mEdge;  ///< becomes the fourth position word for effectors with NoDeformEdges
    float mSpare;
};
static_assert(sizeof(SModelVert) == 32);

/// The most vertices that one element can stage.
inline constexpr int MAX_MODEL_VERTS = 1024;

/// Where an element decodes or skins its vertices. The contents last for one fill.
inline SModelVert gModelVerts[MAX_MODEL_VERTS];

// The counters of the model status page, reset every frame.
inline int gNumModelVerts;
inline int gNumModelIndices;
inline int gNumRendBones;
inline int gNumRendModels;
inline int gNumBspOccludedModels;

/// Draw objects that skeletal models have taken from their pool in this view.
inline int gNumMotionElems;

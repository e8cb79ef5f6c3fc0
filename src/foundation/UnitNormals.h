#pragma once

#include "lumra/MathTypes.h"

constexpr int kNumUnitNormals = 162;

/// Directions spread evenly over the sphere. Files store normals as indices into it, so its order is fixed.
extern const Vec3 gUnitNormals[kNumUnitNormals];

/// The index of the table's normal nearest to `dir`; 0 for NULL or the zero vector.
int NormalIndexForDir(const Vec3* dir);

#pragma once

// Sends the open batch's vertices to OpenGL in the way that `gl_Primitives` asks for.

#include <span>

#include "PluginConfig.h"
#include "lumra/MathTypes.h"

// Immediate mode has to read the arrays itself, so they are set here, not directly.

/// Points the colour array at `colors`. NULL says that the array is disabled.
void GL_PointColors(const SColor8* colors);
/// Points the current unit's coordinate array at `coords`. NULL says that the array is disabled.
void GL_PointCoords(const STexCoord* coords);
/// Switches unit 1 on, with `coords` as its array, and leaves it current; GL_EnableTMU(false) undoes it.
void GL_EnableSecondUnit(const STexCoord* coords);
/// Points the position array at the batch's and, where the driver can, has it transformed only once for
/// all draws up to GL_UnlockPositions.
void GL_LockPositions();
void GL_UnlockPositions();

/// Draws a triangle list. For two textures, unit 1 must be current.
void GL_DrawTriangles(std::span<const RBIndex> indices);
/// Draws the strips and fans of the batch's command list.
void GL_DrawCommands();

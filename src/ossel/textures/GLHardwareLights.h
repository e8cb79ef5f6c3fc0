#pragma once

/// Forgets which hardware lights are on, for a fresh context.
void GL_ResetLights();

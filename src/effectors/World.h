#pragma once

#include "lumra/Level.h"

/// The current level, or NULL. The level reader sets it; it is declared this low because the fog
/// evaluators already read it.
inline CModelBsp* gWorld;

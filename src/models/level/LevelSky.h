#pragma once

#include "lumra/Level.h"

/// Makes the first sky-flagged effector that has a sky box the sky of the renderer, and takes the elements
/// away from all surfaces through which it is seen. Texture infos before it lose their sky flag.
void PrepareSky(CModelBsp& level);

/// Looks up the effector of the lightning that the sky names, if any.
void PrepareLightning();

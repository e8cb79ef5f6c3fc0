#pragma once

#include <string_view>

#include "content/Members.h"

/// Valid files to start from. The model has joints, shared vertices and bone effectors.
content::Members FigureModelSeed();
content::Members FigureAnimationSeed();

/// Loads a model with its compiled animations or, when there are none, its script. Then plays, queries,
/// culls and draws it, as itself and as a level of detail, and frees it. `variant` chooses the render type.
void RunFigure(const content::Members& model, const content::Members& animations, std::string_view script,
               size_t variant);

#pragma once

#include "lumra/MathTypes.h"

/// The opaque colour that scripts know by this name, in any letter case; or NULL.
const SColorF* FindNamedColor(const char* name);

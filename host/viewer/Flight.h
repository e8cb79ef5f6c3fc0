#pragma once

#include "host/View.h"

namespace host {

/// Moves the eye by the keys that are held, for `seconds`. False when none is.
bool Fly(SPose& eye, float seconds);

}  // namespace host

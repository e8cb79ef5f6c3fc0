#pragma once

#include "dravik/textures/TexFillers.h"

/// Brings the texture's chain for `filler` up to date with its levels, making the surfaces if there are none.
/// False when they cannot be made, or after a failed call; that is reported and has released the device.
bool UploadSurfaces(SD3DTexture& texture, const STexFiller& filler, int stage, bool allowStaging);

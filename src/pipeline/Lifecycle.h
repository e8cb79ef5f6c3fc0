#pragma once

// The steps of opening and freeing that do not depend on the device.

class CRender3D;

/// The restart flag of the last close; 0 after an open that succeeded. An open that fails closes with it,
/// so that a failed mode change does not cost the loaded content.
inline int gLastCloseRestart;

/// All of mfOpen for a host that asked for no rendering. Returns 1.
int OpenWithoutDevice();

/// With the device and the default textures in place: allocates the render buffer, starts the effectors,
/// loads the fonts and marks the renderer open. False, after a message, when there is no font.
bool FinishOpening(CRender3D& renderer);

/// The last step of freeing resources: clears the host's pointer into the level, and the container cache.
void DropResourceCaches();

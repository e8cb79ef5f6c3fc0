#pragma once

// The steps of opening and freeing that do not depend on the device.

#include <cstddef>

class CRender3D;

/// The restart flag of the last close; 0 after an open that succeeded. An open that fails closes with it,
/// so that a failed mode change does not cost the loaded content.
inline int gLastCloseRestart;

/// All of mfOpen for a host that asked for no rendering: starts the effectors. 1, or 0 once the host has
/// refused memory for them, which is reported for `operation`, unless that was done; the next open with
/// memory builds what this one could not.
int OpenWithoutDevice(const char* operation);

/// Fails an open that began when the count of refusals was `before` once the host has refused it memory:
/// whatever met the refusal went on without something that the open must have. Reports the refusal for
/// `operation` unless that was done, and throws the reported refusal for the open's boundary to catch.
void FailOpeningIfRefused(size_t before, const char* operation);

/// With the device and the default textures in place: allocates the render buffer, starts the effectors,
/// loads the fonts and marks the renderer open. False, after a message, when there is no render buffer
/// or no font. A refusal since `refusalsBefore` fails the open as FailOpeningIfRefused does.
bool FinishOpening(CRender3D& renderer, size_t refusalsBefore, const char* operation);

/// The last step of freeing resources: clears the host's pointer into the level, and the container cache.
void DropResourceCaches();

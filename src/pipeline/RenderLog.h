#pragma once

// The render log: the file behind CRender3D::mfLog. `api` is "OpenGL" or "Direct3D"; it names the file,
// "<api>.log", and stands in the banners.

class CRender3D;

/// Opens or closes the log, unless it is so already. A file that cannot be opened leaves it closed.
/// A log is appended to until it has grown beyond 64 KiB; then the next opening empties it.
void SwitchRenderLog(CRender3D& renderer, const char* api, bool on);

/// Closes the log, if it is open, when the device closes.
void EndRenderLog(CRender3D& renderer, const char* api);

void FlushRenderLog(CRender3D& renderer);

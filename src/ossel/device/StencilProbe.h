#pragma once

// Some drivers offer a stencil buffer and emulate it in software. The first frames with shadows are
// therefore timed, and shadows go off again when they prove slow.

enum EStencilProbe : unsigned {
    PROBE_REQUESTED = 0x1,   ///< the shadow pass is to time itself
    PROBE_RUNNING = 0x2,     ///< set by the shadow pass, together with gStencilProbeStart
    PROBE_WARMED_UP = 0x4,   ///< the first timed frame, which is not judged, has been seen
    PROBE_FOUND_SLOW = 0x8,  ///< shadows stay off until the device is closed
    PROBE_FOUND_FAST = 0x10,
};

inline unsigned gStencilProbe;
inline int gStencilProbeFrames;
/// Seconds by the processor's tick counter.
inline double gStencilProbeStart;

/// At the start of a frame: follows `r_Shadows`, and judges the frame that was timed.
void UpdateStencilProbe();
void ResetStencilProbe();

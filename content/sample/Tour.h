#pragma once

// The camera's way through the villa.

#include "host/View.h"

namespace content::sample {

inline constexpr float kTourSeconds = 64;

/// The tour is a loop: any time will do.
host::SPose TourPose(float time);
/// A line about what is in view.
const char* TourCaption(float time, bool withShadows);

}  // namespace content::sample
